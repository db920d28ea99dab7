// When a timer's event arrives, the same on every system: never before the
// message loop runs, and the handler under the guard.
#include "timer.h"

#include "application.h"

void TTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    // Counting starts again, as when the interval of a running timer changes.
    if (enabled_)
        DoStart();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        DoStart();
    else
        DoStop();
}

void TTimer::Elapsed()
{
    if (Application && !Application->Running()) {
        // A nested loop (an error box during start-up) must not run
        // handlers meant for the menu: wait for the message loop.
        if (!handoverPending_) {
            handoverPending_ = true;
            Application->WhenRunning([this, alive = std::weak_ptr<int>(lifetime_)] {
                if (alive.expired())
                    return;
                handoverPending_ = false;
                if (enabled_)
                    Fire();
            });
        }
        return;
    }
    Fire();
}

void TTimer::Fire()
{
    RaiseEvent(OnTimer, this);
}
