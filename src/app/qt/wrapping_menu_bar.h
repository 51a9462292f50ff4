#pragma once
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>
#include <vector>

namespace gv {

// The main window's menu bar. Every title stays on screen: when the window
// is narrower than the titles they wrap onto further rows, each row a menu
// bar of its own, instead of folding behind an extension button.
class WrappingMenuBar : public QWidget {
public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);

    // A new menu at the end of the titles.
    QMenu* addMenu(const QString& title);
    // The titles' actions, in menu order.
    const QList<QAction*>& Titles() const { return titles; }
    // The rows as shown; the same titles in the same order.
    const std::vector<QMenuBar*>& Rows() const { return rows; }
    // How many rows the titles need at this width of the bar.
    int RowsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The rows act as one bar at the keyboard: a title's letter opens it in
    // any row, and the arrows go on from a row's end to the next row.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The index of the first title of each row at this width.
    std::vector<int> RowStarts(int width) const;
    void Measure() const;
    void Place(int width);
    QAction* TitleForLetter(const QString& text) const;
    QMenuBar* RowOf(QAction* title) const;
    QMenuBar* RowAfter(QMenuBar* row, int step) const;
    std::pair<QMenuBar*, QAction*> KeyGoesTo(QMenuBar* row, const QKeyEvent& key) const;

    QList<QAction*> titles;
    std::vector<QMenuBar*> rows;
    QVBoxLayout* layout;
    QMenuBar* ruler;  // hidden; measures titles as a row would draw them
    // Measured lazily: each title's width alone in a row, what two titles
    // in one row share, and a row's height.
    mutable std::vector<int> alone;
    mutable int shared = 0;
    mutable int rowHeight = 0;
};

}  // namespace gv
