/*
 * Spreads one list of menu titles over as many stacked menu bars as the width calls for. Measure
 * caches the title widths, RowStarts splits the list by them, and Place makes the rows match that
 * split. Adding a menu, resizing and a font or style change each lead to Place; whatever alters
 * the widths must clear the cache first. An event filter on the rows carries keys from one row to
 * another.
 */
#include "app/qt/wrapping_menu_bar.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>

namespace gv {

WrappingMenuBar::WrappingMenuBar(QWidget* parent)
    : QWidget(parent), layout(new QVBoxLayout(this)), ruler(new QMenuBar(this)) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // On a platform with a system-wide menu bar, a native one would not be drawn in the window.
    ruler->setNativeMenuBar(false);
    ruler->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QMenu* WrappingMenuBar::addMenu(const QString& title) {
    auto* menu = new QMenu(title, this);
    titles.append(menu->menuAction());
    // An empty cache is what makes Measure run again, so the new title is counted.
    alone.clear();
    Place(width());
    return menu;
}

// A row lays its titles out one after the other at a fixed spacing, so a row
// is as wide as its titles alone less what each neighbouring pair shares.
void WrappingMenuBar::Measure() const {
    if (!alone.empty()) return;
    rowHeight = 0;
    for (QAction* title : titles) {
        ruler->addAction(title);
        const QSize size = ruler->sizeHint();
        alone.push_back(size.width());
        rowHeight = std::max(rowHeight, size.height());
        ruler->removeAction(title);
    }
    shared = 0;
    if (titles.size() < 2) return;
    ruler->addAction(titles[0]);
    ruler->addAction(titles[1]);
    // Titles 50 and 60 wide alone that take 102 together share 8; a third of 40 then makes a row
    // of 50 + 52 + 32 = 134.
    shared = alone[0] + alone[1] - ruler->sizeHint().width();
    ruler->removeAction(titles[0]);
    ruler->removeAction(titles[1]);
}

// Fills each row before starting the next. With widths 50, 60 and 40 sharing 8, a width of 110
// holds the first two (102) but not the third (134), so the starts are 0 and 2. No row is ever
// empty, which KeyGoesTo relies on.
std::vector<int> WrappingMenuBar::RowStarts(int width) const {
    Measure();
    std::vector<int> starts;
    int used = 0;
    for (int i = 0; i < int(alone.size()); ++i) {
        const int more = alone[size_t(i)] - shared;
        if (!starts.empty() && used + more <= width) {
            used += more;
            continue;
        }
        starts.push_back(i);  // a title wider than the bar still gets a row
        used = alone[size_t(i)];
    }
    return starts;
}

int WrappingMenuBar::RowsFor(int width) const { return int(RowStarts(width).size()); }

int WrappingMenuBar::heightForWidth(int width) const { return RowsFor(width) * rowHeight; }

QSize WrappingMenuBar::sizeHint() const {
    Measure();
    int width = 0;
    for (int w : alone) width += w - shared;
    return {width + shared, rowHeight};
}

// The window never gets narrower than its widest title, which then has a row
// of its own.
QSize WrappingMenuBar::minimumSizeHint() const {
    Measure();
    return {alone.empty() ? 0 : *std::max_element(alone.begin(), alone.end()), rowHeight};
}

// Rows are reused and only the surplus or shortfall at the end is deleted or made. Deleting a row
// leaves its titles alive, as they belong to their menus.
void WrappingMenuBar::Place(int width) {
    const std::vector<int> starts = RowStarts(width);
    std::vector<QList<QAction*>> wanted;
    for (size_t r = 0; r < starts.size(); ++r) {
        const int end = r + 1 < starts.size() ? starts[r + 1] : int(titles.size());
        wanted.push_back(titles.mid(starts[r], end - starts[r]));
    }
    while (rows.size() > wanted.size()) {
        delete rows.back();
        rows.pop_back();
    }
    while (rows.size() < wanted.size()) {
        auto* row = new QMenuBar(this);
        row->setNativeMenuBar(false);
        row->installEventFilter(this);
        layout->addWidget(row);
        rows.push_back(row);
    }
    bool changed = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Most resizes leave the split as it was; such rows are not touched.
        if (rows[r]->actions() == wanted[r]) continue;
        for (QAction* title : rows[r]->actions()) rows[r]->removeAction(title);
        rows[r]->addActions(wanted[r]);
        changed = true;
    }
    if (changed) updateGeometry();
}

// The text must not be empty. Case is ignored, and of two titles with the same letter the first in
// menu order wins.
QAction* WrappingMenuBar::TitleForLetter(const QString& text) const {
    for (QAction* title : titles) {
        const QString name = title->text();
        const qsizetype amp = name.indexOf(u'&');
        if (amp >= 0 && amp + 1 < name.size() && name[amp + 1].toUpper() == text[0].toUpper()) return title;
    }
    return nullptr;
}

QMenuBar* WrappingMenuBar::RowOf(QAction* title) const {
    for (QMenuBar* row : rows)
        if (row->actions().contains(title)) return row;
    return nullptr;
}

QMenuBar* WrappingMenuBar::RowAfter(QMenuBar* row, int step) const {
    const auto at = std::find(rows.begin(), rows.end(), row) - rows.begin();
    // Adding the row count keeps a step of -1 from going negative: from row 0 of 3 it gives 2, the
    // last row.
    return rows[size_t((at + step + int(rows.size())) % int(rows.size()))];
}

// Where a key in a row goes on in another row: a title's letter (with no menu
// open) to that title, an arrow past the row's end to the next row's end.
std::pair<QMenuBar*, QAction*> WrappingMenuBar::KeyGoesTo(QMenuBar* row, const QKeyEvent& key) const {
    const QList<QAction*> shown = row->actions();
    const bool plain = !(key.modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier));
    // With a menu open, letters are left to that menu; with Ctrl or Meta held, the key is no
    // title's letter.
    if (!QApplication::activePopupWidget() && key.text().size() == 1 && plain) {
        QAction* title = TitleForLetter(key.text());
        return {title ? RowOf(title) : nullptr, title};
    }
    if (shown.isEmpty()) return {};
    if (key.key() == Qt::Key_Right && row->activeAction() == shown.last()) {
        QMenuBar* next = RowAfter(row, 1);
        return {next, next->actions().first()};
    }
    if (key.key() == Qt::Key_Left && row->activeAction() == shown.first()) {
        QMenuBar* next = RowAfter(row, -1);
        return {next, next->actions().last()};
    }
    return {};
}

bool WrappingMenuBar::eventFilter(QObject* watched, QEvent* event) {
    auto* row = qobject_cast<QMenuBar*>(watched);
    if (!row || event->type() != QEvent::KeyPress || rows.size() < 2) return false;
    const auto [next, title] = KeyGoesTo(row, *static_cast<QKeyEvent*>(event));
    // A target in the same row is left to QMenuBar's own handling.
    if (!next || next == row) return false;
    // The old row's menu is closed first, as the new row knows nothing of it.
    if (QMenu* menu = row->activeAction() ? row->activeAction()->menu() : nullptr) menu->hide();
    next->setFocus(Qt::MenuBarFocusReason);
    next->setActiveAction(title);
    return true;
}

void WrappingMenuBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place(event->size().width());
}

void WrappingMenuBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        alone.clear();
        Place(width());
        // Place asks for a new layout only when the split changes, but the row height may differ
        // with the same split.
        updateGeometry();
    }
}

}  // namespace gv
