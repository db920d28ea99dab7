#pragma once

#include <windows.h>

// A memo in automatic drag mode: the left button starts a drag instead of
// reaching the edit control, which would select text and take the focus;
// nothing takes a drop, which the cursor shows until the drag ends. One memo
// at a time holds the mouse.

// The input of a memo's window; automatic is its drag mode. Whether the
// message was taken here.
bool TakeAutoDragInput(bool automatic, HWND memo, UINT message);
// The memo's drag mode went back to manual: a drag it is in ends.
void EndAutoDragOf(HWND memo);
// Ends a memo's automatic drag, if one is going on (Esc); whether it did.
bool EndAutoDrag();
