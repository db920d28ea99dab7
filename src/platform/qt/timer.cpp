#include "timer.h"

#include "application.h"
#include "forms.h"
#include "native.h"

#include <QPointer>
#include <QTimer>

struct TTimer::Impl {
    QTimer timer;
    bool handoverPending = false;
};

QTimer* NativeTimer(const TTimer& timer)
{
    return &timer.Native().timer;
}

TTimer::TTimer(TForm& owner)
    : impl_(std::make_unique<Impl>())
{
    owner.InsertComponent(this);
    impl_->timer.setInterval(interval_);
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] {
        if (Application && !Application->Running()) {
            // A nested loop (an error box during start-up) must not run
            // handlers meant for the menu: wait for the message loop.
            if (!impl_->handoverPending) {
                impl_->handoverPending = true;
                Application->WhenRunning([this, alive = QPointer<QTimer>(&impl_->timer)] {
                    if (!alive)
                        return;
                    impl_->handoverPending = false;
                    if (enabled_)
                        Fire();
                });
            }
            return;
        }
        Fire();
    });
    impl_->timer.start();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    impl_->timer.setInterval(milliseconds);
    if (enabled_)
        impl_->timer.start();
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled)
        impl_->timer.start();
    else
        impl_->timer.stop();
}

void TTimer::Fire()
{
    if (OnTimer)
        RunGuarded([this] { OnTimer(this); });
}
