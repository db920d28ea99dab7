// What a screen reader reads of the menu: the real program on a private
// session bus with the accessibility bus, read through AT-SPI's client
// library while the keyboard drives it.
#include "accessibilitybus.h"
#include "atspiclient.h"
#include "collection.h"
#include "menufixture.h"
#include "program.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace e2e;
using atspi::Object;
using collection::kGames;

namespace {

std::vector<Object> WithRole(const std::vector<Object>& objects, const std::string& role)
{
    std::vector<Object> found;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(found),
                 [&](const Object& object) { return object.Role() == role; });
    return found;
}

Object Named(const std::vector<Object>& objects, const std::string& role, const std::string& name)
{
    for (const Object& object : WithRole(objects, role))
        if (object.Name() == name)
            return object;
    return {};
}

std::string Listing(const std::vector<Object>& objects)
{
    std::string text;
    for (const Object& object : objects)
        text += "  " + object.Role() + " \"" + object.Name() + "\"\n";
    return text;
}

class E2eAccessibility : public MenuFixture {
protected:
    // One set of buses for the test program: the client library connects once.
    static void SetUpTestSuite()
    {
        try {
            bus = std::make_unique<AccessibilityBus>();
            if (!atspi::Connect(bus->Address().toStdString()))
                unavailable = "the AT-SPI client library (libatspi) cannot start";
        } catch (const std::runtime_error& error) {
            unavailable = error.what();
        }
    }
    static void TearDownTestSuite()
    {
        if (bus && unavailable.empty())
            atspi::Disconnect();
        bus.reset();
    }

    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (!unavailable.empty())
            FAIL() << "no accessibility bus: " << unavailable;
        if (MenuProgram::Get().UnderWine())
            FAIL() << "the AT-SPI tests are for the Linux program";
        collection::Write(folder);
        folder.Write(QStringLiteral("menudata/gamelistdb.ini"), collection::CatalogueWithOwnDetails());
    }

    void StartMenuWithScreenReader()
    {
        menu = std::make_unique<MenuRun>(session, folder.Path(), bus->ProgramEnvironment());
    }

    // The menu's application on the bus, once it is there.
    Object MenuApplication()
    {
        Object found;
        PollUntil(
            [&] {
                for (const Object& application : atspi::Applications())
                    if (application.ProcessId() == menu->Pid())
                        found = application;
                return static_cast<bool>(found);
            },
            15000, 200);
        return found;
    }

    // The application's top-level window of the role, once it is there.
    Object Window(const Object& application, const std::string& role)
    {
        Object found;
        PollUntil(
            [&] {
                const auto windows = WithRole(application.Children(), role);
                found = windows.empty() ? Object() : windows.front();
                return static_cast<bool>(found);
            },
            10000, 200);
        return found;
    }

    // Waits until the object has the focus as a screen reader sees it.
    bool WaitForFocus(const Object& object) { return PollUntil([&] { return object.Has("focused"); }, 5000, 100); }

    static std::unique_ptr<AccessibilityBus> bus;
    static std::string unavailable;
};

std::unique_ptr<AccessibilityBus> E2eAccessibility::bus;
std::string E2eAccessibility::unavailable;

TEST_F(E2eAccessibility, ReadsTheMenuTabsThroughItSelectsByKeyboardAndReadsTheExitBox)
{
    StartMenuWithScreenReader();
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    const Object application = MenuApplication();
    ASSERT_TRUE(application) << "the menu never showed itself on the accessibility bus";
    EXPECT_EQ(application.Name(), collection::kTitle) << "the application is named by the window's title";

    const Object frame = Window(application, "frame");
    ASSERT_TRUE(frame) << "no window; the application holds:\n" << Listing(application.Children());
    EXPECT_EQ(frame.Name(), collection::kTitle);
    const std::vector<Object> controls = frame.Children();
    const std::string listing = Listing(controls);

    // The list, named by its heading and described by its hint; the heading
    // is its label.
    const Object list = Named(controls, "list", "Game List");
    ASSERT_TRUE(list) << "no list named by its heading among:\n" << listing;
    EXPECT_EQ(list.Description(), "Pick a game.");
    std::vector<std::string> titles;
    for (const Object& item : list.Children())
        titles.push_back(item.Name());
    EXPECT_EQ(titles, (std::vector<std::string>{kGames[0].title, kGames[1].title, kGames[2].title}));
    const Object heading = Named(controls, "label", "Game List");
    ASSERT_TRUE(heading) << listing;
    EXPECT_EQ(heading.Related("label for"), std::vector<Object>{list}) << "the heading is the list's label";

    // Every button by its caption, described by its hint; the description
    // by its hint, holding the help text; the detail labels.
    const struct {
        const char* caption;
        const char* hint;
    } buttons[] = {{"Exit", "Leave the menu."},
                   {"Install DirectX", "Install DirectX."},
                   {"Install Game", "Install the game."},
                   {"Help", "Show the help."},
                   {"About", "Who made this."}};
    std::vector<Object> tabStops{list};
    for (const auto& button : buttons) {
        const Object found = Named(controls, "push button", button.caption);
        ASSERT_TRUE(found) << button.caption << " among:\n" << listing;
        EXPECT_EQ(found.Description(), button.hint) << button.caption;
        tabStops.push_back(found);
    }
    const std::vector<Object> texts = WithRole(controls, "text");
    ASSERT_EQ(texts.size(), 1u) << listing;
    const Object description = texts.front();
    EXPECT_EQ(description.Description(), "What the game is.");
    EXPECT_NE(description.Text().find("Pick a game from the list."), std::string::npos) << description.Text();
    tabStops.push_back(description);
    for (const char* label : {"Space Required:", "Desc:"})
        EXPECT_TRUE(Named(controls, "label", label)) << label << " among:\n" << listing;

    // The screenshot is the one picture: backdrop, banner and logo are
    // decoration, left out; nothing is a nameless filler.
    const std::vector<Object> images = WithRole(controls, "image");
    ASSERT_EQ(images.size(), 1u) << listing;
    const Object screenshot = images.front();
    for (const char* filler : {"filler", "panel", "unknown", "redundant object"})
        EXPECT_TRUE(WithRole(controls, filler).empty()) << filler << " among:\n" << listing;

    // Tab goes through every control in order and back to the list; each
    // shows that it has the focus.
    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(WaitForFocus(list)) << "the revealed menu's focus is not on the list";
    const QImage listFocused = session.Screenshot(*window);
    const QRect focusAreas[] = {layout::kExit, layout::kInstallDirectX, layout::kInstallGame, layout::kHelp,
                                layout::kAbout, layout::kDescription};
    for (size_t stop = 1; stop <= tabStops.size(); ++stop) {
        const Object& expected = tabStops[stop % tabStops.size()];
        ASSERT_TRUE(session.Key(QStringLiteral("Tab")));
        ASSERT_TRUE(WaitForFocus(expected)) << "Tab number " << stop << " should reach " << expected.Role() << " \""
                                            << expected.Name() << "\"";
        if (stop <= std::size(focusAreas)) {
            const QRect area = focusAreas[stop - 1];
            const QImage shot = session.WaitForScreenshot(
                *window, [&](const QImage& image) { return image.copy(area) != listFocused.copy(area); }, 3000);
            EXPECT_NE(shot.copy(area), listFocused.copy(area)) << expected.Name() << " shows no focus";
            if (stop == 1) {
                EXPECT_NE(shot.copy(layout::kList), listFocused.copy(layout::kList)) << "the list shows no focus";
            }
        }
    }

    // A title picked with the keyboard: its details, and the screenshot
    // named for it.
    ASSERT_TRUE(session.Key(QStringLiteral("Down")));
    ASSERT_TRUE(PollUntil([&] { return screenshot.Name() == kGames[1].title; }, 10000, 100))
        << "the screenshot is named \"" << screenshot.Name() << "\"";
    const std::vector<Object> shown = frame.Children();
    EXPECT_TRUE(Named(shown, "label", "2.5M")) << Listing(shown);
    EXPECT_TRUE(Named(shown, "label", "Arcade")) << Listing(shown);
    EXPECT_NE(description.Text().find("All about Blue Harbour."), std::string::npos) << description.Text();
    EXPECT_TRUE(list.Children().at(1).Has("selected"));

    // Exit, from the keyboard: a dialog whose question is read in it.
    ASSERT_TRUE(session.Key(QStringLiteral("Tab")));
    ASSERT_TRUE(WaitForFocus(tabStops[1]));
    ASSERT_TRUE(session.Key(QStringLiteral("Return")));
    const Object dialog = Window(application, "dialog");
    ASSERT_TRUE(dialog) << "the exit box is no dialog; the application holds:\n" << Listing(application.Children());
    const std::vector<Object> inBox = dialog.Children();
    EXPECT_TRUE(Named(inBox, "label", "Leave the menu?")) << Listing(inBox);
    const Object yes = Named(inBox, "push button", "Yes");
    ASSERT_TRUE(yes) << Listing(inBox);
    EXPECT_TRUE(Named(inBox, "push button", "No")) << Listing(inBox);
    ASSERT_TRUE(WaitForFocus(yes));
    ASSERT_TRUE(session.Key(QStringLiteral("Return")));
    EXPECT_EQ(menu->WaitForExit(), 0);
}

TEST_F(E2eAccessibility, WithoutATitleTheProgramNamesTheApplicationAndMarksLeaveTheNames)
{
    QByteArray texts = folder.Read(QStringLiteral("menudata/menu.ini"));
    texts.replace("title=E2E Menu\n", "title=\n");
    texts.replace("game_list=Game List\n", "game_list=Game &List && More\n");
    folder.Write(QStringLiteral("menudata/menu.ini"), texts);
    StartMenuWithScreenReader();

    const Object application = MenuApplication();
    ASSERT_TRUE(application) << "the menu never showed itself on the accessibility bus";
    EXPECT_EQ(application.Name(), "gamemenu");
    const Object frame = Window(application, "frame");
    ASSERT_TRUE(frame) << "no window; the application holds:\n" << Listing(application.Children());
    const std::vector<Object> controls = frame.Children();
    const Object list = Named(controls, "list", "Game List & More");
    ASSERT_TRUE(list) << Listing(controls);
    const Object heading = Named(controls, "label", "Game List & More");
    ASSERT_TRUE(heading) << Listing(controls);
    EXPECT_EQ(heading.Related("label for"), std::vector<Object>{list});
}

} // namespace
