// The rules of windows that both backends share: where a centred window
// goes, which buttons its frame offers, what a caption shows.
#include "framebuttons.h"
#include "frameworktypes.h"
#include "showncaption.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

void PrintTo(const TPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

TEST(CentredOrigin, CentresInTheWorkAreaAndKeepsTheCaptionOnIt)
{
    struct Case {
        const char* what;
        int workLeft, workTop, workWidth, workHeight;
        int outerWidth, outerHeight;
        TPoint expected;
    };
    const Case cases[] = {
        {"smaller", 0, 0, 1280, 720, 642, 482, {319, 119}},
        {"odd room rounds down", 0, 0, 1279, 721, 642, 482, {318, 119}},
        {"as large", 0, 0, 642, 482, 642, 482, {0, 0}},
        {"monitor left of and above the primary", -1920, -300, 1920, 1040, 651, 496, {-1286, -28}},
        // 1280 x 720 at 150 % is 853 x 480 for the program, less the taskbar.
        {"taller", 0, 0, 853, 453, 651, 496, {101, 0}},
        {"wider", 0, 0, 600, 900, 651, 496, {0, 202}},
        {"larger both ways", 0, 0, 600, 400, 651, 496, {0, 0}},
        {"larger, on a monitor with a taskbar at its top", 1280, 40, 853, 440, 900, 500, {1280, 40}},
        {"larger, on a monitor left of and above the primary", -800, -600, 800, 560, 900, 700, {-800, -600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredOrigin(c.workLeft, c.workTop, c.workWidth, c.workHeight, c.outerWidth, c.outerHeight),
                  c.expected)
            << c.what;
    }
}

TEST(FrameButtons, FollowTheBorderStyleAndIcons)
{
    constexpr TBorderIcons all = biSystemMenu | biMinimize | biMaximize;
    struct Case {
        TBorderStyle style;
        TBorderIcons icons;
        TFrameButtons expected; // system menu and close, minimise, maximise
    };
    const Case cases[] = {
        {TBorderStyle::bsSizeable, all, {true, true, true}},
        {TBorderStyle::bsSizeable, biSystemMenu, {true, false, false}},
        {TBorderStyle::bsSizeable, biSystemMenu | biMinimize, {true, true, false}},
        {TBorderStyle::bsSizeable, biSystemMenu | biMaximize, {true, false, true}},
        // Minimise and maximise belong to the system menu.
        {TBorderStyle::bsSizeable, biMinimize | biMaximize, {false, false, false}},
        {TBorderStyle::bsSizeable, 0, {false, false, false}},
        // A dialog frame offers the system menu at most.
        {TBorderStyle::bsDialog, all, {true, false, false}},
        {TBorderStyle::bsDialog, biSystemMenu, {true, false, false}},
        {TBorderStyle::bsDialog, biMinimize | biMaximize, {false, false, false}},
        {TBorderStyle::bsDialog, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        const TFrameButtons buttons = FrameButtons(c.style, c.icons);
        EXPECT_EQ(buttons, c.expected) << (c.style == TBorderStyle::bsDialog ? "dialog" : "sizeable") << " frame, icons "
                                       << c.icons << ": " << buttons.systemMenu << buttons.minimize << buttons.maximize;
    }
}

TEST(ShownCaption, DropsTheShortcutMarksAsWindowsDrawsThem)
{
    struct Case {
        std::string caption;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Install Game", "Install Game"},
        {"&Yes", "Yes"},
        {"E&xit", "Exit"},
        {"Rock && Roll", "Rock & Roll"},
        {"&&&x", "&x"},
        {"a&b&c", "abc"},
        // A mark with nothing after it shows.
        {"&", "&"},
        {"Save &", "Save &"},
        {"&&", "&"},
        // A mark before a character of several bytes drops only itself.
        {"&\xc3\x89t\xc3\xa9", "\xc3\x89t\xc3\xa9"},
        {"\xe6\x97\xa5&\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownCaption(c.caption), c.shown) << c.caption;
}

} // namespace
