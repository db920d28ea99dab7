// The system's own controls: a read-only multi-line EDIT for memos, a LISTBOX
// and push BUTTONs.
#include "windowedcontrols.h"

#include "application.h"
#include "autodrag.h"
#include "controlimpl.h"
#include "widetext.h"

#include <windowsx.h>

#include <algorithm>

namespace {

TMouseButton MouseButton(UINT message)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return TMouseButton::mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

// The list box's input, raised as the list's key and mouse events before the
// system's list box handles it. A key handler that sets the key to 0 keeps it
// from the list: then this returns true. The key a handler changes is
// written back to wParam.
bool RaiseListInput(TListBox* list, UINT message, WPARAM& wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        const TKeyEvent& handler = message == WM_KEYDOWN ? list->OnKeyDown : list->OnKeyUp;
        if (handler) {
            std::uint16_t key = static_cast<std::uint16_t>(wParam);
            RaiseEvent(handler, list, key, KeyboardShiftState());
            if (key == 0)
                return true;
            wParam = key;
        }
        break;
    }
    case WM_CHAR:
        if (list->OnKeyPress && !IS_HIGH_SURROGATE(wParam) && !IS_LOW_SURROGATE(wParam)) {
            char32_t key = static_cast<char32_t>(wParam);
            RaiseEvent(list->OnKeyPress, list, key);
            if (key == 0)
                return true;
            if (key <= 0xFFFF)
                wParam = static_cast<WPARAM>(key);
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        RaiseEvent(list->OnMouseDown, list, MouseButton(message), MouseShiftState(wParam), GET_X_LPARAM(lParam),
                   GET_Y_LPARAM(lParam));
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        RaiseEvent(list->OnMouseUp, list, MouseButton(message), MouseShiftState(wParam), GET_X_LPARAM(lParam),
                   GET_Y_LPARAM(lParam));
        break;
    case WM_MOUSEMOVE:
        RaiseEvent(list->OnMouseMove, list, MouseShiftState(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    default:
        break;
    }
    return false;
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* impl = reinterpret_cast<TControl::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* list = impl ? static_cast<TListBox*>(impl->control) : nullptr;
    if (!list)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC system = impl->systemProc;
    // Nothing may unwind through the system's frames: what the events' work
    // throws (the handlers' errors are shown before this) is logged, and the
    // list box gets the message.
    try {
        if (RaiseListInput(list, message, wParam, lParam))
            return 0;
    } catch (...) {
        LogCurrentException("window procedure of a list box");
    }
    return CallWindowProcW(system, hwnd, message, wParam, lParam);
}

HWND Window(const TControl& control)
{
    return control.Native().hwnd;
}

LRESULT CALLBACK MemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* impl = reinterpret_cast<TControl::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* memo = impl ? static_cast<TMemo*>(impl->control) : nullptr;
    if (!memo)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // As for the list box: nothing unwinds through the system's frames.
    try {
        // In automatic drag mode the left button starts a drag.
        if (TakeAutoDragInput(memo->DragMode() == TDragMode::dmAutomatic, hwnd, message))
            return 0;
    } catch (...) {
        LogCurrentException("window procedure of a memo");
    }
    return CallWindowProcW(impl->systemProc, hwnd, message, wParam, lParam);
}

// Sets or clears one bit of a window's style (index GWL_STYLE) or extended
// style (GWL_EXSTYLE), and has the system draw the frame anew.
void SetStyleBit(HWND hwnd, int index, LONG_PTR bit, bool on)
{
    LONG_PTR style = GetWindowLongPtrW(hwnd, index);
    style = on ? (style | bit) : (style & ~bit);
    SetWindowLongPtrW(hwnd, index, style);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

// --- TMemo -------------------------------------------------------------------

TMemo::TMemo(TForm& owner)
    : TControl(owner, true,
               NewWindowedImpl(owner, L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_TABSTOP)),
      lines_(*this)
{
    TControl::Impl& impl = Native();
    impl.memo = true;
    // An edit box takes its name from a static text before it; the memo has
    // none, so its hint names it for screen readers.
    impl.namedByHint = true;
    impl.systemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(impl.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MemoProc)));
    // The text is set whole; nothing can be typed, so no length limit is needed.
    SendMessageW(Window(*this), EM_SETLIMITTEXT, 0, 0);
}

void TMemo::DoSetText(const std::string& text)
{
    // The edit control breaks lines at CR LF only.
    std::string shown;
    shown.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            shown += '\r';
        shown += c;
    }
    SetWindowTextW(Window(*this), ToWide(shown).c_str());
}

void TMemo::SetDragMode(TDragMode mode)
{
    dragMode_ = mode;
    if (mode == TDragMode::dmManual)
        EndAutoDragOf(Window(*this));
}

void TMemo::SetVerticalScrollBar(bool on)
{
    HWND hwnd = Window(*this);
    SetStyleBit(hwnd, GWL_STYLE, WS_VSCROLL, on);
    ShowScrollBar(hwnd, SB_VERT, on);
}

void TMemo::SetWordWrap(bool on)
{
    // The system's edit control wraps lines unless it scrolls sideways, which
    // is fixed when it is made: the layouts all wrap.
    (void)on;
}

void TMemo::SetBorder(bool on)
{
    SetStyleBit(Window(*this), GWL_EXSTYLE, WS_EX_CLIENTEDGE, on);
}

// --- TListBox ----------------------------------------------------------------

TListBox::TListBox(TForm& owner)
    : TControl(owner, true,
               NewWindowedImpl(owner, L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP)),
      items_(*this)
{
    TControl::Impl& impl = Native();
    impl.systemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(impl.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
    // Only the user's moves notify: setting the selection from code does not.
    impl.command = [this](WORD code) {
        if (code == LBN_SELCHANGE && ItemIndex() >= 0)
            RaiseEvent(OnClick, this);
        else if (code == LBN_DBLCLK && ItemIndex() >= 0)
            RaiseEvent(OnDblClick, this);
    };
    // A new font resets the item height, the form's font given to the new
    // window too.
    impl.fitToContent = [this] { SendMessageW(Window(*this), LB_SETITEMHEIGHT, 0, itemHeight_); };
    impl.fitToContent();
}

void TListBox::SetBorder(bool on)
{
    SetStyleBit(Window(*this), GWL_EXSTYLE, WS_EX_CLIENTEDGE, on);
}

void TListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    SendMessageW(Window(*this), LB_SETITEMHEIGHT, 0, height);
}

void TListBox::DoSetItems(const std::vector<std::string>& items)
{
    HWND hwnd = Window(*this);
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
        const std::wstring text = ToWide(item);
        SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

int TListBox::ItemIndex() const
{
    const LRESULT index = SendMessageW(Window(*this), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void TListBox::SetItemIndex(int index)
{
    HWND hwnd = Window(*this);
    const int count = static_cast<int>(SendMessageW(hwnd, LB_GETCOUNT, 0, 0));
    const WPARAM selected = index >= 0 && index < count ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1);
    SendMessageW(hwnd, LB_SETCURSEL, selected, 0);
}

// --- TButton -----------------------------------------------------------------

TButton::TButton(TForm& owner)
    : TControl(owner, true, NewWindowedImpl(owner, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP))
{
    Native().command = [this](WORD code) {
        if (code == BN_CLICKED)
            RaiseEvent(OnClick, this);
    };
}

void TButton::DoSetCaption()
{
    SetWindowTextW(Window(*this), ToWide(caption_).c_str());
}
