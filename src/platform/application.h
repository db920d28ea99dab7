#pragma once

#include "exception.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TForm;

// The application object: creates the windows, runs the message loop and
// shows the errors that reach the edge of a handler. One exists while the
// program runs; it brings up the window system when it is built.
class TApplication {
public:
    struct Impl;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Builds a window of class T and stores it in ref, then runs its creation
    // handler. The first window created is the main window. The application
    // owns the windows.
    template <class T>
    void CreateForm(T*& ref)
    {
        ref = new T();
        Adopt(ref);
    }

    // Shows the main window and dispatches messages until it closes.
    void Run();

    TForm* MainForm() const { return mainForm_; }
    bool Running() const { return running_; }

    // Runs work once the message loop runs (at once when it already does).
    void WhenRunning(std::function<void()> work);

    // The error display: a message box holding the error's message. While
    // OnException is set, it receives the error instead.
    void ShowException(const Exception& error);
    std::function<void(const Exception&)> OnException;

private:
    void Adopt(TForm* form);
    // Destroys the windows, the last made first, while the window system is
    // still up: the backend's destructor calls it first.
    void DestroyForms();

    TForm* mainForm_ = nullptr;
    bool running_ = false;
    std::vector<std::function<void()>> whenRunning_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<Impl> impl_;

    // --- Supplied by the backend -------------------------------------------
public:
    // Brings up the window system, and takes it down.
    TApplication();
    ~TApplication();
    void Initialize();
    // Ends the message loop (the main window closed).
    void Terminate();
    Impl& Native() const { return *impl_; }

private:
    // Run's system message loop, which first runs the work that waited for it.
    void DoRun(std::vector<std::function<void()>> waiting);
    // ShowException's system message box.
    void DoShowErrorBox(const std::string& message);
};

extern TApplication* Application;

// Runs a handler that the framework calls. No error escapes into the
// system's event loop: each is shown once with the application's error display.
void RunGuarded(const std::function<void()>& handler) noexcept;

// Runs an event's handler, when one is set, under RunGuarded.
template <class Handler, class... Args>
void RaiseEvent(const Handler& handler, Args&&... args)
{
    if (handler)
        RunGuarded([&] { handler(std::forward<Args>(args)...); });
}

// The edge where the system calls the backend itself, outside any handler
// (a window procedure, painting): the exception being handled, whatever it
// is, is logged (in menu.ui, written even while the log is off) and the
// program goes on. Called only inside a catch block; never throws. where
// names the edge ("window procedure of a form").
void LogCurrentException(const char* where) noexcept;

// Supplied by the backend: its reading of a standard exception's text
// (what()), as UTF-8.
std::string SystemErrorText(const char* what);
