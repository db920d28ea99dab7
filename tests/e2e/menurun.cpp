#include "menurun.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace e2e {

MenuRun::MenuRun(const XSession& session, const QString& folder, const QProcessEnvironment& extra)
    : session_(session)
{
    QProcessEnvironment environment = session.Environment();
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    // The test program itself runs offscreen; the menu must reach the display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Rules in extra come on top of the two categories every run reads.
    QString rules = QStringLiteral("menu.ui.info=true;menu.process.info=true");
    if (extra.contains(QStringLiteral("QT_LOGGING_RULES")))
        rules += QLatin1Char(';') + extra.value(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(folder);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setReadChannel(QProcess::StandardError);
    DieWithParent(process_);
    process_.start(QStringLiteral(GAMEMENU_BINARY), {}, QIODevice::ReadOnly);
    if (!process_.waitForStarted(15000))
        throw std::runtime_error("cannot start " GAMEMENU_BINARY ": " + process_.errorString().toStdString());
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
    log_ += QString::fromUtf8(process_.readAllStandardError());
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

} // namespace e2e
