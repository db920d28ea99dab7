#include "accessibilitybus.h"

#include "xsession.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace e2e {

namespace {

constexpr int kStartTimeoutMs = 15000;

std::runtime_error Failure(const QString& what)
{
    return std::runtime_error(what.toStdString());
}

QString Tool(const QString& name, const QString& package)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw Failure(name + QStringLiteral(" is missing (Debian package ") + package + QLatin1Char(')'));
    return found;
}

// Debian keeps the launcher out of PATH.
QString Launcher()
{
    for (const char* path : {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
    throw Failure(QStringLiteral("at-spi-bus-launcher is missing (Debian package at-spi2-core)"));
}

} // namespace

AccessibilityBus::AccessibilityBus()
{
    if (!runtime_.isValid())
        throw Failure(QStringLiteral("cannot make a temporary folder for the buses"));
    StartSessionBus();
    try {
        StartLauncher();
    } catch (...) {
        StopProcess(launcher_);
        StopProcess(sessionBus_);
        throw;
    }
}

AccessibilityBus::~AccessibilityBus()
{
    // The launcher ends its accessibility bus, and with it the registry.
    StopProcess(launcher_);
    StopProcess(sessionBus_);
}

void AccessibilityBus::StartSessionBus()
{
    sessionBus_.setProgram(Tool(QStringLiteral("dbus-daemon"), QStringLiteral("dbus-daemon")));
    sessionBus_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                              QStringLiteral("--print-address=1")});
    sessionBus_.setStandardErrorFile(QProcess::nullDevice());
    DieWithParent(sessionBus_);
    sessionBus_.start(QIODevice::ReadOnly);
    if (!sessionBus_.waitForStarted(kStartTimeoutMs))
        throw Failure(QStringLiteral("cannot start dbus-daemon: ") + sessionBus_.errorString());
    QByteArray printed;
    PollUntil(
        [&] {
            sessionBus_.waitForReadyRead(0);
            printed += sessionBus_.readAllStandardOutput();
            return printed.contains('\n') || sessionBus_.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs);
    sessionAddress_ = QString::fromUtf8(printed).trimmed();
    if (!printed.contains('\n') || sessionAddress_.isEmpty())
        throw Failure(QStringLiteral("dbus-daemon gave no session bus address"));
}

void AccessibilityBus::StartLauncher()
{
    const QString send = Tool(QStringLiteral("dbus-send"), QStringLiteral("dbus-bin"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    // Its bus's socket goes to the runtime folder, apart from other runs';
    // without a display it leaves no mark on one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.remove(QStringLiteral("DISPLAY"));
    launcher_.setProcessEnvironment(environment);
    launcher_.setProgram(Launcher());
    launcher_.setArguments({QStringLiteral("--launch-immediately")});
    launcher_.setStandardOutputFile(QProcess::nullDevice());
    launcher_.setStandardErrorFile(QProcess::nullDevice());
    DieWithParent(launcher_);
    launcher_.start(QIODevice::ReadOnly);
    if (!launcher_.waitForStarted(kStartTimeoutMs))
        throw Failure(QStringLiteral("cannot start at-spi-bus-launcher: ") + launcher_.errorString());

    // The launcher answers on the session bus once its bus runs.
    PollUntil(
        [&] {
            QProcess ask;
            ask.setProcessEnvironment(environment);
            ask.start(send, {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                             QStringLiteral("--reply-timeout=2000"), QStringLiteral("--dest=org.a11y.Bus"),
                             QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
            if (!ask.waitForFinished(5000)) {
                ask.kill();
                ask.waitForFinished(1000);
                return false;
            }
            address_ = QString::fromUtf8(ask.readAllStandardOutput()).trimmed();
            return ask.exitCode() == 0 && !address_.isEmpty();
        },
        kStartTimeoutMs, 100);
    if (address_.isEmpty())
        throw Failure(QStringLiteral("at-spi-bus-launcher gave no accessibility bus on the session bus"));
}

QProcessEnvironment AccessibilityBus::ProgramEnvironment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    // As a screen reader's start switches it on; no desktop settings here.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // The program finds the accessibility bus through the session bus, not
    // by a variable that the test program itself needs.
    environment.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), QString());
    return environment;
}

} // namespace e2e
