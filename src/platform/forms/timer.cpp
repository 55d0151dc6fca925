/*
 * Drives a Tick event from a repeating QTimer. Changes of interval, enabled state or prototype go
 * through restart(), which starts the QTimer only for an enabled, attached control with an
 * interval above 0. on_timeout() then passes a timeout on to Tick unless a handler is still
 * running or the control is detached.
 */
#include "platform/forms/timer.h"

#include "platform/forms/control_support.h"

#include <QTimer>

namespace forms {

using namespace detail;

// =============================================================================================
// Timer
// =============================================================================================

Timer::Timer(const Init& i) : Control(i) {
    Tick.set_owner(i.host);
    timer_ = new QTimer();
    timer_->setSingleShot(false);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { on_timeout(); });
}

Timer::~Timer() {
    if (timer_) {
        timer_->stop();
        timer_->deleteLater();
    }
}

void Timer::restart() {
    if (!timer_) return;
    // start() on a running QTimer begins the interval afresh.
    if (enabled_ && interval_ > 0 && !detached())
        timer_->start(interval_);
    else
        timer_->stop();
}

bool Timer::running() const { return timer_ && timer_->isActive(); }

void Timer::setInterval(int ms) {
    if (ms < 0) invalid_value(this, "Interval");
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool v) {
    // The value it has already changes nothing: a running countdown is not restarted.
    if (v == enabled_) return;
    enabled_ = v;
    restart();
}

void Timer::on_timeout() {
    // A handler that waits runs the event loop, where more timeouts can arrive; they are dropped,
    // not queued.
    if (in_handler_ || detached()) return;
    in_handler_ = true;
    // Clears the flag also when raise() throws; otherwise the timer would stay silent.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{in_handler_};
    Tick.raise(Index());
}

void Timer::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Timer&>(proto);
    interval_ = p.interval_;
    Tick = p.Tick;
    restart();
}

void Timer::detach() {
    Control::detach();
    if (timer_) timer_->stop();
}

}  // namespace forms
