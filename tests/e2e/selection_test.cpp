// Picking games in the list: their screenshots, and starting their installers.
#include "collection.h"
#include "menufixture.h"

#include <QFile>

using namespace e2e;
using collection::kGames;

namespace {

class E2eSelection : public CollectionMenuFixture {
protected:
    bool Installed(const Game& game) const { return QFile::exists(folder.Absolute(collection::InstallMarker(game))); }
};

TEST_F(E2eSelection, ClickingATitleThenDownShowsEachGamesScreenshot)
{
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    const QImage before = session.Screenshot(*window);
    for (const Game& game : kGames)
        EXPECT_LT(ShareOfColour(before, layout::kScreenshotPanel, game.colour), 0.01)
            << game.title << ": no details are loaded before a title is picked";

    // The list is sorted: its second row is the second game, whatever the catalogue's order.
    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(session.Click(*window, layout::ListRow(1).center()));
    const QImage second = WaitForColour(*window, layout::kScreenshotPanel, kGames[1].colour);
    EXPECT_DOUBLE_EQ(ShareOfColour(second, layout::kScreenshotPanel, kGames[1].colour), 1.0) << kGames[1].title;
    EXPECT_LT(Share(second, layout::ListRow(1), IsBlack), 0.5) << "the clicked title is highlighted";

    ASSERT_TRUE(session.Key(QStringLiteral("Down")));
    const QImage third = WaitForColour(*window, layout::kScreenshotPanel, kGames[2].colour);
    EXPECT_DOUBLE_EQ(ShareOfColour(third, layout::kScreenshotPanel, kGames[2].colour), 1.0) << kGames[2].title;
    EXPECT_LT(Share(third, layout::ListRow(2), IsBlack), 0.5) << "the highlight moved down";
    EXPECT_GT(Share(third, layout::ListRow(1), IsBlack), 0.5) << "the highlight moved down";

    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

TEST_F(E2eSelection, InstallGameStartsTheSelectedGamesInstallerAndTheMenuStays)
{
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    ASSERT_TRUE(session.Activate(*window));

    // The first title is highlighted at start, but its details were never
    // loaded: nothing can start yet.
    ASSERT_TRUE(session.Click(*window, layout::kInstallGame.center()));
    ASSERT_TRUE(menu->WaitForLog(QStringLiteral("cannot start"))) << menu->Log().toStdString();
    for (const Game& game : kGames)
        EXPECT_FALSE(Installed(game)) << game.title;

    ASSERT_TRUE(session.Click(*window, layout::ListRow(0).center()));
    const QImage selected = WaitForColour(*window, layout::kScreenshotPanel, kGames[0].colour);
    ASSERT_DOUBLE_EQ(ShareOfColour(selected, layout::kScreenshotPanel, kGames[0].colour), 1.0);
    ASSERT_TRUE(session.Click(*window, layout::kInstallGame.center()));
    ASSERT_TRUE(PollUntil([&] { return Installed(kGames[0]); }, 15000))
        << "the installer left no marker; the menu logged:\n"
        << menu->Log().toStdString();
    // The installer runs in the menu's current folder, not in its own.
    EXPECT_EQ(QString::fromUtf8(folder.Read(collection::InstallMarker(kGames[0]))).trimmed(), FolderPath());
    EXPECT_FALSE(Installed(kGames[1]));
    EXPECT_FALSE(Installed(kGames[2]));

    // The menu stays as it was.
    EXPECT_TRUE(menu->Running());
    EXPECT_TRUE(menu->WindowShown(*window));
    const QImage after = session.Screenshot(*window);
    EXPECT_DOUBLE_EQ(ShareOfColour(after, layout::kScreenshotPanel, kGames[0].colour), 1.0);

    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

} // namespace
