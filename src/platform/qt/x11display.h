#pragma once

#include <xcb/xcb.h>

// The connection to the X server, or null where Qt draws elsewhere
// (offscreen, Wayland).
xcb_connection_t* X11Connection();

// Returns once the X server has carried out every request sent so far, such
// as putting a painted frame on the display; at once without an X server.
void WaitForDisplay();
