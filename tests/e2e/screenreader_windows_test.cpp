// What a screen reader reads of the Windows program: every text of the menu
// and its boxes in a system control of its own, and the screenshot as a
// window named for the selected game, read from another process as the
// system's accessibility interfaces read it, while the keyboard drives the
// menu under Wine.
#include "childwindows.h"
#include "collection.h"
#include "menufixture.h"
#include "program.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace e2e;
using collection::kGames;

namespace {

// The child of the class with the text, in the stacking order; -1 if none.
int IndexOf(const TopLevelWindow& window, const std::string& className, const std::string& text)
{
    const auto& children = window.children;
    const auto found = std::find_if(children.begin(), children.end(), [&](const ChildWindow& child) {
        return child.className == className && child.text == text;
    });
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

bool HoldsText(const TopLevelWindow& window, const std::string& className, const std::string& part)
{
    return std::any_of(window.children.begin(), window.children.end(), [&](const ChildWindow& child) {
        return child.className == className && child.text.find(part) != std::string::npos;
    });
}

bool ShowsText(const TopLevelWindow& window, const std::string& className, const std::string& text)
{
    const int index = IndexOf(window, className, text);
    return index >= 0 && window.children[static_cast<size_t>(index)].visible;
}

// The screenshot's window for screen readers: a static text named for the
// game, visible, no tab stop, the last child, and the only window named for
// a game.
void ExpectScreenshotNamed(const TopLevelWindow& window, const std::string& title)
{
    const std::string listing = Listing(window);
    const int shot = IndexOf(window, "Static", title);
    ASSERT_GE(shot, 0) << "no window named " << title << "\n" << listing;
    const ChildWindow& child = window.children[static_cast<size_t>(shot)];
    EXPECT_TRUE(child.visible) << listing;
    EXPECT_FALSE(child.tabStop) << listing;
    EXPECT_EQ(static_cast<size_t>(shot), window.children.size() - 1) << listing;
    for (const auto& game : kGames) {
        if (game.title != title) {
            EXPECT_LT(IndexOf(window, "Static", game.title), 0) << game.title << "\n" << listing;
        }
    }
}

class E2eScreenReaderWindows : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (!MenuProgram::Get().UnderWine())
            FAIL() << "these tests read the Windows program's windows; they run under Wine";
        collection::Write(folder);
        folder.Write(QStringLiteral("menudata/gamelistdb.ini"), collection::CatalogueWithOwnDetails());
    }

    // The first visible top-level window that matches, once there is one.
    std::optional<TopLevelWindow> WaitForWindow(const std::function<bool(const TopLevelWindow&)>& matches,
                                                const std::function<bool(const TopLevelWindow&)>& ready = {})
    {
        std::optional<TopLevelWindow> found;
        PollUntil(
            [&] {
                for (const TopLevelWindow& window : ListWindowsUnderWine(session))
                    if (matches(window)) {
                        found = window;
                        return !ready || ready(window);
                    }
                return false;
            },
            15000, 200);
        return found;
    }

    std::optional<TopLevelWindow> Menu(const std::function<bool(const TopLevelWindow&)>& ready = {})
    {
        return WaitForWindow([](const TopLevelWindow& w) { return w.title == collection::kTitle; }, ready);
    }

    // Whether the focus is on the child of the class whose text holds part.
    static std::function<bool(const TopLevelWindow&)> Focused(const std::string& className, const std::string& part)
    {
        return [=](const TopLevelWindow& window) {
            return std::any_of(window.children.begin(), window.children.end(), [&](const ChildWindow& child) {
                return child.focused && child.className == className && child.text.find(part) != std::string::npos;
            });
        };
    }
};

TEST_F(E2eScreenReaderWindows, EveryTextIsASystemControlTheListIsNamedByItsHeadingAndTabGoesRound)
{
    StartMenu();
    const auto shown = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(shown);
    const auto menuWindow = Menu(Focused("ListBox", ""));
    ASSERT_TRUE(menuWindow) << "no window titled " << collection::kTitle << " listed";
    const TopLevelWindow& window = *menuWindow;
    const std::string listing = Listing(window);

    // The list: its items, and its heading the static text just before it,
    // by which the system's accessibility interface names it.
    const int list = IndexOf(window, "ListBox", "");
    ASSERT_GT(list, 0) << listing;
    const ChildWindow& listBox = window.children[static_cast<size_t>(list)];
    EXPECT_EQ(listBox.items, (std::vector<std::string>{kGames[0].title, kGames[1].title, kGames[2].title}));
    const ChildWindow& heading = window.children[static_cast<size_t>(list - 1)];
    EXPECT_EQ(heading.className, "Static") << listing;
    EXPECT_EQ(heading.text, "Game List") << listing;
    EXPECT_TRUE(heading.visible) << listing;
    EXPECT_TRUE(listBox.focused) << "the revealed menu's focus is not on the list\n" << listing;

    // Every other text: the detail labels, each before its value, the
    // buttons, the description.
    for (const char* label : {"Space Required:", "Desc:"})
        EXPECT_TRUE(ShowsText(window, "Static", label)) << label << "\n" << listing;
    const int sizeLabel = IndexOf(window, "Static", "Space Required:");
    const int typeLabel = IndexOf(window, "Static", "Desc:");
    ASSERT_GE(sizeLabel, 0);
    ASSERT_GE(typeLabel, 0);
    EXPECT_EQ(window.children[static_cast<size_t>(sizeLabel + 1)].className, "Static") << listing;
    EXPECT_EQ(window.children[static_cast<size_t>(typeLabel + 1)].className, "Static") << listing;
    const std::vector<std::string> buttons = {"Exit", "Install DirectX", "Install Game", "Help", "About"};
    for (const std::string& caption : buttons)
        EXPECT_TRUE(ShowsText(window, "Button", caption)) << caption << "\n" << listing;
    EXPECT_TRUE(HoldsText(window, "Edit", "Pick a game from the list.")) << listing;
    const auto description = std::find_if(window.children.begin(), window.children.end(),
                                           [](const ChildWindow& child) { return child.className == "Edit"; });
    ASSERT_NE(description, window.children.end()) << listing;
    // No game picked yet: the screenshot shows the placeholder and is named
    // for no game.
    for (const auto& game : kGames)
        EXPECT_LT(IndexOf(window, "Static", game.title), 0) << game.title << "\n" << listing;

    // The tab stops in the stacking order are the tab order: the
    // description, the list, the five buttons.
    std::vector<std::string> tabStops;
    for (const ChildWindow& child : window.children)
        if (child.visible && child.tabStop)
            tabStops.push_back(child.className + " " + child.text);
    std::vector<std::string> expectedStops = {"Edit " + description->text, "ListBox "};
    for (const std::string& caption : buttons)
        expectedStops.push_back("Button " + caption);
    EXPECT_EQ(tabStops, expectedStops);

    // A title picked with the keyboard: its values are read with their labels.
    ASSERT_TRUE(session.Activate(*shown));
    ASSERT_TRUE(session.Key(QStringLiteral("Down")));
    const auto picked = Menu([](const TopLevelWindow& w) { return IndexOf(w, "Static", "2.5M") >= 0; });
    ASSERT_TRUE(picked);
    const std::string pickedListing = Listing(*picked);
    EXPECT_EQ(IndexOf(*picked, "Static", "2.5M"), IndexOf(*picked, "Static", "Space Required:") + 1) << pickedListing;
    EXPECT_EQ(IndexOf(*picked, "Static", "Arcade"), IndexOf(*picked, "Static", "Desc:") + 1) << pickedListing;
    const int pickedList = IndexOf(*picked, "ListBox", "");
    ASSERT_GE(pickedList, 0);
    EXPECT_EQ(picked->children[static_cast<size_t>(pickedList)].selected, 1) << pickedListing;
    // The screenshot: a window named for the game, last, where it names no
    // control; the heading still names the list.
    ExpectScreenshotNamed(*picked, kGames[1].title);
    EXPECT_EQ(picked->children[static_cast<size_t>(pickedList - 1)].text, "Game List") << pickedListing;

    // Tab goes from the list through the buttons and the description back
    // to the list; each button shows that it has the focus.
    const QImage listFocused = session.Screenshot(*shown);
    const QRect buttonAreas[] = {layout::kExit, layout::kInstallDirectX, layout::kInstallGame, layout::kHelp,
                                 layout::kAbout};
    struct Stop {
        std::string className, text;
        std::optional<QRect> area;
    };
    std::vector<Stop> round;
    for (size_t i = 0; i < buttons.size(); ++i)
        round.push_back({"Button", buttons[i], buttonAreas[i]});
    round.push_back({"Edit", "All about Blue Harbour.", std::nullopt});
    round.push_back({"ListBox", "", std::nullopt});
    for (const Stop& stop : round) {
        ASSERT_TRUE(session.Key(QStringLiteral("Tab")));
        const auto reached = Menu(Focused(stop.className, stop.text));
        ASSERT_TRUE(reached && Focused(stop.className, stop.text)(*reached))
            << "Tab should reach " << stop.className << " \"" << stop.text << "\"\n"
            << (reached ? Listing(*reached) : std::string());
        if (stop.area) {
            const QRect area = *stop.area;
            const QImage shot = session.WaitForScreenshot(
                *shown, [&](const QImage& image) { return image.copy(area) != listFocused.copy(area); }, 3000);
            EXPECT_NE(shot.copy(area), listFocused.copy(area)) << stop.text << " shows no focus";
        }
    }

    // The next title: the screenshot's name follows the selection.
    ASSERT_TRUE(session.Key(QStringLiteral("Down")));
    const auto next = Menu([](const TopLevelWindow& w) { return IndexOf(w, "Static", "3.5M") >= 0; });
    ASSERT_TRUE(next);
    ExpectScreenshotNamed(*next, kGames[2].title);
}

TEST_F(E2eScreenReaderWindows, TheBoxesTextsAreReadInThem)
{
    StartMenu();
    const auto shown = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(session.Activate(*shown));

    // About: its text in the box, the focus on OK, which closes it.
    ASSERT_TRUE(session.Click(*shown, layout::kAbout.center()));
    const auto about =
        WaitForWindow([](const TopLevelWindow& w) { return HoldsText(w, "Edit", "A test collection."); });
    ASSERT_TRUE(about) << "no box shows the about text";
    EXPECT_TRUE(ShowsText(*about, "Button", "OK")) << Listing(*about);
    ASSERT_TRUE(Focused("Button", "OK")(*about)) << Listing(*about);
    ASSERT_TRUE(session.Key(QStringLiteral("space")));
    ASSERT_TRUE(PollUntil(
        [&] {
            const auto windows = ListWindowsUnderWine(session);
            return std::none_of(windows.begin(), windows.end(),
                                [&](const TopLevelWindow& w) { return w.title == about->title; });
        },
        10000, 200))
        << "the about box did not close";

    // Exit: the question in the box, the focus on Yes, which ends the menu.
    ASSERT_TRUE(session.Click(*shown, layout::kExit.center()));
    const auto box = WaitForWindow(
        [](const TopLevelWindow& w) { return IndexOf(w, "Static", "Leave the menu?") >= 0; },
        [](const TopLevelWindow& w) { return IndexOf(w, "Button", "Yes") >= 0; });
    ASSERT_TRUE(box) << "no box shows the question";
    const std::string listing = Listing(*box);
    EXPECT_TRUE(ShowsText(*box, "Static", "Leave the menu?")) << listing;
    EXPECT_TRUE(ShowsText(*box, "Button", "No")) << listing;
    ASSERT_TRUE(Focused("Button", "Yes")(*box)) << listing;
    ASSERT_TRUE(session.Key(QStringLiteral("Return")));
    EXPECT_EQ(menu->WaitForExit(), 0);
}

} // namespace
