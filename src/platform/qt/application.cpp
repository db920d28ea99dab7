// The application object over Qt: QApplication and its event loop.
#include "application.h"

#include "forms.h"
#include "qtfonts.h"
#include "sound.h"
#include "soundlibraries.h"
#include "text.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <future>
#include <thread>

struct TApplication::Impl {
    ~Impl()
    {
        LetFontsGo(false);
        if (preparation.joinable())
            preparation.join();
    }

    void LetFontsGo(bool go)
    {
        if (!fontsLetGo) {
            fontsLetGo = true;
            fontsMayGo.set_value(go);
        }
    }

    // Made here unless one exists already (as in the tests).
    std::unique_ptr<QApplication> qtApplication;
    // Loads the sound libraries and reads the system's font configuration
    // while Qt starts, then the font database and the windows' main font
    // while the windows are built: the sound output and the first label's
    // text need them, before the window's first frame.
    std::thread preparation;
    std::promise<bool> fontsMayGo;
    bool fontsLetGo = false;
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
        impl_->preparation = std::thread([go = impl_->fontsMayGo.get_future()]() mutable {
            // The sound libraries first: the sound output starts before the
            // first text is measured.
            PreloadSoundLibraries();
            FcInit();
            // Fonts are looked up only once the substitutes are in place.
            if (go.get())
                PrepareLayoutFonts();
        });
        impl_->qtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
        // Qt titles a window without a title after the application; the
        // menu's window has no title when its texts give none.
        QApplication::setApplicationName(QStringLiteral(" "));
    }
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize()
{
    InstallFontSubstitutes();
    impl_->LetFontsGo(true);
    // A fresh connection to the sound server can take a second; make it now
    // so that the first cue is heard at once.
    StartSoundOutput();
}

void TApplication::RunMessageLoop(std::vector<std::function<void()>> waiting)
{
    for (auto& work : waiting)
        QTimer::singleShot(0, qApp, std::move(work));
    qApp->exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::ShowErrorBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("gamemenu"), ToQString(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

std::string SystemErrorText(const char* what)
{
    return ToUtf8(QString::fromLocal8Bit(what));
}
