#pragma once

#include "frameworktypes.h"

// What a window's frame offers, by its border style and icons, as Windows
// gives it: the system menu (and with it the close button) only with
// biSystemMenu; minimise and maximise buttons only on a sizeable frame that
// has the system menu too. Each backend turns it into its own flags.
struct TFrameButtons {
    bool systemMenu = false; // the window menu and the close button
    bool minimize = false;
    bool maximize = false;
    bool operator==(const TFrameButtons&) const = default;
};

TFrameButtons FrameButtons(TBorderStyle style, TBorderIcons icons);
