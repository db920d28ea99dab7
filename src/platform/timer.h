#pragma once

#include "frameworktypes.h"

#include <memory>

class TForm;

// A message timer of the user-interface thread. It counts from the moment it
// is built (when enabled), but its event never arrives before the message loop
// runs: an event due earlier is handed over once the loop starts.
class TTimer : public TObject {
public:
    struct Impl;


    void SetInterval(int milliseconds);
    int Interval() const { return interval_; } // for tests
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; } // for tests

    TNotifyEvent OnTimer;

    // Delivers the timer's event now, as when it fires (for tests).
    void Fire();

private:
    // The backend calls it when the system's timer falls due.
    void Elapsed();

    int interval_ = 1000;
    bool enabled_ = true;
    // An event waits for the message loop; lifetime_ tells the waiting work
    // whether the timer is still there.
    bool handoverPending_ = false;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    std::unique_ptr<Impl> impl_;

    // --- Supplied by the backend -------------------------------------------
public:
    // The system's timer, counting from now when the timer is enabled.
    explicit TTimer(TForm& owner);
    ~TTimer() override;
    Impl& Native() const { return *impl_; }

private:
    // The system's timer counts interval_ from now, or stops counting.
    void DoStart();
    void DoStop();
};
