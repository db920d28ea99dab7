#include "timer.h"

#include "forms.h"
#include "native.h"

#include <QTimer>

struct TTimer::Impl {
    QTimer timer;
};

QTimer* NativeTimer(const TTimer& timer)
{
    return &timer.Native().timer;
}

TTimer::TTimer(TForm& owner)
    : impl_(std::make_unique<Impl>())
{
    owner.InsertComponent(this);
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] { Elapsed(); });
    DoStart();
}

TTimer::~TTimer() = default;

void TTimer::DoStart()
{
    impl_->timer.start(interval_);
}

void TTimer::DoStop()
{
    impl_->timer.stop();
}
