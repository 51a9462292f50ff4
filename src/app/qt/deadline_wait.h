#pragma once
#include <QObject>
#include <chrono>
#include <optional>

namespace gv {

// The event pump's wait with a deadline: Qt's own wait for events, woken
// also by a timer of this object when the deadline comes.
class DeadlineWait : public QObject {
public:
    // Handles the events that arrive before the deadline, or that are waiting
    // when it comes; false when nothing but the deadline came.
    bool Wait(std::optional<std::chrono::steady_clock::time_point> deadline);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int timer = 0;
    int otherEvents = 0;  // events of the wait that were not the deadline's
};

}  // namespace gv
