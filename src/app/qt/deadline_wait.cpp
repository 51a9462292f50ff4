/*
 * Blocks in one pass of Qt's event loop and tells whether anything but the timer ended it: Wait
 * arms the timer and a filter on the whole application, and eventFilter counts what goes to other
 * objects.
 */
#include "app/qt/deadline_wait.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>

namespace gv {

namespace {

// Rounded up, so that the wake never comes before the deadline.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A past deadline gives 0, a timer that fires at once, and the cap of one day keeps the count
    // within int.
    return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 24 * 3600 * 1000));
}

}  // namespace

bool DeadlineWait::Wait(std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (!deadline) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return true;
    }
    otherEvents = 0;
    timer = startTimer(MillisecondsUntil(*deadline), Qt::PreciseTimer);
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::instance()->removeEventFilter(this);
    // After the deadline timerEvent has already killed the timer and left 0 here.
    if (timer != 0) killTimer(timer);
    timer = 0;
    return otherEvents > 0;
}

bool DeadlineWait::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this) ++otherEvents;
    return QObject::eventFilter(watched, event);
}

void DeadlineWait::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer) return;
    killTimer(timer);
    timer = 0;
}

}  // namespace gv
