// The Qt backend under the framework's controls: keys and mouse buttons as
// the neutral events carry them, UTF-8 text to Qt and back, "&" marks and
// titles shown as Windows shows them, the memo's automatic dragging, covering
// pictures, the list order, and who destroys the widgets.
#include "application.h"
#include "childtest.h"
#include "exception.h"
#include "firstframe.h"
#include "forms.h"
#include "graphiccontrols.h"
#include "native.h"
#include "tempfolder.h"
#include "timer.h"
#include "windowedcontrols.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& paints) : paints_(paints) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int& paints_;
};

// A bare form holding one list box whose events are recorded.
struct ListForm {
    ListForm()
    {
        list = new TListBox(form);
        list->SetBounds(0, 0, 200, 100);
        list->Items().Assign({"one", "two", "three"});
        list->OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
            EXPECT_EQ(sender, list);
            keyDown = key;
            shiftDown = shift;
        };
        list->OnKeyUp = [this](TObject*, std::uint16_t& key, TShiftState) { keysUp.push_back(key); };
        list->OnKeyPress = [this](TObject*, char32_t& key) { pressed.push_back(key); };
        list->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
            mouseDown = button;
            mouseShift = shift;
            mouseAt = {x, y};
        };
    }

    QListWidget* View() const { return NativeList(*list); }

    TForm form;
    TListBox* list = nullptr;
    std::optional<std::uint16_t> keyDown;
    std::vector<std::uint16_t> keysUp;
    TShiftState shiftDown = 0;
    std::u32string pressed;
    std::optional<TMouseButton> mouseDown;
    TShiftState mouseShift = 0;
    QPoint mouseAt;
};

// A client size the form was given holds its largest size up only while
// the form keeps it: sized later by its outer size, the limits hold again.
TEST(QtBackendForm, ALaterOuterSizeGivesTheLimitsBack)
{
    TForm form;
    form.SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    form.SetClientSize(700, 600);
    form.SetConstraints(160, 120, 660, 500);
    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), QSize(700, 600))
        << "the largest size cuts the client area it was sized to";

    form.SetWidth(1000);
    form.SetHeight(900);
    // Offscreen the frame adds nothing: the client area is the outer size.
    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), QSize(660, 500));
}

TEST(QtBackendKeys, QtKeysReachTheHandlersAsVirtualKeyCodesWithTheShiftState)
{
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t virtualKey;
        TShiftState shift;
    } cases[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, 0x28, 0},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0x26, 0},
        {"Left", Qt::Key_Left, Qt::NoModifier, 0x25, 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, 0x27, 0},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0x24, 0},
        {"End", Qt::Key_End, Qt::NoModifier, 0x23, 0},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0x21, 0},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 0x22, 0},
        {"Return", Qt::Key_Return, Qt::NoModifier, 0x0D, 0},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0x0D, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0x1B, 0},
        {"Space", Qt::Key_Space, Qt::NoModifier, 0x20, 0},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 0x08, 0},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 0x2E, 0},
        {"Shift+A", Qt::Key_A, Qt::ShiftModifier, 0x41, ssShift},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 0x5A, ssCtrl},
        {"Ctrl+Shift+M", Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, 0x4D, ssCtrl | ssShift},
        {"5", Qt::Key_5, Qt::NoModifier, 0x35, 0},
        {"Shift+1 as Qt names it", Qt::Key_Exclam, Qt::ShiftModifier, 0x31, ssShift},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 0x65, 0},
        {"keypad *", Qt::Key_Asterisk, Qt::KeypadModifier, 0x6A, 0},
        {"F1", Qt::Key_F1, Qt::NoModifier, 0x70, 0},
        {"F12", Qt::Key_F12, Qt::NoModifier, 0x7B, 0},
        {"comma", Qt::Key_Comma, Qt::NoModifier, 0xBC, 0},
        {"minus", Qt::Key_Minus, Qt::NoModifier, 0xBD, 0},
        {"a key Windows has no code for", Qt::Key_LaunchMail, Qt::NoModifier, 0, 0},
    };
    ListForm f;
    for (const auto& c : cases) {
        f.keyDown.reset();
        f.keysUp.clear();
        QTest::keyClick(f.View(), c.key, c.modifiers);
        ASSERT_TRUE(f.keyDown) << c.what;
        EXPECT_EQ(*f.keyDown, c.virtualKey) << c.what;
        EXPECT_EQ(f.shiftDown, c.shift) << c.what;
        // The modifiers are released after the key.
        ASSERT_FALSE(f.keysUp.empty()) << c.what;
        EXPECT_EQ(f.keysUp.front(), c.virtualKey) << c.what;
    }
}

TEST(QtBackendKeys, TypedCharactersReachKeyPressAsCodePoints)
{
    ListForm f;
    for (const char* typed : {"m", "é", "ゲ", "😀"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(typed));
        QCoreApplication::sendEvent(f.View(), &press);
    }
    EXPECT_EQ(f.pressed, U"méゲ😀");
}

TEST(QtBackendMouse, ButtonsAndHeldKeysReachMouseDown)
{
    ListForm f;
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        TMouseButton expected;
        TShiftState shift;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, TMouseButton::mbLeft, ssLeft},
        {Qt::RightButton, Qt::ShiftModifier, TMouseButton::mbRight, ssRight | ssShift},
        {Qt::MiddleButton, Qt::ControlModifier, TMouseButton::mbMiddle, ssMiddle | ssCtrl},
    };
    for (const auto& c : cases) {
        f.mouseDown.reset();
        QTest::mousePress(f.View()->viewport(), c.button, c.modifiers, QPoint(7, 5));
        QTest::mouseRelease(f.View()->viewport(), c.button, c.modifiers, QPoint(7, 5));
        ASSERT_TRUE(f.mouseDown);
        EXPECT_EQ(*f.mouseDown, c.expected);
        EXPECT_EQ(f.mouseShift, c.shift);
        EXPECT_EQ(f.mouseAt, QPoint(7, 5));
    }
}

// Text is UTF-8 above the backend and reaches Qt whole, whatever its characters.
TEST(QtBackendText, TextsRoundTripThroughTheWidgets)
{
    TForm form;
    auto* label = new TLabel(form);
    auto* text = new TStaticText(form);
    auto* button = new TButton(form);
    auto* memo = new TMemo(form);
    auto* list = new TListBox(form);
    button->SetShowHint(true);
    for (const std::string sample : {"", "Plain text", "Café, déjà vu", "ゲーム一覧", "Notes 𝄞 and 😀"}) {
        const QString expected = QString::fromUtf8(sample.data(), static_cast<qsizetype>(sample.size()));
        form.SetCaption(sample);
        label->SetCaption(sample);
        text->SetCaption(sample);
        button->SetCaption(sample);
        button->SetHint(sample);
        memo->Lines().Assign({sample, sample});
        list->Items().Assign({sample});

        EXPECT_EQ(form.Caption(), sample);
        EXPECT_EQ(NativeWidget(form)->windowTitle(), expected);
        EXPECT_EQ(label->Caption(), sample);
        EXPECT_EQ(NativeLabel(*label)->text(), expected);
        EXPECT_EQ(NativeLabel(*text)->text(), expected);
        EXPECT_EQ(button->Caption(), sample);
        EXPECT_EQ(NativeButton(*button)->text(), expected);
        EXPECT_EQ(NativeWidget(*button)->toolTip(), expected);
        EXPECT_EQ(memo->Lines().Get(1), sample);
        EXPECT_EQ(NativeMemo(*memo)->toPlainText(), expected + QLatin1Char('\n') + expected);
        EXPECT_EQ(list->Items().Get(0), sample);
        EXPECT_EQ(NativeList(*list)->item(0)->text(), expected);
    }
}

// What a widget shows, drawn at its own size.
QImage Drawn(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Labels show "&" as Windows does: "&&" is one "&"; a single "&" is not
// shown and underlines the next character (the first such only); a final
// "&" is shown. Each label must look like a plain label of the text shown,
// underlined where marked; buttons hand Qt the same marks.
TEST(QtBackendText, AmpersandMarksShowAsWindowsShowsThem)
{
    struct Case {
        std::string caption;
        QString shown;
        bool underlined;
        QString buttonText; // in Qt's mnemonic syntax
    };
    const Case cases[] = {
        {"No marks", "No marks", false, "No marks"},
        {"Save && Quit", "Save & Quit", false, "Save && Quit"},
        {"&Quit", "Quit", true, "&Quit"},
        {"Rock &", "Rock &", false, "Rock &&"},
        {"a&b&c", "abc", true, "a&bc"},
        {"&&&x", "&x", true, "&&&x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TForm form;
        auto* label = new TLabel(form);
        label->SetCaption(c.caption);
        QLabel* marked = NativeLabel(*label);
        EXPECT_EQ(marked->text().toStdString(), c.caption);

        QLabel plain(c.shown, NativeWidget(form));
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(marked->font());
        plain.setPalette(marked->palette());
        plain.setMargin(0);
        plain.resize(plain.sizeHint());
        EXPECT_EQ(marked->size(), plain.size()) << "the label is not the size of the text it shows";
        plain.resize(marked->size());
        const bool same = Drawn(*marked) == Drawn(plain);
        EXPECT_EQ(same, !c.underlined) << (c.underlined ? "nothing underlined" : "drawn unlike its text");

        auto* button = new TButton(form);
        button->SetCaption(c.caption);
        EXPECT_EQ(NativeButton(*button)->text(), c.buttonText);
        EXPECT_EQ(button->Caption(), c.caption);
    }

    // Only the first mark underlines.
    TForm form;
    auto* first = new TLabel(form);
    auto* both = new TLabel(form);
    first->SetCaption("a&bc");
    both->SetCaption("a&b&c");
    EXPECT_EQ(Drawn(*NativeLabel(*first)), Drawn(*NativeLabel(*both)));
}

TEST(QtBackendText, TitlesShowAsWritten)
{
    TForm form;
    QWidget* window = NativeWidget(form);
    window->winId();
    for (const std::string title : {"Draft [*] notes", "[*][*]", "[*]", "Plain"}) {
        form.SetCaption(title);
        EXPECT_EQ(window->windowHandle()->title().toStdString(), title);
    }
}

// In automatic drag mode the left button drags the memo instead of
// selecting: the cursor says nothing takes a drop until the button is
// released or Esc is pressed; the wheel still scrolls it. The same gesture
// without it selects text.
TEST(QtBackendMemo, AutomaticDragModeDragsInsteadOfSelecting)
{
    TForm form;
    auto* memo = new TMemo(form);
    memo->SetBounds(0, 0, 200, 60);
    memo->SetVerticalScrollBar(true);
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("Line " + std::to_string(i) + " of the description");
    memo->Lines().Assign(lines);
    QPlainTextEdit* native = NativeMemo(*memo);
    QWidget* view = native->viewport();
    auto gesture = [&] {
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(view, QPoint(150, 40));
    };
    auto noDropCursor = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::ForbiddenCursor;
    };

    gesture();
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_TRUE(native->textCursor().hasSelection()) << "the gesture selects nothing even without dragging";
    native->moveCursor(QTextCursor::Start);

    memo->SetDragMode(TDragMode::dmAutomatic);
    gesture();
    EXPECT_TRUE(noDropCursor());
    EXPECT_FALSE(native->textCursor().hasSelection());
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(native->textCursor().hasSelection());

    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(native->textCursor().hasSelection()) << "a double click selected a word";
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));

    gesture();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "Esc did not end the drag";
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_FALSE(native->textCursor().hasSelection());

    QWheelEvent wheel(QPointF(20, 20), view->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    EXPECT_GT(native->verticalScrollBar()->value(), 0) << "the wheel did not scroll the memo";
}

TEST(QtBackendText, ASortedListKeepsItsItemsInTheOrderShown)
{
    TForm form;
    auto* list = new TListBox(form);
    list->SetSorted(true);
    list->Items().Assign({"beta", "alpha", "Zeta"});
    list->Items().Add("Alpha");
    // Letter case does not order; equal texts fall back to the plain text.
    const std::vector<std::string> expected{"Alpha", "alpha", "beta", "Zeta"};
    EXPECT_EQ(list->Items().ToStringList(), expected);
    for (int i = 0; i < list->Items().Count(); ++i)
        EXPECT_EQ(NativeList(*list)->item(i)->text().toStdString(), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(list->ItemIndex(), -1);
}

// A picture without transparency that covers its control hides what lies
// under it, and Qt paints nothing there: the splash keeps the window's first
// frame to itself. One that leaves part of its control open does not.
TEST(QtBackendImage, AnOpaquePictureCoveringItsControlHidesWhatLiesUnder)
{
    TempFolder folder;
    folder.Write(QStringLiteral("big.bmp"), MakeBmp(120, 90, 0x102030));
    folder.Write(QStringLiteral("small.bmp"), MakeBmp(50, 40, 0x102030));
    TForm form;
    form.SetClientSize(100, 80);
    auto* under = new TImage(form);
    under->SetBounds(0, 0, 100, 80);
    const QByteArray png = MakePicture(100, 80, 0x405060, "PNG");
    under->Picture().LoadFromData(std::string_view(png.constData(), static_cast<size_t>(png.size())), "under");
    auto* over = new TImage(form);
    over->SetBounds(0, 0, 100, 80);
    over->SetCenter(true);

    int paints = 0;
    PaintCounter counter(paints);
    NativeWidget(*under)->installEventFilter(&counter);
    over->Picture().LoadFromFile("./big.bmp");
    NativeWidget(*over)->resize(100, 80);
    NativeWidget(form)->grab();
    EXPECT_EQ(paints, 0) << "painted under the covering picture";

    over->Picture().LoadFromFile("./small.bmp");
    NativeWidget(*over)->resize(100, 80);
    NativeWidget(form)->grab();
    EXPECT_GT(paints, 0);
}

// The program's own pictures wait for the first frame: before it, a control
// showing one paints nothing of it; once a window's first frame is out, the
// picture is decoded and shown. In a child process: the first frame is the
// process's, and another test may have shown it already.
TEST(QtBackendImage, APictureFromMemoryShowsOnceTheFirstFrameIsOut)
{
    if (!IsTestChild()) {
        RunThisTestInAChild();
        return;
    }
    ASSERT_FALSE(FirstFrameShown()) << "a first frame before any window was shown";
    TForm form;
    form.SetClientSize(40, 30);
    auto* image = new TImage(form);
    image->SetBounds(0, 0, 40, 30);
    const QByteArray png = MakePicture(40, 30, 0x405060, "PNG");
    image->Picture().LoadFromData(std::string_view(png.constData(), static_cast<size_t>(png.size())), "own");
    auto middle = [&] { return NativeWidget(*image)->grab().toImage().pixel(20, 15) & 0xffffffu; };
    EXPECT_NE(middle(), 0x405060u) << "shown before the first frame";

    form.Show();
    QTRY_VERIFY_WITH_TIMEOUT(FirstFrameShown(), 5000);
    EXPECT_EQ(middle(), 0x405060u);
}

TEST(QtBackendOwnership, TheFormDestroysItsControlsAndTimersTheApplicationItsForms)
{
    QPointer<QWidget> window;
    QPointer<QWidget> button;
    QPointer<QTimer> timer;
    {
        TApplication application;
        TForm* form = nullptr;
        application.CreateForm(form);
        ASSERT_EQ(application.MainForm(), form);
        window = NativeWidget(*form);
        button = NativeWidget(*new TButton(*form));
        timer = NativeTimer(*new TTimer(*form));
        ASSERT_TRUE(window && button && timer);
        EXPECT_EQ(button->parentWidget(), window);
    }
    EXPECT_FALSE(window);
    EXPECT_FALSE(button);
    EXPECT_FALSE(timer);
}

// A timer that falls due before the message loop runs hands its event over
// to the loop, once, and never while the loop has not started.
TEST(QtBackendTimer, AnEventDueBeforeTheLoopRunsArrivesOnceTheLoopRuns)
{
    TApplication application;
    TForm* form = nullptr;
    application.CreateForm(form);
    auto* timer = new TTimer(*form);
    timer->SetInterval(10);
    std::vector<bool> runningAtEvent;
    timer->OnTimer = [&](TObject*) {
        runningAtEvent.push_back(application.Running());
        timer->SetEnabled(false);
        form->Close();
    };
    QTest::qWait(100); // a nested loop, as an error box during start-up
    EXPECT_TRUE(runningAtEvent.empty());
    QTimer::singleShot(5000, NativeWidget(*form), [form] { form->Close(); });
    application.Run();
    EXPECT_EQ(runningAtEvent, std::vector<bool>({true}));
}

// Work handed to the loop before it runs is guarded one piece at a time:
// an error is shown, once, and the work after it still runs.
TEST(QtBackendApplication, WorkWaitingForTheLoopShowsItsErrorsAndGoesOn)
{
    TApplication application;
    std::vector<std::string> shown;
    application.OnException = [&](const Exception& error) { shown.push_back(error.Message()); };
    TForm* form = nullptr;
    application.CreateForm(form);
    std::vector<std::string> ran;
    application.WhenRunning([&] {
        ran.push_back("first");
        throw Exception("the first failed");
    });
    application.WhenRunning([&] {
        ran.push_back("second");
        throw std::runtime_error("the second failed");
    });
    application.WhenRunning([&] {
        ran.push_back("third");
        form->Close();
    });
    QTimer::singleShot(5000, NativeWidget(*form), [form] { form->Close(); });
    application.Run();
    EXPECT_EQ(ran, std::vector<std::string>({"first", "second", "third"}));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "the first failed");
    EXPECT_NE(shown[1].find("the second failed"), std::string::npos) << shown[1];
}

} // namespace
