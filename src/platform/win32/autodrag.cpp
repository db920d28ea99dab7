#include "autodrag.h"

namespace {

// The memo being dragged, which holds the mouse until the left button is
// released.
HWND draggingMemo = nullptr;

void ShowNoDropCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_NO));
}

} // namespace

bool TakeAutoDragInput(bool automatic, HWND memo, UINT message)
{
    const bool dragging = draggingMemo == memo && GetCapture() == memo;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!automatic)
            break;
        draggingMemo = memo;
        SetCapture(memo);
        ShowNoDropCursor();
        return true;
    case WM_MOUSEMOVE:
        if (!dragging)
            break;
        ShowNoDropCursor();
        return true;
    case WM_LBUTTONUP:
        if (!dragging)
            break;
        ReleaseCapture();
        return true;
    case WM_CAPTURECHANGED:
        if (dragging)
            draggingMemo = nullptr;
        break;
    default:
        break;
    }
    return false;
}

void EndAutoDragOf(HWND memo)
{
    if (draggingMemo == memo)
        ReleaseCapture();
}

bool EndAutoDrag()
{
    // A memo that went while dragging left its window's number behind.
    const bool dragging = draggingMemo && GetCapture() == draggingMemo;
    draggingMemo = nullptr;
    if (dragging)
        ReleaseCapture();
    return dragging;
}
