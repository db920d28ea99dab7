#include "timer.h"

#include "application.h"

#include <QPointer>

TTimer::TTimer(QObject* parent)
    : QObject(parent)
{
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Elapsed);
    timer_.start();
}

void TTimer::SetInterval(int milliseconds)
{
    timer_.setInterval(milliseconds);
    if (enabled_)
        timer_.start();
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void TTimer::Elapsed()
{
    if (Application && !Application->Running()) {
        // A nested loop (an error box during start-up) must not run handlers
        // meant for the menu: wait for the message loop.
        if (!handoverPending_) {
            handoverPending_ = true;
            Application->WhenRunning([self = QPointer<TTimer>(this)] {
                if (!self)
                    return;
                self->handoverPending_ = false;
                if (self->enabled_)
                    self->Fire();
            });
        }
        return;
    }
    Fire();
}

void TTimer::Fire()
{
    if (OnTimer)
        RunGuarded([this] { OnTimer(this); });
}
