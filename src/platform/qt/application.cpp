// The application object over Qt: QApplication and its event loop.
#include "application.h"

#include "accessibility.h"
#include "forms.h"
#include "sound.h"
#include "soundlibraries.h"
#include "text.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <thread>

struct TApplication::Impl {
    ~Impl()
    {
        if (preparation.joinable())
            preparation.join();
        if (soundStart.joinable())
            soundStart.join();
        if (busStart.joinable())
            busStart.join();
    }

    // Made here unless one exists already (as in the tests).
    std::unique_ptr<QApplication> qtApplication;
    // Reads the system's font configuration while Qt starts: the first
    // label's text needs it before the window's first frame. Only the plain
    // C library is used there; Qt's fonts are left to the GUI thread.
    std::thread preparation;
    // Loads the sound libraries and connects to the sound server beside the
    // window's start: the first frame does not wait for them, and a cue asked
    // meanwhile waits only for the connection.
    std::thread soundStart;
    // Connects to the session bus while the windows are built. The first text
    // given to a control makes Qt's accessibility bridge ask for that
    // connection, and the GUI thread would wait there for it; where no bus
    // runs, for a failed attempt to launch one (some 20 ms).
    std::thread busStart;
};

namespace {

// The menu reads no command line: Qt gets only the program's name, which
// names the windows to the window system.
int qtArgc = 1;
char* qtArgv[] = {program_invocation_name, nullptr};

} // namespace

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
    if (!QApplication::instance()) {
        impl_->preparation = std::thread([] { FcInit(); });
        impl_->soundStart = std::thread([] {
            PreloadSoundLibraries();
            StartSoundOutput();
        });
        impl_->qtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
        // Qt's bus connections need the application object.
        impl_->busStart = std::thread([] { QDBusConnection::sessionBus(); });
        // Qt titles a window without a title after the application; the
        // menu's window has no title when its texts give none. Screen readers
        // get a name of their own (accessibility.cpp).
        QApplication::setApplicationName(QStringLiteral(" "));
    }
    InstallAccessibility();
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize()
{
    if (impl_->preparation.joinable())
        impl_->preparation.join();
    // A new memo lays out its empty text in the application's font before it
    // takes its own. Loading that font here puts it in the wait for the
    // session bus (see busStart) rather than after it.
    (void)QFontMetrics(QApplication::font()).height();
    // A fresh connection to the sound server can take a second; make it now
    // so that the first cue is heard at once (the program's own start does
    // it on a thread of its own).
    if (!impl_->soundStart.joinable())
        StartSoundOutput();
}

void TApplication::DoRun(std::vector<std::function<void()>> waiting)
{
    // Guarded one by one, as every handler is: nothing escapes into Qt's loop.
    for (auto& work : waiting)
        QTimer::singleShot(0, qApp, [work = std::move(work)] { RunGuarded(work); });
    qApp->exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::DoShowErrorBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("gamemenu"), ToQString(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

std::string SystemErrorText(const char* what)
{
    return ToUtf8(QString::fromLocal8Bit(what));
}
