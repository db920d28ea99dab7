#pragma once

#include "frameworktypes.h"

class QWidget;

// Tells the window manager what the form's frame offers, as the window's
// Motif hints on X11 (elsewhere nothing). Qt gives a window with a title and
// no buttons the functions only, so a window manager adds its own window
// menu; these give both fields: title and border, the system menu (with
// closing), minimise and maximise as the border icons say, resizing for a
// sizeable frame. Call before the window is shown; it makes the native
// window if there is none yet.
void OfferFrame(QWidget& window, TBorderStyle style, TBorderIcons icons);
