#include "application.h"

#include "forms.h"
#include "logging.h"
#include "qtfonts.h"
#include "sound.h"
#include "text.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <new>

TApplication* Application = nullptr;

struct TApplication::Impl {
    // Made here unless one exists already (as in the tests).
    std::unique_ptr<QApplication> qtApplication;
};

namespace {

// The menu reads no command line: Qt gets only the program's name, which
// names the windows to the window system.
int qtArgc = 1;
char* qtArgv[] = {program_invocation_name, nullptr};

// A message for the log: quoted, with a backslash before quotes, backslashes
// and line breaks, so that each one stays on one line.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
        case '\\':
            quoted += '\\';
            quoted += c;
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + '"';
}

// A fault with no error display to show it: written even while the log is off.
void Warn(const std::string& text)
{
    MenuLog(LogCategory::Ui) << text;
    if (!LogEnabled(LogCategory::Ui))
        std::fprintf(stderr, "%s: %s\n", LogCategoryName(LogCategory::Ui), text.c_str());
}

} // namespace

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
    if (!QApplication::instance()) {
        impl_->qtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
        // Qt titles a window without a title after the application; the
        // menu's window has no title when its texts give none.
        QApplication::setApplicationName(QStringLiteral(" "));
    }
    Application = this;
}

TApplication::~TApplication()
{
    // The windows go while the window system is still up.
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    InstallFontSubstitutes();
    // A fresh connection to the sound server can take a second; make it now
    // so that the first cue is heard at once.
    StartSoundOutput();
}

void TApplication::Adopt(TForm* form)
{
    forms_.emplace_back(form);
    if (!mainForm_)
        mainForm_ = form;
    form->RunCreateHandler();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    if (!mainForm_->Visible())
        mainForm_->Show();
    running_ = true;
    for (auto& work : std::exchange(whenRunning_, {}))
        QTimer::singleShot(0, qApp, std::move(work));
    qApp->exec();
    running_ = false;
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::WhenRunning(std::function<void()> work)
{
    if (running_)
        work();
    else
        whenRunning_.push_back(std::move(work));
}

void TApplication::ShowException(const Exception& error)
{
    MenuLog(LogCategory::Ui) << "error shown: " << Quoted(error.Message());
    if (OnException) {
        OnException(error);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("gamemenu"), ToQString(error.Message()), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void RunGuarded(const std::function<void()>& handler) noexcept
{
    auto show = [](const Exception& error) {
        try {
            if (Application)
                Application->ShowException(error);
            else
                Warn("error: " + Quoted(error.Message()));
        } catch (...) {
            try {
                Warn("the error display failed for: " + Quoted(error.Message()));
            } catch (...) {
            }
        }
    };
    try {
        handler();
    } catch (const Exception& error) {
        show(error);
    } catch (const std::bad_alloc&) {
        show(Exception("Not enough memory to complete the operation"));
    } catch (const std::exception& error) {
        show(Exception(ToUtf8(QString::fromLocal8Bit(error.what()))));
    } catch (...) {
        show(Exception("An unexpected error occurred"));
    }
}
