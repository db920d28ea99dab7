// The menu window's layout as built, before its start-up sequence runs.
#include "formmain.h"

#include "firstframe.h"
#include "menufixture.h"
#include "native.h"
#include "qtfonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

class Layout : public MenuFixture {
protected:
    void SetUp() override { form = std::make_unique<TFormMain>(); }
    std::unique_ptr<TFormMain> form;
};

TEST_F(Layout, EveryControlHasItsPlaceSizeAndVisibility)
{
    TFormMain& w = *form;
    struct Row {
        const char* name;
        TControl* control;
        QRect bounds;
        bool visible;
    };
    const std::vector<Row> rows{
        {"ImageBackground", w.ImageBackground, {0, 0, 635, 457}, true},
        {"ImageBanner", w.ImageBanner, {370, 279, 150, 52}, true},
        {"ImageGame", w.ImageGame, {24, 32, 320, 240}, true},
        {"ImageInstall", w.ImageInstall, {536, 144, 86, 37}, false},
        {"ImageDirectx", w.ImageDirectx, {368, 408, 86, 38}, false},
        {"ImageHelp", w.ImageHelp, {480, 408, 58, 37}, false},
        {"ImageExit", w.ImageExit, {560, 408, 58, 37}, false},
        {"ImageAbout", w.ImageAbout, {576, 8, 50, 26}, false},
        {"ImageTarmisLogo", w.ImageTarmisLogo, {624, 440, 637, 480}, true},
        {"MemoGame", w.MemoGame, {24, 296, 321, 145}, false},
        {"ListGame", w.ListGame, {368, 32, 153, 225}, false},
        {"ButtonExit", w.ButtonExit, {560, 408, 57, 33}, false},
        {"ButtonInstallDirectX", w.ButtonInstallDirectX, {368, 408, 105, 33}, false},
        {"ButtonInstallGame", w.ButtonInstallGame, {534, 136, 94, 33}, false},
        {"ButtonHelp", w.ButtonHelp, {480, 408, 73, 33}, false},
        {"ButtonAbout", w.ButtonAbout, {560, 16, 65, 25}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Geometry(*row.control), row.bounds) << row.name;
        EXPECT_EQ(row.control->Visible(), row.visible) << row.name;
    }
    // Labels size themselves to their text from their place.
    for (auto [label, at, visible] : std::vector<std::tuple<TLabel*, QPoint, bool>>{
             {w.Label1, {376, 352}, true},
             {w.Label2, {376, 368}, true},
             {w.LabelSpaceValue, {464, 352}, true},
             {w.LabelCatValue, {408, 368}, true},
             {w.GameListLabel, {368, 8}, false}}) {
        EXPECT_EQ(Position(*label), at) << label->Caption();
        EXPECT_EQ(label->Visible(), visible) << label->Caption();
    }
    EXPECT_EQ(w.Label1->Caption(), "Space Required:");
    EXPECT_EQ(w.LabelSpaceValue->Caption(), "0.0M");
    EXPECT_EQ(w.LabelCatValue->Caption(), "Type of Game");
    EXPECT_EQ(w.GameListLabel->Caption(), "Game List");
    EXPECT_EQ(Lines(w.MemoGame->Lines()), QStringList({"MemoGame", " "}));
    EXPECT_EQ(Lines(w.ListGame->Items()), QStringList({""}));
    EXPECT_EQ(NativeImage(w.ImageGame->Picture()).size(), QSize(320, 240));
    EXPECT_EQ(NativeImage(w.ImageBackground->Picture()).size(), QSize(660, 500));
    EXPECT_TRUE(w.ImageTarmisLogo->Picture().Empty());
    EXPECT_TRUE(w.ImageBanner->Picture().Empty());
    EXPECT_TRUE(w.TimerLogo->Enabled());
    EXPECT_EQ(w.TimerLogo->Interval(), 4000);
}

TEST_F(Layout, WindowFontsColoursHintsAndTabOrder)
{
    TFormMain& w = *form;
    EXPECT_EQ(w.ClientWidth(), 635);
    EXPECT_EQ(w.ClientHeight(), 457);
    const QWidget* window = NativeWidget(w);
    EXPECT_EQ(window->minimumSize(), QSize(160, 120));
    EXPECT_EQ(window->maximumSize(), QSize(660, 500));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Not part of the first frame: set a moment later, even with no window shown.
    QTRY_VERIFY_WITH_TIMEOUT(!window->windowIcon().isNull(), 5000);
    EXPECT_TRUE(w.Caption().empty());

    for (TControl* control : std::initializer_list<TControl*>{w.Label1, w.LabelCatValue, w.MemoGame, w.ListGame}) {
        const QWidget* detail = NativeWidget(*control);
        EXPECT_EQ(detail->font().pixelSize(), 11);
        EXPECT_FALSE(detail->font().bold());
        EXPECT_EQ(detail->palette().color(QPalette::Window), ToQColor(clBlack));
        EXPECT_EQ(detail->palette().color(QPalette::WindowText), ToQColor(clLime));
        // A stand-in is used where the layout's font is missing, never a bitmap or serif fallback.
        const QString family = QFontInfo(detail->font()).family();
        EXPECT_TRUE(family.contains("Sans")) << family.toStdString();
    }
    EXPECT_EQ(NativeWidget(*w.GameListLabel)->font().pixelSize(), 13);
    EXPECT_TRUE(NativeWidget(*w.GameListLabel)->font().bold());
    EXPECT_EQ(NativeWidget(*w.ButtonExit)->font().pixelSize(), 11);
    EXPECT_TRUE(NativeWidget(*w.ButtonExit)->font().bold());

    EXPECT_EQ(w.ListGame->Hint(), "Lists the games that you can install.");
    EXPECT_EQ(w.MemoGame->Hint(), "Description of the game.");
    EXPECT_EQ(ToolTip(*w.ButtonInstallGame), "Installs the selected game.");
    EXPECT_TRUE(ToolTip(*w.ButtonAbout).isEmpty());
    EXPECT_EQ(w.ImageGame->Hint(), "Screen shot of the game.");
    EXPECT_TRUE(ToolTip(*w.ImageGame).isEmpty());
    EXPECT_TRUE(NativeMemo(*w.MemoGame)->isReadOnly());
    EXPECT_EQ(NativeMemo(*w.MemoGame)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.MemoGame->DragMode(), TDragMode::dmAutomatic);
    EXPECT_TRUE(w.ListGame->Sorted());
    EXPECT_EQ(w.ListGame->ItemHeight(), 13);

    std::vector<QWidget*> order;
    for (TControl* control : std::initializer_list<TControl*>{w.MemoGame, w.ListGame, w.ButtonExit,
                                                              w.ButtonInstallDirectX, w.ButtonInstallGame,
                                                              w.ButtonHelp, w.ButtonAbout})
        order.push_back(NativeWidget(*control));
    auto nextFocusable = [](QWidget* widget) {
        do
            widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus);
        return widget;
    };
    for (size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextFocusable(order[i]), order[i + 1]) << i;
}

TEST_F(Layout, GraphicControlsPaintInLayoutOrderUnderTheWindowedOnes)
{
    TFormMain& w = *form;
    const QObjectList stack = NativeWidget(w)->children(); // bottom to top
    auto depth = [&](TControl* control) { return stack.indexOf(NativeWidget(*control)); };
    EXPECT_LT(depth(w.ImageBackground), depth(w.ImageGame));
    EXPECT_LT(depth(w.ImageGame), depth(w.ImageTarmisLogo));
    EXPECT_LT(depth(w.LabelCatValue), depth(w.ImageTarmisLogo));
    EXPECT_LT(depth(w.ImageTarmisLogo), depth(w.GameListLabel));
    for (TControl* windowed : std::initializer_list<TControl*>{w.MemoGame, w.ListGame, w.ButtonAbout})
        EXPECT_GT(depth(windowed), depth(w.GameListLabel));
}

// Whatever size the window takes, up to its largest client area (its largest
// outer size with no frame, as here), the backdrop reaches the client area's
// right and bottom edges: no strip of the window's grey shows beside it.
TEST_F(Layout, BackdropReachesTheClientAreasEdgesAtEverySize)
{
    QWidget* window = NativeWidget(*form);
    const QColor grey = window->palette().color(QPalette::Window);
    auto backdrop = [&](QRgb pixel) {
        return pixel != grey.rgb() && qRed(pixel) < 0x30 && qGreen(pixel) < 0x40 && qBlue(pixel) < 0x60;
    };
    // Drawn from the first frame on (here, with no window shown, a moment later).
    QTRY_VERIFY_WITH_TIMEOUT(FirstFrameShown(), 5000);
    for (const QSize size : {QSize(635, 457), QSize(640, 457), QSize(652, 480), window->maximumSize()}) {
        window->resize(size);
        const QImage shot = window->grab().toImage();
        ASSERT_EQ(shot.size(), size);
        const QString at = QStringLiteral("%1x%2 at ").arg(size.width()).arg(size.height());
        for (int y = 0; y < size.height(); ++y)
            ASSERT_TRUE(backdrop(shot.pixel(size.width() - 1, y))) << at.toStdString() << "y " << y;
        for (int x = 0; x < size.width(); ++x)
            ASSERT_TRUE(backdrop(shot.pixel(x, size.height() - 1))) << at.toStdString() << "x " << x;
    }
}
