// A timer of the form's window (SetTimer): its event comes as a message of
// the user-interface thread, which the form hands to the timer.
#include "timer.h"

#include "controlimpl.h"
#include "forms.h"

#include <memory>

struct TTimer::Impl {
    TForm::Impl& form;
    UINT_PTR id = 0;
};

namespace {

UINT_PTR NextTimerId()
{
    static UINT_PTR next = 1;
    return next++;
}

} // namespace

TTimer::TTimer(TForm& owner)
    : impl_(std::make_unique<Impl>(Impl{owner.Native(), NextTimerId()}))
{
    owner.InsertComponent(this);
    impl_->form.timers[impl_->id] = [this] { Elapsed(); };
    DoStart();
}

TTimer::~TTimer()
{
    KillTimer(impl_->form.hwnd, impl_->id);
    impl_->form.timers.erase(impl_->id);
}

void TTimer::DoStart()
{
    SetTimer(impl_->form.hwnd, impl_->id, static_cast<UINT>(interval_), nullptr);
}

void TTimer::DoStop()
{
    KillTimer(impl_->form.hwnd, impl_->id);
}
