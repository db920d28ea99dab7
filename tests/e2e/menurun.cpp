#include "menurun.h"

#include "program.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace e2e {

MenuRun::MenuRun(const XSession& session, const QString& folder, const QProcessEnvironment& extra)
    : session_(session)
{
    const MenuProgram& program = MenuProgram::Get();
    QProcessEnvironment environment = session.Environment();
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    // Rules in extra come on top of the two categories every run reads.
    QString rules = QStringLiteral("menu.ui.info=true;menu.process.info=true");
    if (extra.contains(QStringLiteral("QT_LOGGING_RULES")))
        rules += QLatin1Char(';') + extra.value(QStringLiteral("QT_LOGGING_RULES"));
    program.AddEnvironment(environment, rules);
    // Wine's DLL overrides in extra come on top of the program's own.
    const QString overrides = QStringLiteral("WINEDLLOVERRIDES");
    if (program.UnderWine() && extra.contains(overrides))
        environment.insert(overrides, environment.value(overrides) + QLatin1Char(';') + extra.value(overrides));
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(folder);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setReadChannel(QProcess::StandardError);
    DieWithParent(process_);
    // Under Wine the process is the Windows program itself: its windows
    // carry its process id, and it ends with the program's exit code.
    process_.start(program.Program(), program.Arguments(), QIODevice::ReadOnly);
    if (!process_.waitForStarted(15000))
        throw std::runtime_error("cannot start " + program.Program().toStdString() + ": "
                                 + process_.errorString().toStdString());
    pid_ = process_.processId();
}

MenuRun::~MenuRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void MenuRun::ReadLog()
{
    if (process_.state() == QProcess::Running)
        process_.waitForReadyRead(0);
    log_ += QString::fromUtf8(process_.readAllStandardError());
    // The Windows program's standard error is in text mode: its lines end
    // in CR LF.
    log_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString MenuRun::Log()
{
    ReadLog();
    return log_;
}

int MenuRun::CountInLog(const QString& text)
{
    return static_cast<int>(Log().count(text));
}

bool MenuRun::WaitForLog(const QString& text, int timeoutMs)
{
    return PollUntil([&] { return Log().contains(text); }, timeoutMs);
}

std::optional<WindowId> MenuRun::WaitForWindow(const QString& nameRegex, int timeoutMs)
{
    const QRegularExpression name(QRegularExpression::anchoredPattern(nameRegex));
    std::optional<WindowId> found;
    PollUntil(
        [&] {
            for (WindowId window : session_.VisibleWindows(pid_)) {
                if (name.match(session_.WindowName(window)).hasMatch()) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs, 100);
    return found;
}

std::optional<WindowId> MenuRun::WaitForNewWindow(const std::set<WindowId>& known, int timeoutMs)
{
    std::optional<WindowId> found;
    PollUntil(
        [&] {
            for (WindowId window : session_.VisibleWindows(pid_)) {
                if (!known.count(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs, 100);
    return found;
}

bool MenuRun::WindowShown(WindowId window) const
{
    const std::vector<WindowId> windows = session_.VisibleWindows(pid_);
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool MenuRun::WaitForWindowGone(WindowId window, int timeoutMs)
{
    return PollUntil([&] { return !WindowShown(window); }, timeoutMs, 100);
}

std::optional<int> MenuRun::WaitForExit(int timeoutMs)
{
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs))
        return std::nullopt;
    ReadLog();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

} // namespace e2e
