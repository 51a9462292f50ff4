/*
 * Builds the two top-level windows and turns what the user does to their frames into calls on the
 * shared Shell. Scroll bar actions go to ScrollTexture, and a request to close is ignored as a Qt
 * event and handed to OnCloseRequest instead. The main window also makes up for menu titles that
 * wrap: ResizeClient works out the new rows before it resizes, resizeEvent after the width has
 * changed.
 */
#include "app/qt/editor_windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QStatusBar>

#include "app/qt/cursors.h"
#include "app/session/window_events.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "model/message_texts.h"

namespace gv {

namespace {

ScrollRequest RequestOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return ScrollRequest::LineBack;
        case QAbstractSlider::SliderSingleStepAdd: return ScrollRequest::LineForward;
        case QAbstractSlider::SliderPageStepSub: return ScrollRequest::PageBack;
        case QAbstractSlider::SliderPageStepAdd: return ScrollRequest::PageForward;
        case QAbstractSlider::SliderMove: return ScrollRequest::Thumb;
        case QAbstractSlider::SliderToMinimum: return ScrollRequest::Top;
        case QAbstractSlider::SliderToMaximum: return ScrollRequest::Bottom;
        default: return ScrollRequest::EndScroll;
    }
}

QScrollBar* MakeScrollBar(Qt::Orientation orientation, Shell& shell, ScrollAxis axis, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(8);
    bar->hide();
    // actionTriggered comes from slider actions, not from setValue, and comes before value()
    // changes, so the place asked for is read from sliderPosition(). With the window as context
    // the connection ends when the window does.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, parent, [&shell, bar, axis](int action) {
        ScrollTexture(shell, axis, RequestOf(action), bar->sliderPosition());
    });
    return bar;
}

// A status bar of one label that never widens its window.
QLabel* AddStatusLabel(QStatusBar& bar) {
    auto* label = new QLabel(&bar);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar.addWidget(label, 1);
    bar.setSizeGripEnabled(false);
    return label;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar buttons, so the hints name those wanted:
// minimise and close, without maximise.
MainWindow::MainWindow(Shell& shell, QSize clientSize)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      shell(shell), target(new TargetWidget(shell, MAIN_WINDOW, clientSize, this)), menus(new WrappingMenuBar(this)), status(AddStatusLabel(*statusBar())) {
    setObjectName("GVX_MainWinClass");
    setWindowTitle(text::PROGRAM_TITLE);
    setWindowIcon(ProgramIcon());
    setMenuWidget(menus);
    setCentralWidget(target);
    target->setFocus();
}

void MainWindow::ResizeClient(QSize clientSize) {
    // The frame already holds the menu rows at the present width, so only their change is added.
    // With an 800 x 660 window around an 800 x 600 view, and a menu 25 high at width 800 but 50 at
    // 500, a 500 x 400 view gives a window of 500 x 485.
    const QSize frame = size() - target->size();
    const int width = clientSize.width() + frame.width();
    const int rows = menus->heightForWidth(width) - menus->heightForWidth(this->width());
    resize(width, clientSize.height() + frame.height() + rows);
}

// A change of width that wraps the menu titles onto more or fewer rows grows
// or shrinks the window by those rows, so the 3D view keeps its height.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int height = menus->heightForWidth(width());
    const int grown = height - menuHeight;
    const bool widthOnly = event->oldSize().height() == this->height() && event->oldSize().width() != width();
    // Recorded before the test, so a resize that also changes the height still sets the base for
    // the next one. The resize queued below changes the height only, fails the test and sets off
    // no other.
    menuHeight = height;
    if (grown == 0 || !widthOnly) return;
    // Queued, so the window is not resized again from inside its own resize event; the call is
    // dropped if the window is gone by then.
    QMetaObject::invokeMethod(
        this, [this, grown] { resize(width(), this->height() + grown); }, Qt::QueuedConnection);
}

// The windows stay until the main loop ends; the question decides.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCloseRequest(shell, MAIN_WINDOW);
}

TextureWindow::TextureWindow(Shell& shell, QSize clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), shell(shell),
      target(new TargetWidget(shell, TEXTURE_WINDOW, clientSize, this)),
      horizontal(MakeScrollBar(Qt::Horizontal, shell, ScrollAxis::Horizontal, this)),
      vertical(MakeScrollBar(Qt::Vertical, shell, ScrollAxis::Vertical, this)),
      status(AddStatusLabel(*new QStatusBar(this))) {
    setObjectName("GVX_TexWinClass");
    setWindowTitle(text::PROGRAM_TITLE);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(target, 0, 0);
    layout->addWidget(vertical, 0, 1);
    layout->addWidget(horizontal, 1, 0);
    // The label's parent is the status bar made in the initialisers; it spans both columns and so
    // runs under the vertical scroll bar too.
    layout->addWidget(status->parentWidget(), 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);  // what the window gains goes to the view
    layout->setRowStretch(0, 1);
}

void TextureWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCloseRequest(shell, TEXTURE_WINDOW);
}

}  // namespace gv
