#pragma once

#include "xsession.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <optional>
#include <set>

namespace e2e {

// One run of the real menu program (MenuProgram) on an XSession, started in
// a given folder, with its logs of the menu.ui and menu.process categories
// read from its standard error. A run still going at the end is killed.
class MenuRun {
public:
    // extra: variables to set for the menu besides the display's; its
    // QT_LOGGING_RULES are added to the menu.ui and menu.process logs, and
    // under Wine its WINEDLLOVERRIDES to the program's own.
    MenuRun(const XSession& session, const QString& folder, const QProcessEnvironment& extra = {});
    ~MenuRun();
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    qint64 Pid() const { return pid_; }
    bool Running() const { return process_.state() != QProcess::NotRunning; }

    // Everything the menu has logged so far.
    QString Log();
    int CountInLog(const QString& text);
    bool WaitForLog(const QString& text, int timeoutMs = 15000);

    // A mapped window of the menu whose title matches nameRegex exactly.
    std::optional<WindowId> WaitForWindow(const QString& nameRegex, int timeoutMs = 15000);
    // A mapped window of the menu that is not one of known.
    std::optional<WindowId> WaitForNewWindow(const std::set<WindowId>& known, int timeoutMs = 15000);
    bool WindowShown(WindowId window) const;
    bool WaitForWindowGone(WindowId window, int timeoutMs = 10000);

    // Waits for the menu to end: its exit code, -1 when a signal ended it,
    // nothing when it is still running after timeoutMs.
    std::optional<int> WaitForExit(int timeoutMs = 10000);

private:
    void ReadLog();

    const XSession& session_;
    QProcess process_;
    qint64 pid_ = 0;
    QString log_;
};

} // namespace e2e
