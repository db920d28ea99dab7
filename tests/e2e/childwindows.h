#pragma once

#include "xsession.h"

#include <string>
#include <vector>

namespace e2e {

// What a Windows screen reader reads of a window: its child windows in their
// stacking order, as another process lists them (the Windows program
// GAMEMENU_E2E_CHILD_WINDOWS, run under the Wine that runs the menu).
struct ChildWindow {
    std::string className; // as the system names it: "Static", "ListBox", ...
    std::string text;
    bool visible = false;
    bool tabStop = false;
    bool focused = false;
    std::vector<std::string> items; // a list box's
    int selected = -1;              // a list box's selected item
};

struct TopLevelWindow {
    std::string className;
    std::string title;
    std::vector<ChildWindow> children;
};

// The visible top-level windows of the display and their children, read from
// another process. Throws std::runtime_error when the lister cannot run.
std::vector<TopLevelWindow> ListWindowsUnderWine(const XSession& session);

// One line a child, for failure messages.
std::string Listing(const TopLevelWindow& window);

} // namespace e2e
