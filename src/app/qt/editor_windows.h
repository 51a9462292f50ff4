#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QWidget>

#include "app/qt/target_widget.h"
#include "app/qt/wrapping_menu_bar.h"

namespace gv {

struct Shell;

// The main window: the 3D view with the menu bar.
class MainWindow : public QMainWindow {
public:
    MainWindow(Shell& shell, QSize clientSize);
    TargetWidget& Target() { return *target; }
    WrappingMenuBar& Menus() { return *menus; }
    QLabel& Status() { return *status; }
    // Gives the 3D view this size; the window takes what the menu rows need
    // at the new width on top.
    void ResizeClient(QSize clientSize);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Shell& shell;
    TargetWidget* target;
    WrappingMenuBar* menus;
    QLabel* status;
    int menuHeight = 0;  // of the menu rows at the last width seen
};

// The texture window: a title bar only (no close, minimise or maximise box),
// the texture view and its two scroll bars.
class TextureWindow : public QWidget {
public:
    TextureWindow(Shell& shell, QSize clientSize);
    TargetWidget& Target() { return *target; }
    QScrollBar& Horizontal() { return *horizontal; }
    QScrollBar& Vertical() { return *vertical; }
    QLabel& Status() { return *status; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Shell& shell;
    TargetWidget* target;
    QScrollBar* horizontal;
    QScrollBar* vertical;
    QLabel* status;
};

}  // namespace gv
