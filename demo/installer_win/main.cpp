// The demo collection's stand-in installer on Windows, the twin of
// demo/installer: a small window that pretends to install for about four
// seconds, then closes and exits with 0. It writes nothing. The build copies
// it into every demo game's folder under the name the catalogue gives, and
// into menudata as the DirectX installer, so it tells what it installs from
// the folder it lies in. Only the system's own DLLs: it runs wherever the
// menu runs.

#include "librarysearch.h"
#include "systemlibrary.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr ULONGLONG InstallMilliseconds = 4000;
constexpr UINT TickMilliseconds = 40;
constexpr UINT_PTR TickTimer = 1;
constexpr UINT_PTR CloseTimer = 2;
constexpr int ClientWidth = 380;
constexpr int ClientHeight = 150;

// "lantern_keep" -> "Lantern Keep"; the data folder holds the DirectX
// installer.
std::wstring WhatIsInstalled(const std::wstring& folderName)
{
    if (CompareStringOrdinal(folderName.c_str(), -1, L"menudata", -1, TRUE) == CSTR_EQUAL)
        return L"DirectX (demo)";
    std::wstring name;
    bool wordStart = true;
    for (wchar_t c : folderName) {
        if (c == L'_' || c == L'-') {
            wordStart = true;
            continue;
        }
        if (wordStart && !name.empty())
            name += L' ';
        if (wordStart)
            CharUpperBuffW(&c, 1);
        name += c;
        wordStart = false;
    }
    return name.empty() ? L"the game" : name;
}

// The name of the folder this program lies in.
std::wstring OwnFolderName()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring folder(path.begin(), path.end());
    folder.erase(std::min(folder.size(), folder.find_last_of(L"\\/")));
    const std::size_t start = folder.find_last_of(L"\\/:");
    return start == std::wstring::npos ? folder : folder.substr(start + 1);
}

const wchar_t* StepText(int percent)
{
    if (percent < 30)
        return L"Copying files...";
    if (percent < 70)
        return L"Unpacking files...";
    if (percent < 95)
        return L"Creating shortcuts...";
    return L"Finishing...";
}

struct Installer {
    HWND step = nullptr;
    HWND progress = nullptr;
    ULONGLONG start = 0;
    HFONT font = nullptr;
    HFONT headingFont = nullptr;
};

Installer installer;

void Tick(HWND window)
{
    const ULONGLONG done = std::min(GetTickCount64() - installer.start, InstallMilliseconds);
    const int percent = static_cast<int>(done * 100 / InstallMilliseconds);
    SendMessageW(installer.progress, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    SetWindowTextW(installer.step, StepText(percent));
    if (done >= InstallMilliseconds) {
        KillTimer(window, TickTimer);
        // Let the full bar be seen for a moment before closing.
        SetTimer(window, CloseTimer, 300, nullptr);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == TickTimer)
            Tick(window);
        else if (wParam == CloseTimer)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND AddControl(HWND parent, const wchar_t* className, const wchar_t* text, int y, int height, HFONT font)
{
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE, 18, y, ClientWidth - 36, height,
                                   parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void MakeFonts()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        installer.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        installer.headingFont = installer.font;
        return;
    }
    installer.font = CreateFontIndirectW(&metrics.lfMessageFont);
    LOGFONTW heading = metrics.lfMessageFont;
    heading.lfHeight = heading.lfHeight * 13 / 10;
    heading.lfWeight = FW_BOLD;
    installer.headingFont = CreateFontIndirectW(&heading);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // It lies in a game's folder, which may hold DLLs of the game's own:
    // comctl32 comes from the system folder only.
    RestrictLibrarySearch();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    if (const auto initialise = SystemFunction<decltype(&::InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx"))
        initialise(&controls);
    MakeFonts();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"GamemenuDemoInstaller";
    RegisterClassExW(&windowClass);

    const std::wstring name = WhatIsInstalled(OwnFolderName());
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, (name + L" Setup").c_str(), style,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                                  nullptr, instance, nullptr);
    if (!window)
        return 0;

    AddControl(window, L"STATIC", (L"Installing " + name).c_str(), 16, 26, installer.headingFont);
    installer.step = AddControl(window, L"STATIC", StepText(0), 46, 20, installer.font);
    installer.progress = AddControl(window, PROGRESS_CLASSW, L"", 70, 22, installer.font);
    SendMessageW(installer.progress, PBM_SETRANGE32, 0, 100);
    HWND note = AddControl(window, L"STATIC", L"This is a demo: nothing is written to your disk.", 104, 20,
                           installer.font);
    EnableWindow(note, FALSE); // shown greyed, as a remark

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    installer.start = GetTickCount64();
    SetTimer(window, TickTimer, TickMilliseconds, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
