#include "framebuttons.h"

TFrameButtons FrameButtons(TBorderStyle style, TBorderIcons icons)
{
    TFrameButtons buttons;
    buttons.systemMenu = (icons & biSystemMenu) != 0;
    const bool sizeable = style == TBorderStyle::bsSizeable;
    buttons.minimize = buttons.systemMenu && sizeable && (icons & biMinimize) != 0;
    buttons.maximize = buttons.systemMenu && sizeable && (icons & biMaximize) != 0;
    return buttons;
}
