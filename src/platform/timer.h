#pragma once

#include "frameworktypes.h"

#include <QObject>
#include <QTimer>

// A message timer of the user-interface thread. It counts from the moment it
// is built (when enabled), but its event never arrives before the message loop
// runs: an event due earlier is handed over once the loop starts.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* parent);

    void SetInterval(int milliseconds);
    int Interval() const { return timer_.interval(); }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    TNotifyEvent OnTimer;

    // Delivers the timer's event now, as when it fires (for tests).
    void Fire();

private:
    void Elapsed();

    QTimer timer_;
    bool enabled_ = true;
    bool handoverPending_ = false;
};
