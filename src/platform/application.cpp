#include "application.h"

#include "fonts.h"
#include "forms.h"
#include "logging.h"
#include "sound.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

TApplication* Application = nullptr;

TApplication::TApplication()
{
    Application = this;
}

TApplication::~TApplication()
{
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
    if (!mainForm_)
        mainForm_ = form;
    form->RunCreateHandler();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    if (!mainForm_->isVisible())
        mainForm_->Show();
    running_ = true;
    for (auto& work : std::exchange(whenRunning_, {}))
        QTimer::singleShot(0, qApp, std::move(work));
    qApp->exec();
    running_ = false;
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
    qCInfo(lcUi) << "error shown:" << error.Message();
    if (OnException) {
        OnException(error);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("gamemenu"), error.Message(), QMessageBox::Ok,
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
                qCWarning(lcUi) << "error:" << error.Message();
        } catch (...) {
            qCWarning(lcUi) << "the error display failed for:" << error.Message();
        }
    };
    try {
        handler();
    } catch (const Exception& error) {
        show(error);
    } catch (const std::bad_alloc&) {
        show(Exception(QStringLiteral("Not enough memory to complete the operation")));
    } catch (const std::exception& error) {
        show(Exception(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        show(Exception(QStringLiteral("An unexpected error occurred")));
    }
}
