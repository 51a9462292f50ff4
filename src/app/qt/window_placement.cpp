#include "app/qt/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gv {

namespace {

QScreen* ScreenHolding(const QWidget& window, const QRect& frame) {
    QScreen* best = nullptr;
    long long bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(frame);
        const long long area = (long long)shared.width() * shared.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : window.screen();
}

// Each edge pulled inside the area; where the frame is larger, its top and
// left edges win.
int Inside(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

}  // namespace

void KeepOnScreen(QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QScreen* screen = ScreenHolding(window, frame);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QPoint corner(Inside(frame.left(), frame.width(), area.left(), area.width()),
                        Inside(frame.top(), frame.height(), area.top(), area.height()));
    // On a top-level window move() places the frame, title bar included.
    if (corner != frame.topLeft()) window.move(corner);
}

}  // namespace gv
