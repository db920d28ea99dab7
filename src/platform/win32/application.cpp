// The application object over the system's message loop.
#include "application.h"
#include "sound.h" // before <windows.h>, whose SND_ macros would clash with its constants

#include "controlimpl.h"
#include "forms.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <commctrl.h>
#include <objbase.h>

#include <utility>

struct TApplication::Impl {
    // Work that waits for the message loop.
    std::vector<std::function<void()>> pending;
};

namespace {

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
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && EndAutoDrag())
        return;
    // Tab and the arrows move the focus, Space clicks a button; Esc does
    // nothing else, as there is no cancel button.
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
    DestroyForms();
}

void TApplication::Initialize()
{
    // The window thread is single-threaded for COM, as windows and the
    // shell's functions want it; the pictures' imaging component keeps to
    // the apartment it finds (picture.cpp).
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // comctl32 (the tooltips) from the system folder only, see
    // systemlibrary.h; without it the hints do not show.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    if (const auto initialise = SystemFunction<decltype(&::InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx"))
        initialise(&controls);
    // The first sound is otherwise late: one silent play readies the output.
    StartSoundOutput();
}

void TApplication::RunMessageLoop(std::vector<std::function<void()>> waiting)
{
    for (auto& work : waiting)
        impl_->pending.push_back(std::move(work));
    if (!impl_->pending.empty())
        PostMessageW(mainForm_->Native().hwnd, WM_RUNPENDING, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::ShowErrorBox(const std::string& message)
{
    // Over the window in use; before any is shown, the box keeps all of ours
    // from input until it is answered.
    HWND owner = GetActiveWindow();
    if (!FormOfWindow(owner) || !IsWindowVisible(owner))
        owner = nullptr;
    const std::wstring text = ToWide(message);
    MessageBoxW(owner, text.c_str(), L"gamemenu", MB_OK | MB_ICONSTOP | (owner ? 0 : MB_TASKMODAL));
}

std::string SystemErrorText(const char* what)
{
    return what;
}
