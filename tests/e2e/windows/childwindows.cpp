// What a Windows screen reader reads of the windows on the desktop, told
// from another process: every visible top-level window, then its child
// windows in their stacking order (the order in which screen readers look for
// a control's label, and the dialog keys move) with their classes, their
// texts, whether each is visible, a tab stop or has the focus, and a list
// box's items. One line each, in UTF-8, fields separated by tabs; tabs and
// line breaks in texts written as \t, \r and \n:
//   window CLASS TITLE
//   child CLASS FLAGS TEXT      (FLAGS: V visible, T tab stop, F focus, or -)
//   item SELECTED TEXT          (SELECTED: 1 or 0)
#include <windows.h>

#include <string>
#include <vector>

namespace {

// A window of another process answers within this time, or reads as empty.
constexpr UINT kAnswerMs = 5000;

std::string Utf8(const std::wstring& text)
{
    std::wstring escaped;
    for (wchar_t c : text) {
        if (c == L'\t')
            escaped += L"\\t";
        else if (c == L'\r')
            escaped += L"\\r";
        else if (c == L'\n')
            escaped += L"\\n";
        else if (c == L'\\')
            escaped += L"\\\\";
        else
            escaped += c;
    }
    if (escaped.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, escaped.data(), static_cast<int>(escaped.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, escaped.data(), static_cast<int>(escaped.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::wstring Text(HWND hwnd)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length))
        return L"";
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_ABORTIFHUNG, kAnswerMs, &copied))
        return L"";
    return std::wstring(buffer.data(), copied);
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[256];
    const int length = GetClassNameW(hwnd, name, 256);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &answer))
        return LB_ERR;
    return static_cast<LRESULT>(answer);
}

std::string output;

void ListItems(HWND list)
{
    const LRESULT count = Ask(list, LB_GETCOUNT, 0, 0);
    const LRESULT selected = Ask(list, LB_GETCURSEL, 0, 0);
    for (LRESULT i = 0; i < count && count != LB_ERR; ++i) {
        const LRESULT length = Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length == LB_ERR)
            continue;
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
        const LRESULT copied = Ask(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        const std::wstring text(buffer.data(), copied == LB_ERR ? 0 : static_cast<size_t>(copied));
        output += "item\t" + std::string(i == selected ? "1" : "0") + "\t" + Utf8(text) + "\n";
    }
}

void ListWindow(HWND top)
{
    output += "window\t" + Utf8(ClassOf(top)) + "\t" + Utf8(Text(top)) + "\n";
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &thread);
    for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        std::string flags;
        if (style & WS_VISIBLE)
            flags += 'V';
        if (style & WS_TABSTOP)
            flags += 'T';
        if (child == thread.hwndFocus)
            flags += 'F';
        const std::wstring className = ClassOf(child);
        output += "child\t" + Utf8(className) + "\t" + (flags.empty() ? "-" : flags) + "\t" + Utf8(Text(child)) + "\n";
        if (lstrcmpiW(className.c_str(), L"ListBox") == 0)
            ListItems(child);
    }
}

BOOL CALLBACK EachTopLevelWindow(HWND hwnd, LPARAM)
{
    if (IsWindowVisible(hwnd))
        ListWindow(hwnd);
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(EachTopLevelWindow, 0);
    DWORD written = 0;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    return WriteFile(out, output.data(), static_cast<DWORD>(output.size()), &written, nullptr) ? 0 : 1;
}
