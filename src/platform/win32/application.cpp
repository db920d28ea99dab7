// The application object over the system's message loop.
#include "application.h"
#include "sound.h" // before <windows.h>, whose SND_ macros would clash with its constants

#include "annotations.h"
#include "formlist.h"
#include "logging.h"
#include "messageloop.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <commctrl.h>
#include <objbase.h>

#include <utility>

struct TApplication::Impl {
    ~Impl()
    {
        if (messages)
            DestroyWindow(messages);
    }

    // Work that waits for the message loop.
    std::vector<std::function<void()>> pending;
    // A message-only window: the waiting work runs when its message comes,
    // in the order of the queue, in whichever loop takes it.
    HWND messages = nullptr;
    // The window thread joined a single-threaded COM apartment, which it
    // leaves when the application ends.
    bool comJoined = false;
};

namespace {

constexpr UINT WM_RUNPENDING = WM_APP + 1;

void RunPendingWork()
{
    if (!Application)
        return;
    auto work = std::exchange(Application->Native().pending, {});
    for (auto& item : work)
        RunGuarded(item);
}

LRESULT CALLBACK PendingWorkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_RUNPENDING)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        RunPendingWork();
    } catch (...) {
        LogCurrentException("window procedure of the waiting work");
    }
    return 0;
}

HWND MakeMessageWindow()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = PendingWorkProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"GameMenuWaitingWork";
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, L"GameMenuWaitingWork", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    // What was made through COM goes before the thread leaves it.
    ReleaseSystemAnnotations();
    if (impl_->comJoined)
        CoUninitialize();
}

void TApplication::Initialize()
{
    // The window thread is single-threaded for COM, as windows and the
    // shell's functions want it; the pictures' imaging component keeps to
    // the apartment it finds (picture.cpp). Without COM the shell's
    // functions and the screen readers' annotations are missing, and the
    // menu runs on.
    if (!impl_->comJoined) {
        const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        impl_->comJoined = SUCCEEDED(joined);
        if (FAILED(joined))
            MenuLog(LogCategory::Ui) << "the window thread cannot join a COM apartment (error 0x" << std::hex
                                     << static_cast<unsigned long>(joined) << ")";
    }
    // comctl32 (the tooltips) from the system folder only, see
    // systemlibrary.h; without it the hints do not show.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    if (const auto initialise = SystemFunction<decltype(&::InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx"))
        initialise(&controls);
    // The first sound is otherwise late: one silent play readies the output.
    StartSoundOutput();
}

void TApplication::DoRun(std::vector<std::function<void()>> waiting)
{
    for (auto& work : waiting)
        impl_->pending.push_back(std::move(work));
    if (!impl_->pending.empty()) {
        if (!impl_->messages)
            impl_->messages = MakeMessageWindow();
        PostMessageW(impl_->messages, WM_RUNPENDING, 0, 0);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::DoShowErrorBox(const std::string& message)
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
