// A timer of the form's window (SetTimer): its event comes as a message of
// the user-interface thread.
#include "timer.h"

#include "application.h"
#include "controlimpl.h"
#include "forms.h"

#include <map>
#include <memory>

struct TTimer::Impl {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    bool handoverPending = false;
    // Lets work handed to the message loop see that the timer is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

std::map<UINT_PTR, TTimer*>& Timers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

UINT_PTR NextTimerId()
{
    static UINT_PTR next = 1;
    return next++;
}

} // namespace

void DeliverTimer(UINT_PTR id)
{
    auto found = Timers().find(id);
    if (found == Timers().end())
        return;
    TTimer* timer = found->second;
    TTimer::Impl& impl = timer->Native();
    if (Application && !Application->Running()) {
        // A nested loop (an error box during start-up) must not run
        // handlers meant for the menu: wait for the message loop.
        if (!impl.handoverPending) {
            impl.handoverPending = true;
            Application->WhenRunning([timer, alive = std::weak_ptr<bool>(impl.alive)] {
                if (alive.expired())
                    return;
                timer->Native().handoverPending = false;
                if (timer->Enabled())
                    timer->Fire();
            });
        }
        return;
    }
    timer->Fire();
}

TTimer::TTimer(TForm& owner)
    : impl_(std::make_unique<Impl>())
{
    owner.InsertComponent(this);
    impl_->hwnd = FormWindow(owner);
    ++owner.Native().timers;
    impl_->id = NextTimerId();
    Timers()[impl_->id] = this;
    SetTimer(impl_->hwnd, impl_->id, static_cast<UINT>(interval_), nullptr);
}

TTimer::~TTimer()
{
    KillTimer(impl_->hwnd, impl_->id);
    Timers().erase(impl_->id);
}

void TTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    // Counting starts again, as when the interval of a running timer changes.
    if (enabled_)
        SetTimer(impl_->hwnd, impl_->id, static_cast<UINT>(interval_), nullptr);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        SetTimer(impl_->hwnd, impl_->id, static_cast<UINT>(interval_), nullptr);
    else
        KillTimer(impl_->hwnd, impl_->id);
}

void TTimer::Fire()
{
    if (OnTimer)
        RunGuarded([this] { OnTimer(this); });
}
