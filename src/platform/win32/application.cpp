// The application object over the system's message loop.
#include "application.h"
#include "sound.h" // before <windows.h>, whose SND_ macros would clash with its constants

#include "controlimpl.h"
#include "forms.h"
#include "logging.h"
#include "text.h"

#include <commctrl.h>

#include <cstdio>
#include <new>

TApplication* Application = nullptr;

struct TApplication::Impl {
    // Work that waits for the message loop.
    std::vector<std::function<void()>> pending;
};

namespace {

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

// Whether hwnd is a push button on one of our forms.
bool IsOurButton(HWND hwnd)
{
    if (!hwnd)
        return false;
    auto* native = reinterpret_cast<TControl::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!native || native->hwnd != hwnd || !FormOfWindow(GetParent(hwnd)))
        return false;
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    return lstrcmpiW(className, L"BUTTON") == 0;
}

} // namespace

void ProcessMessage(MSG& message)
{
    // Enter clicks the focused button, as Space does; no button is a
    // default button, so Enter elsewhere does nothing.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        HWND focus = GetFocus();
        if (IsOurButton(focus)) {
            const bool repeated = (message.lParam & (1L << 30)) != 0;
            if (!repeated)
                SendMessageW(focus, BM_CLICK, 0, 0);
            return;
        }
    }
    // Tab and the arrows move the focus, Space clicks a button; Esc does
    // nothing, as there is no cancel button.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && FormOfWindow(root) && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void RunPendingWork()
{
    if (!Application)
        return;
    auto work = std::exchange(Application->Native().pending, {});
    for (auto& item : work)
        RunGuarded(item);
}

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
    Application = this;
}

TApplication::~TApplication()
{
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The first sound is otherwise late: one silent play readies the output.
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
        impl_->pending.push_back(std::move(work));
    if (!impl_->pending.empty())
        PostMessageW(mainForm_->Native().hwnd, WM_RUNPENDING, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
    running_ = false;
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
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
    // Over the window in use; before any is shown, the box keeps all of ours
    // from input until it is answered.
    HWND owner = GetActiveWindow();
    if (!FormOfWindow(owner) || !IsWindowVisible(owner))
        owner = nullptr;
    const std::wstring text = ToWide(error.Message());
    MessageBoxW(owner, text.c_str(), L"gamemenu", MB_OK | MB_ICONSTOP | (owner ? 0 : MB_TASKMODAL));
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
        show(Exception(error.what()));
    } catch (...) {
        show(Exception("An unexpected error occurred"));
    }
}
