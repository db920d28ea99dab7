#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace e2e {

// A private session bus with the accessibility bus launcher on it, the way a
// desktop with a screen reader has them, apart from any bus of the machine.
// Every process of it ends with the object.
class AccessibilityBus {
public:
    // Throws std::runtime_error naming the tool that is missing or failed.
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // The accessibility bus, where applications and screen readers meet.
    QString Address() const { return address_; }
    // What a program needs to show itself to screen readers on these buses:
    // the session bus, and Qt's accessibility switched on.
    QProcessEnvironment ProgramEnvironment() const;

private:
    void StartSessionBus();
    void StartLauncher();

    QTemporaryDir runtime_;
    QProcess sessionBus_;
    QProcess launcher_;
    QString sessionAddress_;
    QString address_;
};

} // namespace e2e
