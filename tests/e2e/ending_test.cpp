// The ways the menu ends: Install DirectX, and the exit box's answers.
#include "collection.h"
#include "menufixture.h"
#include "pixels.h"

#include <QFile>

using namespace e2e;

namespace {

const QString kExitBoxTitle = QStringLiteral("Message Box");

// Whether the DirectX installer is there.
class E2eInstallDirectX : public MenuFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(E2eInstallDirectX, StartsTheInstallerIfThereAndEndsWithZero)
{
    const bool present = GetParam();
    collection::Write(folder);
    if (present)
        collection::WriteDirectXInstaller(folder);
    StartMenu();
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(session.Click(*window, layout::kInstallDirectX.center()));

    EXPECT_EQ(menu->WaitForExit(), 0) << menu->Log().toStdString();
    const QString marker = QString::fromLatin1(collection::kDirectXMarker);
    if (present) {
        // The installer lives on after the menu: wait for its marker.
        ASSERT_TRUE(PollUntil([&] { return QFile::exists(folder.Absolute(marker)); }, 15000))
            << "the DirectX installer left no marker; the menu logged:\n"
            << menu->Log().toStdString();
        EXPECT_EQ(QString::fromUtf8(folder.Read(marker)).trimmed(), FolderPath());
    } else {
        EXPECT_TRUE(menu->Log().contains(QStringLiteral("cannot start"))) << menu->Log().toStdString();
        EXPECT_FALSE(QFile::exists(folder.Absolute(marker)));
    }
}

INSTANTIATE_TEST_SUITE_P(DirectX, E2eInstallDirectX, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& param) {
    return std::string(param.param ? "InstallerPresent" : "InstallerMissing");
});

class E2eExitBox : public CollectionMenuFixture {
protected:
    // Clicks Exit on the menu window; the exit box that opens, activated.
    std::optional<WindowId> OpenExitBox(WindowId window)
    {
        if (!session.Activate(window) || !session.Click(window, layout::kExit.center())) {
            ADD_FAILURE() << "cannot click Exit";
            return std::nullopt;
        }
        const auto box = menu->WaitForWindow(kExitBoxTitle);
        if (!box) {
            ADD_FAILURE() << "no exit box; the menu logged:\n" << menu->Log().toStdString();
            return std::nullopt;
        }
        if (!session.Activate(*box)) {
            ADD_FAILURE() << "cannot activate the exit box";
            return std::nullopt;
        }
        return box;
    }

    // Waits until the exit box has closed for the n-th time.
    bool WaitForBoxClosed(int n)
    {
        return PollUntil([&] { return menu->CountInLog(QStringLiteral("modal box closed")) >= n; }, 10000);
    }
};

TEST_F(E2eExitBox, ReturnInTheFreshBoxAnswersYesAndEndsWithZero)
{
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    const auto box = OpenExitBox(*window);
    ASSERT_TRUE(box);
    EXPECT_NE(*box, *window);
    // Sized by its client area, whatever the frame and caption around it
    // (also in the prefix with Windows 10's): both buttons show whole.
    const QImage shot =
        session.WaitForScreenshot(*box, [](const QImage& s) { return ShowsButtonWhole(s, layout::kExitNo); });
    EXPECT_EQ(shot.size(), QSize(224, 94));
    EXPECT_TRUE(ShowsButtonWhole(shot, layout::kExitYes));
    EXPECT_TRUE(ShowsButtonWhole(shot, layout::kExitNo));

    // The focus starts on Yes.
    ASSERT_TRUE(session.Key(QStringLiteral("Return")));
    EXPECT_EQ(menu->WaitForExit(), 0) << menu->Log().toStdString();
}

TEST_F(E2eExitBox, NoOrClosingTheBoxKeepsTheMenuAsItWas)
{
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(session.Click(*window, layout::ListRow(1).center()));
    WaitForColour(*window, layout::kScreenshotPanel, collection::kGames[1].colour);

    const auto box = OpenExitBox(*window);
    ASSERT_TRUE(box);
    ASSERT_TRUE(session.Click(*box, layout::kExitNo.center()));
    ASSERT_TRUE(WaitForBoxClosed(1)) << "No did not close the box";
    EXPECT_TRUE(menu->WaitForWindowGone(*box));
    EXPECT_TRUE(menu->Running());

    const auto again = OpenExitBox(*window);
    ASSERT_TRUE(again);
    ASSERT_TRUE(session.Key(QStringLiteral("alt+F4")));
    ASSERT_TRUE(WaitForBoxClosed(2)) << "Alt+F4 did not close the box";
    EXPECT_TRUE(menu->WaitForWindowGone(*again));
    EXPECT_TRUE(menu->Running());

    // The menu is as it was: its window, the selected game's screenshot.
    EXPECT_TRUE(menu->WindowShown(*window));
    const QImage after = session.Screenshot(*window);
    EXPECT_DOUBLE_EQ(ShareOfColour(after, layout::kScreenshotPanel, collection::kGames[1].colour), 1.0);

    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

} // namespace
