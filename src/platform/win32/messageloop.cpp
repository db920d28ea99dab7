#include "messageloop.h"

#include "autodrag.h"
#include "controlimpl.h"
#include "formlist.h"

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
