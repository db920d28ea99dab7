#include "xsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace e2e {

namespace {

constexpr int kStartTimeoutMs = 15000;

std::runtime_error Failure(const QString& what)
{
    return std::runtime_error(what.toStdString());
}

} // namespace

bool PollUntil(const std::function<bool()>& done, int timeoutMs, int stepMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(stepMs));
    }
}

void DieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

XSession::XSession()
{
    StartServer();
    try {
        StartWindowManager();
    } catch (...) {
        StopProcess(server_);
        throw;
    }
}

XSession::~XSession()
{
    StopProcess(windowManager_);
    StopProcess(server_);
}

void StopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void XSession::StartServer()
{
    // -displayfd picks a free display number and writes it to our pipe, so
    // that tests running side by side never share a display.
    server_.setProgram(QStringLiteral("Xvfb"));
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    server_.setStandardErrorFile(QProcess::nullDevice());
    DieWithParent(server_);
    server_.start(QIODevice::ReadOnly);
    if (!server_.waitForStarted(kStartTimeoutMs))
        throw Failure(QStringLiteral("cannot start Xvfb: ") + server_.errorString());

    QByteArray number;
    const bool announced = PollUntil(
        [&] {
            server_.waitForReadyRead(0);
            number += server_.readAllStandardOutput();
            return number.contains('\n') || server_.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs);
    number = number.trimmed();
    if (!announced || number.isEmpty()) {
        StopProcess(server_);
        throw Failure(QStringLiteral("Xvfb did not announce its display"));
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number);
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), display_);
    environment_.remove(QStringLiteral("XAUTHORITY"));
}

void XSession::StartWindowManager()
{
    // The first key typed through XTEST switches the core keyboard over to
    // the XTEST device, which tells every client that the keyboard map has
    // changed; openbox then drops and retakes its key bindings, and an
    // Alt+F4 arriving meanwhile would go to the window instead. Type that
    // first key before openbox starts.
    if (!Key(QStringLiteral("shift")))
        throw Failure(QStringLiteral("cannot type on display ") + display_);

    windowManager_.setProgram(QStringLiteral("openbox"));
    windowManager_.setArguments({QStringLiteral("--sm-disable")});
    windowManager_.setProcessEnvironment(environment_);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    DieWithParent(windowManager_);
    windowManager_.start(QIODevice::ReadOnly);
    if (!windowManager_.waitForStarted(kStartTimeoutMs))
        throw Failure(QStringLiteral("cannot start openbox: ") + windowManager_.errorString());

    // A window manager announces itself on the root window once it manages it.
    const bool managing = PollUntil(
        [&] {
            const ToolResult result
                = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return result.exitCode == 0 && result.output.contains("window id");
        },
        kStartTimeoutMs, 100);
    if (!managing) {
        StopProcess(windowManager_);
        throw Failure(QStringLiteral("openbox did not take over display ") + display_);
    }
}

ToolResult XSession::Run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.setStandardErrorFile(QProcess::nullDevice());
    DieWithParent(tool);
    tool.start(program, arguments, QIODevice::ReadOnly);
    if (!tool.waitForStarted(kStartTimeoutMs))
        throw Failure(QStringLiteral("cannot run ") + program + QStringLiteral(": ") + tool.errorString());
    ToolResult result;
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(5000);
        return result;
    }
    result.finished = true;
    result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    result.output = tool.readAllStandardOutput();
    return result;
}

std::vector<WindowId> XSession::VisibleWindows(qint64 pid) const
{
    const ToolResult result = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                              QStringLiteral("--pid"), QString::number(pid)});
    std::vector<WindowId> windows;
    for (const QByteArray& line : result.output.split('\n')) {
        bool ok = false;
        const WindowId window = line.trimmed().toULongLong(&ok);
        if (ok)
            windows.push_back(window);
    }
    return windows;
}

QString XSession::WindowName(WindowId window) const
{
    const ToolResult result
        = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window)});
    return QString::fromUtf8(result.output).trimmed();
}

std::optional<QSize> XSession::ClientSize(WindowId window) const
{
    const ToolResult result = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                              QStringLiteral("--shell"), QString::number(window)});
    static const QRegularExpression width(QStringLiteral("^WIDTH=(\\d+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression height(QStringLiteral("^HEIGHT=(\\d+)$"), QRegularExpression::MultilineOption);
    const QString text = QString::fromLatin1(result.output);
    const auto w = width.match(text);
    const auto h = height.match(text);
    if (result.exitCode != 0 || !w.hasMatch() || !h.hasMatch())
        return std::nullopt;
    return QSize(w.captured(1).toInt(), h.captured(1).toInt());
}

std::optional<QMargins> XSession::FrameExtents(WindowId window) const
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    static const QRegularExpression extents(QStringLiteral("= *(\\d+), *(\\d+), *(\\d+), *(\\d+)"));
    std::optional<QMargins> margins;
    PollUntil(
        [&] {
            const ToolResult result = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                                    QStringLiteral("_NET_FRAME_EXTENTS")});
            const auto match = extents.match(QString::fromLatin1(result.output));
            if (result.exitCode != 0 || !match.hasMatch())
                return false;
            margins = QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                               match.captured(4).toInt());
            return true;
        },
        5000, 100);
    return margins;
}

bool XSession::Activate(WindowId window) const
{
    const ToolResult result = Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                              QString::number(window)});
    return result.finished && result.exitCode == 0;
}

bool XSession::Key(const QString& keys) const
{
    // Without --window: xdotool then types through XTEST, which Qt takes as
    // real input; events sent to a window directly are synthetic.
    const ToolResult result = Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    return result.finished && result.exitCode == 0;
}

bool XSession::Click(WindowId window, QPoint client) const
{
    const ToolResult result = Run(QStringLiteral("xdotool"),
                                  {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                                   QString::number(client.x()), QString::number(client.y()), QStringLiteral("click"),
                                   QStringLiteral("1"), QStringLiteral("mousemove"), QStringLiteral("0"),
                                   QStringLiteral("0")});
    return result.finished && result.exitCode == 0;
}

QImage XSession::Screenshot(WindowId window) const
{
    const ToolResult result = Run(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(window),
                                                             QStringLiteral("png:-")});
    if (result.exitCode != 0)
        return {};
    return QImage::fromData(result.output, "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage XSession::WaitForScreenshot(WindowId window, const std::function<bool(const QImage&)>& ready,
                                   int timeoutMs) const
{
    QImage shot;
    PollUntil(
        [&] {
            shot = Screenshot(window);
            return !shot.isNull() && ready(shot);
        },
        timeoutMs, 100);
    return shot;
}

} // namespace e2e
