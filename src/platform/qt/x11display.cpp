#include "x11display.h"

#include <QGuiApplication>

#include <cstdlib>

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void WaitForDisplay()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // Any request with a reply will do: the server answers in order.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
