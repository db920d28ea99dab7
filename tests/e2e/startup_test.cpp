// Start-up as a user sees it: the splash logo, the reveal of the menu, and a
// start in a folder without a collection.
#include "collection.h"
#include "menufixture.h"
#include "program.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

using namespace e2e;

namespace {

// The strips at the client area's right and bottom edges that the splash
// logo leaves uncovered today (see SplashLogoCoversTheWholeClientArea).
constexpr int kLogoShortfall = 3;

class E2eStartup : public MenuFixture {
protected:
    // The last screenshot of the menu window taken during the splash, once
    // the logo covers the client area but for margin pixels at its right and
    // bottom edges, or when the splash ends; null when none was taken.
    QImage SplashShot(WindowId window, int margin)
    {
        QImage last;
        PollUntil(
            [&] {
                const QImage shot = session.Screenshot(window);
                // The log line comes before the reveal is painted: without
                // it, the shot was taken during the splash.
                if (menu->Log().contains(QStringLiteral("menu revealed")))
                    return true;
                if (shot.isNull())
                    return false;
                last = shot;
                return ShareOfColour(shot, LogoArea(shot, margin), collection::kLogoColour) == 1.0;
            },
            15000, 100);
        return last;
    }

    static QRect LogoArea(const QImage& shot, int margin) { return shot.rect().adjusted(0, 0, -margin, -margin); }
};

TEST_F(E2eStartup, SplashLogoThenTheRevealedListThenAltF4EndsWithZero)
{
    collection::Write(folder);
    StartMenu();
    const auto window = menu->WaitForWindow(QString::fromLatin1(collection::kTitle));
    ASSERT_TRUE(window) << "no menu window; it logged:\n" << menu->Log().toStdString();

    // The window is sized by its client area, whatever the frame around it
    // (under Wine the window manager's frame replaces Windows' own).
    const auto client = session.ClientSize(*window);
    ASSERT_TRUE(client);
    EXPECT_EQ(*client, QSize(635, 457));

    const QImage splash = SplashShot(*window, kLogoShortfall);
    ASSERT_FALSE(splash.isNull()) << "no screenshot during the splash";
    EXPECT_EQ(splash.size(), *client);
    EXPECT_DOUBLE_EQ(ShareOfColour(splash, LogoArea(splash, kLogoShortfall), collection::kLogoColour), 1.0)
        << "only the logo shows during the splash";

    const auto revealed = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(revealed);
    EXPECT_EQ(*revealed, *window);
    const QImage menuShot = session.Screenshot(*window);
    EXPECT_DOUBLE_EQ(ShareOfColour(menuShot, menuShot.rect(), collection::kLogoColour), 0.0) << "the logo is gone";
    EXPECT_GT(ShareOfColour(menuShot, menuShot.rect(), collection::kBannerColour), 0.0) << "the banner shows";

    // Three titles, the first one highlighted, lime text on black for the others.
    EXPECT_LT(Share(menuShot, layout::ListRow(0), IsBlack), 0.5) << "the first title is highlighted";
    for (int row : {1, 2}) {
        EXPECT_GT(Share(menuShot, layout::ListRow(row), IsLimeText), 0.02) << "row " << row;
        EXPECT_GT(Share(menuShot, layout::ListRow(row), IsBlack), 0.5) << "row " << row;
    }
    const QRect belowTitles(layout::kList.left(), layout::ListRow(3).top(), layout::kList.width(),
                            layout::kList.bottom() - layout::ListRow(3).top() + 1);
    EXPECT_DOUBLE_EQ(Share(menuShot, belowTitles, IsBlack), 1.0) << "the list holds the three titles only";

    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

TEST_F(E2eStartup, SplashLogoCoversTheWholeClientArea)
{
    collection::Write(folder);
    StartMenu();
    const auto window = menu->WaitForWindow(QString::fromLatin1(collection::kTitle));
    ASSERT_TRUE(window) << "no menu window; it logged:\n" << menu->Log().toStdString();
    const QImage splash = SplashShot(*window, 0);
    ASSERT_FALSE(splash.isNull()) << "no screenshot during the splash";
    EXPECT_DOUBLE_EQ(ShareOfColour(splash, splash.rect(), collection::kLogoColour), 1.0);
    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

// The backdrop reaches the client area's right and bottom edges under the
// window manager's frame, at the start-up size and at the largest size the
// window can be given.
TEST_F(E2eStartup, BackdropReachesTheClientAreasEdgesAtStartAndLargestSize)
{
    collection::Write(folder);
    StartMenu();
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window) << menu->Log().toStdString();
    const auto frame = session.FrameExtents(*window);
    const auto startClient = session.ClientSize(*window);
    ASSERT_TRUE(frame && startClient);

    // The backdrop is dark everywhere; the window's own background is a light grey.
    auto backdrop = [](QRgb pixel) { return qRed(pixel) < 0x30 && qGreen(pixel) < 0x40 && qBlue(pixel) < 0x60; };
    auto edgesShare = [&](const QImage& shot) {
        const QRect right(shot.width() - 1, 0, 1, shot.height());
        const QRect bottom(0, shot.height() - 1, shot.width(), 1);
        return std::min(Share(shot, right, backdrop), Share(shot, bottom, backdrop));
    };
    // The outer sizes the program starts with (as it logs it) and allows at
    // most. Under Wine they count Windows' frame, which the window manager's
    // replaces: X shows Windows' client area, which grows by as much as the
    // outer size does.
    const bool underWine = MenuProgram::Get().UnderWine();
    const QRegularExpressionMatch logged =
        QRegularExpression(QStringLiteral("window (\\d+) x (\\d+)")).match(menu->Log());
    ASSERT_TRUE(logged.hasMatch()) << menu->Log().toStdString();
    const QSize startOuter(logged.captured(1).toInt(), logged.captured(2).toInt());
    EXPECT_EQ(*startClient, QSize(635, 457));
    for (const QSize outer : {startOuter, QSize(660, 500)}) {
        const QSize expectedClient = *startClient + (outer - startOuter);
        if (outer != startOuter) {
            // Asked for more than it may take, the window manager gives the
            // window its largest size. Wine tells the window manager no
            // largest size: there the largest size itself is asked for.
            const QSize asked = underWine ? expectedClient : QSize(2000, 2000);
            session.Run(QStringLiteral("xdotool"),
                        {QStringLiteral("windowsize"), QString::number(*window), QString::number(asked.width()),
                         QString::number(asked.height())});
            PollUntil([&] { return session.ClientSize(*window) == expectedClient; }, 5000, 100);
        }
        const auto client = session.ClientSize(*window);
        ASSERT_TRUE(client);
        EXPECT_EQ(*client, expectedClient);
        if (!underWine) {
            EXPECT_EQ(client->grownBy(*frame), outer) << "outer size with the window manager's frame";
        }
        const QImage shot = session.WaitForScreenshot(
            *window, [&](const QImage& s) { return s.size() == *client && edgesShare(s) == 1.0; });
        EXPECT_EQ(shot.size(), *client);
        EXPECT_DOUBLE_EQ(edgesShare(shot), 1.0) << "grey beside the backdrop at " << client->width() << "x"
                                                << client->height();
    }
    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

// Whatever the frame around it, the window shows its whole designed client
// area: every button to its right and bottom edges, and the screenshot's
// panel, lie inside it.
TEST_F(E2eStartup, EveryControlShowsWholeInTheClientArea)
{
    collection::Write(folder);
    StartMenu();
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window) << menu->Log().toStdString();
    const QImage shot = session.WaitForScreenshot(*window, [](const QImage& s) { return s.size() == QSize(635, 457); });
    ASSERT_EQ(shot.size(), QSize(635, 457));
    EXPECT_TRUE(shot.rect().contains(layout::kScreenshotPanel));
    EXPECT_TRUE(shot.rect().contains(layout::kList));
    EXPECT_TRUE(shot.rect().contains(layout::kDescription));

    // A button's face is light; the backdrop around it is dark.
    auto face = [](QRgb pixel) { return qRed(pixel) > 0xB0 && qGreen(pixel) > 0xB0 && qBlue(pixel) > 0xB0; };
    for (const QRect& button :
         {layout::kInstallGame, layout::kInstallDirectX, layout::kHelp, layout::kExit, layout::kAbout}) {
        SCOPED_TRACE(QStringLiteral("button at %1,%2").arg(button.x()).arg(button.y()).toStdString());
        ASSERT_TRUE(shot.rect().contains(button));
        // Its face up to its edges, inside the frame that the system draws.
        const QRect inner = button.adjusted(3, 3, -3, -3);
        EXPECT_GT(Share(shot, QRect(inner.right() - 2, inner.top(), 3, inner.height()), face), 0.9);
        EXPECT_GT(Share(shot, QRect(inner.left(), inner.bottom() - 2, inner.width(), 3), face), 0.9);
    }
    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

TEST_F(E2eStartup, WithoutDataFolderTheErrorsShowInBoxesAndTheMenuStillRuns)
{
    StartMenu(); // in an empty folder

    // Each start-up error shows in a box of its own, before the menu window;
    // Return dismisses it. An error is logged before its box shows, so a new
    // window that comes with no new error logged is the menu.
    std::set<WindowId> boxes;
    std::optional<WindowId> window;
    while (!window) {
        const auto shown = menu->WaitForNewWindow(boxes);
        ASSERT_TRUE(shown) << "neither an error box nor the menu; it logged:\n" << menu->Log().toStdString();
        if (menu->CountInLog(QStringLiteral("error shown")) <= static_cast<int>(boxes.size())) {
            window = shown;
            break;
        }
        ASSERT_LT(boxes.size(), 5u) << "error boxes keep coming";
        boxes.insert(*shown);
        ASSERT_TRUE(session.Activate(*shown));
        ASSERT_TRUE(session.Key(QStringLiteral("Return")));
        ASSERT_TRUE(menu->WaitForWindowGone(*shown)) << "Return did not dismiss the error box";
    }
    EXPECT_FALSE(boxes.empty()) << "no error box came before the menu";
    const QString log = menu->Log();
    EXPECT_TRUE(log.contains(QStringLiteral("./menudata/menuhelp.txt"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("./menudata/menuabout.txt"))) << log.toStdString();

    // The help text failed before the window was sized: it keeps its layout's size.
    EXPECT_EQ(session.ClientSize(*window), QSize(635, 457));
    ASSERT_TRUE(menu->WaitForLog(QStringLiteral("menu revealed"))) << menu->Log().toStdString();
    EXPECT_TRUE(menu->Running());
    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

} // namespace
