#pragma once
#include <QImage>
#include <QWidget>

namespace gv {

struct Shell;
class ThreadPool;

// The client area of one of the two windows: shows the pixels presented to
// it and records the mouse and keys into the editor's input.
class TargetWidget : public QWidget {
public:
    TargetWidget(Shell& shell, int window, QSize clientSize, QWidget* parent = nullptr);

    // Wraps the caller's pixels without copying them; the frame's threads,
    // when given, copy them to the screen.
    void Present(const uint32_t* pixels, int width, int height, ThreadPool* frameThreads);
    const QImage& Shown() const { return image; }
    QSize sizeHint() const override { return preferred; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Pointer positions are given to the editor in the target's device pixels.
    QPoint DevicePosition(QPointF logical) const;
    void RecordMouse(QMouseEvent* event);

    Shell& shell;
    const int window;
    QSize preferred;
    QImage image;
    ThreadPool* threads = nullptr;
};

}  // namespace gv
