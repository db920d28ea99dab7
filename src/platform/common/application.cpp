// The application object's rules, the same on every system: the windows it
// owns, work that waits for the message loop, the error display and the guard
// around handlers. The backends add the message loop and the message box.
#include "application.h"

#include "forms.h"
#include "logging.h"
#include "quoted.h"

#include <cstdio>
#include <new>
#include <utility>

TApplication* Application = nullptr;

namespace {

// A fault with no error display to show it: written even while the log is off.
void Warn(const std::string& text)
{
    MenuLog(LogCategory::Ui) << text;
    if (!LogEnabled(LogCategory::Ui))
        std::fprintf(stderr, "%s: %s\n", LogCategoryName(LogCategory::Ui), text.c_str());
}

} // namespace

void TApplication::DestroyForms()
{
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(TForm* form)
{
    forms_.emplace_back(form);
    if (!mainForm_) {
        mainForm_ = form;
        form->closingEndsProgram_ = [this] { Terminate(); };
    }
    RaiseEvent(form->OnCreate, form);
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    if (!mainForm_->Visible())
        mainForm_->Show();
    running_ = true;
    DoRun(std::exchange(whenRunning_, {}));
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
    MenuLog(LogCategory::Ui) << "error shown: " << QuotedOnOneLine(error.Message());
    if (OnException) {
        OnException(error);
        return;
    }
    DoShowErrorBox(error.Message());
}

namespace {

// The message the error display shows for the exception being handled that
// is not an Exception (called inside a catch block). May itself throw
// std::bad_alloc.
std::string MessageOfCurrentException()
{
    try {
        throw;
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::bad_alloc&) {
        return "Not enough memory to complete the operation";
    } catch (const std::exception& error) {
        return SystemErrorText(error.what());
    } catch (...) {
        return "An unexpected error occurred";
    }
}

// Written when not even a message can be made (memory is exhausted).
void WarnPlainly(const char* text) noexcept
{
    std::fprintf(stderr, "%s: %s\n", LogCategoryName(LogCategory::Ui), text);
}

} // namespace

void RunGuarded(const std::function<void()>& handler) noexcept
{
    auto show = [](const Exception& error) {
        try {
            if (Application)
                Application->ShowException(error);
            else
                Warn("error: " + QuotedOnOneLine(error.Message()));
        } catch (...) {
            try {
                Warn("the error display failed for: " + QuotedOnOneLine(error.Message()));
            } catch (...) {
                WarnPlainly("the error display failed");
            }
        }
    };
    try {
        handler();
    } catch (const Exception& error) {
        show(error);
    } catch (...) {
        try {
            show(Exception(MessageOfCurrentException()));
        } catch (...) {
            WarnPlainly("an error could not be shown: not enough memory");
        }
    }
}

void LogCurrentException(const char* where) noexcept
{
    try {
        Warn(std::string("error in the ") + where + ", not shown: " + QuotedOnOneLine(MessageOfCurrentException()));
    } catch (...) {
        WarnPlainly("an error could not be logged: not enough memory");
    }
}
