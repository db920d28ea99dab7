// The about box and the help text, as a user meets them.
#include "collection.h"
#include "menufixture.h"
#include "pixels.h"

#include <QRegularExpression>

using namespace e2e;

namespace {

const QString kErrorBoxTitle = QStringLiteral("gamemenu");

// What a window lets the window manager offer in its frame, from its
// _MOTIF_WM_HINTS, the property the menu (and Wine) set from the window's
// border style and icons. Window managers that follow them (xfwm4, Mutter,
// KWin) draw no button the hints leave out; openbox draws its own title
// buttons whatever they say, so the hints are what shows the window's own
// kind. A field the hints leave out lets the window manager offer
// everything of its kind. The close button belongs to the system menu (as
// on Windows); Wine lets the window manager offer closing whatever the
// styles, and the window then decides.
struct FrameOffer {
    bool bothFieldsGiven = false;
    bool systemMenu = true;
    bool minimise = true;
    bool maximise = true;
    bool resize = true;
};

std::optional<FrameOffer> FrameOffered(const XSession& session, WindowId window)
{
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x2a, 0x0, 0x0": which
    // fields are given, the functions, the decorations.
    const ToolResult result = session.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                                    QStringLiteral("_MOTIF_WM_HINTS")});
    static const QRegularExpression values(QStringLiteral("= *(0x[0-9a-f]+), *(0x[0-9a-f]+), *(0x[0-9a-f]+)"));
    const auto match = values.match(QString::fromLatin1(result.output));
    if (result.exitCode != 0 || !match.hasMatch())
        return std::nullopt;
    const unsigned given = match.captured(1).toUInt(nullptr, 16);
    unsigned functions = match.captured(2).toUInt(nullptr, 16);
    unsigned decorations = match.captured(3).toUInt(nullptr, 16);
    // Bit 0 of a field ("all") offers everything but what the field lists.
    if (functions & 0x1)
        functions = ~functions;
    if (decorations & 0x1)
        decorations = ~decorations;
    FrameOffer offer;
    offer.bothFieldsGiven = (given & 0x3) == 0x3;
    if (given & 0x1) {
        offer.resize = functions & 0x02;
        offer.minimise = functions & 0x08;
        offer.maximise = functions & 0x10;
        offer.systemMenu = functions & 0x20; // close
    }
    if (given & 0x2) {
        offer.systemMenu = decorations & 0x10;
        offer.minimise = offer.minimise && (decorations & 0x20);
        offer.maximise = offer.maximise && (decorations & 0x40);
    }
    return offer;
}

class E2eDialogs : public CollectionMenuFixture {
protected:
    // Whether the window is still shown after the menu had time to act on
    // what was typed.
    bool StaysShown(WindowId window) { return !menu->WaitForWindowGone(window, 1500); }
};

TEST_F(E2eDialogs, AboutBoxHasNoTitleButtonsAndOnlyOkClosesIt)
{
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    const auto mainOffer = FrameOffered(session, *window);
    ASSERT_TRUE(mainOffer) << "cannot read the menu window's _MOTIF_WM_HINTS";
    EXPECT_TRUE(mainOffer->systemMenu && mainOffer->minimise && mainOffer->maximise)
        << "the menu window offers its system menu, minimise and maximise";

    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(session.Click(*window, layout::kAbout.center()));
    const auto box = menu->WaitForNewWindow({*window});
    ASSERT_TRUE(box) << "no about box; the menu logged:\n" << menu->Log().toStdString();
    EXPECT_TRUE(menu->WaitForLog(QStringLiteral("modal box shown")));
    // Sized by its client area, whatever the frame and caption around it.
    const QImage shot =
        session.WaitForScreenshot(*box, [](const QImage& s) { return ShowsButtonWhole(s, layout::kAboutOk); });
    EXPECT_EQ(shot.size(), QSize(375, 279));
    EXPECT_TRUE(ShowsButtonWhole(shot, layout::kAboutOk));
    const auto offer = FrameOffered(session, *box);
    ASSERT_TRUE(offer) << "cannot read the about box's _MOTIF_WM_HINTS";
    EXPECT_TRUE(offer->bothFieldsGiven) << "the hints leave the functions or the decorations to the window manager";
    EXPECT_FALSE(offer->systemMenu) << "system menu";
    EXPECT_FALSE(offer->resize) << "resizing";
    EXPECT_FALSE(offer->minimise) << "minimise button";
    EXPECT_FALSE(offer->maximise) << "maximise button";

    // Neither Esc nor closing it through its frame closes it.
    ASSERT_TRUE(session.Activate(*box));
    ASSERT_TRUE(session.Key(QStringLiteral("Escape")));
    EXPECT_TRUE(StaysShown(*box)) << "Esc closed the about box";
    ASSERT_TRUE(session.Activate(*box));
    ASSERT_TRUE(session.Key(QStringLiteral("alt+F4")));
    EXPECT_TRUE(StaysShown(*box)) << "Alt+F4 closed the about box";
    EXPECT_EQ(menu->CountInLog(QStringLiteral("modal box closed")), 0);
    EXPECT_TRUE(menu->Running());

    ASSERT_TRUE(session.Activate(*box));
    ASSERT_TRUE(session.Click(*box, layout::kAboutOk.center()));
    EXPECT_TRUE(menu->WaitForLog(QStringLiteral("modal box closed"))) << menu->Log().toStdString();
    EXPECT_TRUE(menu->WaitForWindowGone(*box)) << "OK did not close the about box";
    EXPECT_TRUE(menu->WindowShown(*window));
    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

TEST_F(E2eDialogs, HelpReadsTheHelpTextAnewEachTime)
{
    // The help text at start has two lines: the band of lines 4 to 8 stays black.
    const QRect laterLines(layout::kDescription.left(), layout::kDescription.top() + 3 * 13, 300, 5 * 13);
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    EXPECT_EQ(Share(session.Screenshot(*window), laterLines, IsLimeText), 0.0);

    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(session.Click(*window, layout::ListRow(1).center()));
    WaitForColour(*window, layout::kScreenshotPanel, collection::kGames[1].colour);

    // A longer help text written meanwhile shows at the next click on Help.
    QByteArray help;
    for (int line = 1; line <= 8; ++line)
        help += "Line " + QByteArray::number(line) + " of the new help text.\r\n";
    folder.Write(QStringLiteral("menudata/menuhelp.txt"), help);
    ASSERT_TRUE(session.Click(*window, layout::kHelp.center()));
    const QImage longer = session.WaitForScreenshot(
        *window, [&](const QImage& shot) { return Share(shot, laterLines, IsLimeText) > 0.02; });
    EXPECT_GT(Share(longer, laterLines, IsLimeText), 0.02) << "Help did not show the new text";

    // Once the file is gone, Help shows the error, once.
    folder.Remove(QStringLiteral("menudata/menuhelp.txt"));
    ASSERT_TRUE(session.Click(*window, layout::kHelp.center()));
    const auto box = menu->WaitForWindow(kErrorBoxTitle);
    ASSERT_TRUE(box) << "no error box; the menu logged:\n" << menu->Log().toStdString();
    EXPECT_EQ(menu->CountInLog(QStringLiteral("error shown")), 1) << menu->Log().toStdString();
    EXPECT_TRUE(menu->Log().contains(QStringLiteral("./menudata/menuhelp.txt"))) << menu->Log().toStdString();
    ASSERT_TRUE(session.Activate(*box));
    ASSERT_TRUE(session.Key(QStringLiteral("Return")));
    EXPECT_TRUE(menu->WaitForWindowGone(*box)) << "Return did not dismiss the error box";
    EXPECT_TRUE(menu->Running());
    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

} // namespace
