#pragma once
// Timer: the tick source of a window.
#include "platform/forms/control.h"

#include <utility>
#include <vector>

class QTimer;

namespace forms {

// ---- Timer ----------------------------------------------------------------------------------
// Interval in ms (0 = stopped, as VB), Enabled (default true). Turning Enabled on or changing
// Interval restarts the full interval; setting Enabled to the value it has changes nothing. Ticks arrive only on event-loop turns (also inside waits
// and modal boxes) and never re-enter a running Tick handler.
class Timer : public Control {
public:
    explicit Timer(const Init& i);
    ~Timer() override;
    QString kind() const override { return "Timer"; }
    int Interval() const { return interval_; }
    void setInterval(int ms);  // negative -> error 380
    void setEnabled(bool v) override;
    bool running() const;
    // VB's Timer event.
    Event<> Tick;
    std::vector<std::pair<QString, int>> event_bind_counts() const override {
        auto out = Control::event_bind_counts();
        if (Tick.bind_count() > 0) out.emplace_back(QStringLiteral("Tick"), Tick.bind_count());
        return out;
    }
    void copy_from(const Control& proto) override;
    void detach() override;

protected:
    QWidget* create_widget(QWidget*) override { return nullptr; }

private:
    void restart();
    void on_timeout();
    QTimer* timer_ = nullptr;
    int interval_ = 0;
    bool in_handler_ = false;
};

}  // namespace forms
