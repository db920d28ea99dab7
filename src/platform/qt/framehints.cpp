#include "framehints.h"

#include "framebuttons.h"
#include "x11display.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// _MOTIF_WM_HINTS: which fields are given, the functions, the decorations,
// the input mode and the status.
enum : std::uint32_t { kGivesFunctions = 1, kGivesDecorations = 2 };
enum : std::uint32_t { kResize = 2, kMove = 4, kMinimise = 8, kMaximise = 16, kClose = 32 };
enum : std::uint32_t { kBorder = 2, kResizeHandle = 4, kTitle = 8, kMenu = 16, kMinimiseButton = 32, kMaximiseButton = 64 };

std::array<std::uint32_t, 5> MotifHints(TBorderStyle style, TBorderIcons icons)
{
    std::uint32_t functions = kMove;
    std::uint32_t decorations = kBorder | kTitle;
    if (style == TBorderStyle::bsSizeable) {
        functions |= kResize;
        decorations |= kResizeHandle;
    }
    const TFrameButtons buttons = FrameButtons(style, icons);
    if (buttons.systemMenu) {
        functions |= kClose;
        decorations |= kMenu;
    }
    if (buttons.minimize) {
        functions |= kMinimise;
        decorations |= kMinimiseButton;
    }
    if (buttons.maximize) {
        functions |= kMaximise;
        decorations |= kMaximiseButton;
    }
    return {kGivesFunctions | kGivesDecorations, functions, decorations, 0, 0};
}

xcb_atom_t MotifHintsAtom(xcb_connection_t* connection)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        static const char name[] = "_MOTIF_WM_HINTS";
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            atom = reply->atom;
            std::free(reply);
        }
    }
    return atom;
}

} // namespace

void OfferFrame(QWidget& window, TBorderStyle style, TBorderIcons icons)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const xcb_atom_t atom = MotifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;
    const auto hints = MotifHints(style, icons);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}
