#include "app/qt/target_widget.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <cmath>

#include "app/qt/parallel_image_draw.h"
#include "app/qt/menu_bar.h"
#include "app/qt/virtual_keys_qt.h"
#include "app/session/window_events.h"
#include "app/settings.h"
#include "app/shell.h"

namespace gv {

namespace {

uint32_t ButtonFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton) flags |= BUTTON_LEFT;
    if (buttons & Qt::RightButton) flags |= BUTTON_RIGHT;
    if (buttons & Qt::MiddleButton) flags |= BUTTON_MIDDLE;
    if (modifiers & Qt::ShiftModifier) flags |= BUTTON_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= BUTTON_CTRL;
    return flags;
}

// The middle button drags the view; its presses are recorded as the others.
bool Recorded(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

TargetWidget::TargetWidget(Shell& shell, int window, QSize clientSize, QWidget* parent)
    : QWidget(parent), shell(shell), window(window), preferred(clientSize) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(MIN_WINDOW_SIZE, MIN_WINDOW_SIZE);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The target is in device pixels; the ratio makes it cover the client area
// one pixel to a screen pixel.
void TargetWidget::Present(const uint32_t* pixels, int width, int height, ThreadPool* frameThreads) {
    image = QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
    threads = frameThreads;
    image.setDevicePixelRatio(devicePixelRatioF());
    update();
}

void TargetWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Black only where the target does not cover: a whole fill under it would
    // write every pixel twice a frame.
    const QSizeF covered = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    const QRegion uncovered =
        QRegion(rect()) - QRegion(QRect(0, 0, static_cast<int>(covered.width()), static_cast<int>(covered.height())));
    for (const QRect& part : uncovered) painter.fillRect(part, Qt::black);
    if (!image.isNull() && !DrawImageInParallel(painter, image, threads)) painter.drawImage(0, 0, image);
}

void TargetWidget::resizeEvent(QResizeEvent*) {
    // The target is made again at the new size; the old pixels may be gone.
    image = QImage();
    OnResize(shell, window, width(), height(), devicePixelRatioF());
}

// An accelerator wins over a menu mnemonic of the same key (Alt+V is Rotate
// C&W, not the View menu), as the accelerator table comes first.
bool TargetWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const KeyStroke stroke = KeyStrokeOf(*static_cast<QKeyEvent*>(event));
        if (CommandForKey(shell.editor.settings.keys, stroke) && ClashesWithMnemonic(stroke)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TargetWidget::keyPressEvent(QKeyEvent* event) {
    const KeyStroke stroke = KeyStrokeOf(*event);
    if (stroke.key == 0) return QWidget::keyPressEvent(event);
    // A command key that no shortcut took (its item is greyed, or it clashed
    // with a mnemonic) is still the command's, never a tool's.
    if (const auto command = CommandForKey(shell.editor.settings.keys, stroke)) {
        RunCommand(shell, *command, window);
        return;
    }
    OnKeyDown(shell.editor.input, stroke.key);
}

void TargetWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;  // a held key sends presses only
    if (const int key = VirtualKeyOf(*event)) OnKeyUp(shell.editor.input, key);
}

QPoint TargetWidget::DevicePosition(QPointF logical) const {
    const double ratio = devicePixelRatioF();
    return QPoint(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
}

void TargetWidget::RecordMouse(QMouseEvent* event) {
    const QPoint at = DevicePosition(event->position());
    OnMouseMessage(shell, window, at.x(), at.y(), ButtonFlags(event->buttons(), event->modifiers()));
}

void TargetWidget::mousePressEvent(QMouseEvent* event) {
    if (Recorded(event->button())) RecordMouse(event);
}

void TargetWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (Recorded(event->button())) RecordMouse(event);
}

void TargetWidget::mouseMoveEvent(QMouseEvent* event) { RecordMouse(event); }

void TargetWidget::wheelEvent(QWheelEvent* event) {
    const QPoint at = DevicePosition(event->position());
    OnWheel(shell, window, at.x(), at.y(), event->angleDelta().y(), event->pixelDelta().y());
    event->accept();
}

void TargetWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = DevicePosition(event->position());
    if (event->button() == Qt::LeftButton) OnDoubleClick(shell.editor.input, window, at.x(), at.y(), DBLCLK_LEFT);
    if (event->button() == Qt::RightButton) OnDoubleClick(shell.editor.input, window, at.x(), at.y(), DBLCLK_RIGHT);
}

}  // namespace gv
