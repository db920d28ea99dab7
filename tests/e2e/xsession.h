#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace e2e {

using WindowId = quint64;

// Calls done() until it holds or timeoutMs has passed, letting Qt read the
// pipes of running programs in between. True when done() held.
bool PollUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 50);

// Makes a child die with the test program, so that a test killed by its
// time limit leaves no display server or menu behind.
void DieWithParent(QProcess& process);

// Asks a child to end, then kills it if it is still running after a few seconds.
void StopProcess(QProcess& process);

struct ToolResult {
    bool finished = false; // false: it ran past its time and was killed
    int exitCode = -1;
    QByteArray output;
};

// A private X display (Xvfb, 1024 x 768, 24 bits) with the openbox window
// manager on it, so that windows get real frames and Alt+F4 closes them.
// Both end with the object. Every X tool runs with a bounded time.
class XSession {
public:
    XSession(); // throws std::runtime_error when the display cannot be had
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    QString Display() const { return display_; }
    // The test program's environment with DISPLAY naming this display.
    QProcessEnvironment Environment() const { return environment_; }

    // Runs an X tool (xdotool, import, xprop) against this display.
    ToolResult Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;

    // Mapped windows that the process pid owns (by _NET_WM_PID).
    std::vector<WindowId> VisibleWindows(qint64 pid) const;
    QString WindowName(WindowId window) const;
    std::optional<QSize> ClientSize(WindowId window) const;
    // What the window manager's frame adds on each side, once it has framed the window.
    std::optional<QMargins> FrameExtents(WindowId window) const;

    // Raises and focuses the window and waits until it has the focus.
    bool Activate(WindowId window) const;
    // Types keys through XTEST to the focused window ("Return", "alt+F4", "Down").
    bool Key(const QString& keys) const;
    // Clicks the left button at a point of the window's client area, then
    // parks the pointer in the screen's corner so that no tooltip covers the
    // window afterwards.
    bool Click(WindowId window, QPoint client) const;

    // The window's client area as the screen shows it; null when it cannot be read.
    QImage Screenshot(WindowId window) const;
    // Takes screenshots until ready() holds for one or timeoutMs has passed;
    // gives the last one either way.
    QImage WaitForScreenshot(WindowId window, const std::function<bool(const QImage&)>& ready,
                             int timeoutMs = 10000) const;

private:
    void StartServer();
    void StartWindowManager();

    QProcess server_;
    QProcess windowManager_;
    QString display_;
    QProcessEnvironment environment_;
};

} // namespace e2e
