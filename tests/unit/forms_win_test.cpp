// Forms and controls on Windows: outer sizes and their limits, the frames the
// layouts ask for, a list that tells the user's moves from the program's, a
// memo's automatic dragging, and graphic controls that take their clicks from
// the form; errors thrown in what the system calls, which never unwind
// through its frames; modal boxes that cannot leave their owner disabled.
#include "application.h"
#include "controlimpl.h"
#include "exception.h"
#include "forms.h"
#include "gdi.h"
#include "graphiccontrols.h"
#include "logcapture.h"
#include "messageloop.h"
#include "native.h"
#include "paintedcolours_win.h"
#include "timer.h"
#include "windowedcontrols.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

HWND Window(const TForm& form)
{
    return static_cast<HWND>(NativeWindow(form));
}

HWND Window(const TControl& control)
{
    return static_cast<HWND>(NativeWindow(control));
}

LONG_PTR Style(const TForm& form)
{
    return GetWindowLongPtrW(Window(form), GWL_STYLE);
}

TEST(Forms, OuterSizesStayWithinTheLimits)
{
    TForm form;
    form.SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    form.SetClientSize(635, 457);
    EXPECT_EQ(form.ClientWidth(), 635);
    EXPECT_EQ(form.ClientHeight(), 457);

    form.SetConstraints(160, 120, 660, 500);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{642, 482, 642, 482}, Case{1000, 900, 660, 500}, Case{50, 40, 160, 120}}) {
        form.SetWidth(c.width);
        form.SetHeight(c.height);
        EXPECT_EQ(form.Width(), c.expectedWidth) << c.width;
        EXPECT_EQ(form.Height(), c.expectedHeight) << c.height;
        // The frame takes its room from the outer size.
        EXPECT_LT(form.ClientWidth(), form.Width());
        EXPECT_LT(form.ClientHeight(), form.Height());
    }
}

// A client size the form was given holds its largest size up only while
// the form keeps it: sized later by its outer size, the limits hold again.
TEST(Forms, ALaterOuterSizeGivesTheLimitsBack)
{
    TForm form;
    form.SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    form.SetClientSize(700, 600);
    form.SetConstraints(160, 120, 660, 500);
    EXPECT_EQ(form.ClientWidth(), 700) << "the largest size cuts the client area it was sized to";
    EXPECT_EQ(form.ClientHeight(), 600);

    form.SetWidth(1000);
    form.SetHeight(900);
    EXPECT_EQ(form.Width(), 660);
    EXPECT_EQ(form.Height(), 500);
}

TEST(Forms, TheFramesOfTheLayouts)
{
    TForm main;
    main.SetClientSize(635, 457);
    main.SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    const LONG_PTR mainStyle = Style(main);
    EXPECT_TRUE(mainStyle & WS_THICKFRAME);
    EXPECT_TRUE(mainStyle & WS_SYSMENU);
    EXPECT_TRUE(mainStyle & WS_MINIMIZEBOX);
    EXPECT_TRUE(mainStyle & WS_MAXIMIZEBOX);
    EXPECT_EQ(main.ClientWidth(), 635);

    // The about box: a fixed dialog frame, a title bar with no buttons and no
    // system menu; its client area keeps the size it was given.
    TForm about;
    about.SetBorder(TBorderStyle::bsDialog, 0);
    about.SetClientSize(375, 279);
    const LONG_PTR aboutStyle = Style(about);
    EXPECT_EQ(aboutStyle & WS_CAPTION, WS_CAPTION);
    EXPECT_FALSE(aboutStyle & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(about.ClientWidth(), 375);
    EXPECT_EQ(about.ClientHeight(), 279);
}

TEST(Forms, CaptionsKeepEveryCharacter)
{
    TForm form;
    // ASCII, accented, CJK and a character beyond the basic plane.
    for (const std::string caption :
         {"", "Vontra Collection", "Caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae"}) {
        form.SetCaption(caption);
        wchar_t text[64] = {};
        GetWindowTextW(Window(form), text, 64);
        std::wstring expected;
        expected.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, caption.data(),
                                                                     static_cast<int>(caption.size()), nullptr, 0)));
        MultiByteToWideChar(CP_UTF8, 0, caption.data(), static_cast<int>(caption.size()), expected.data(),
                            static_cast<int>(expected.size()));
        EXPECT_EQ(std::wstring(text), expected);
    }
}

struct ListFixture : ::testing::Test {
    ListFixture()
    {
        form.SetClientSize(635, 457);
        list = new TListBox(form);
        list->SetBounds(368, 32, 153, 225);
        list->SetSorted(true);
        list->OnClick = [this](TObject*) { ++clicks; };
        list->Items().Assign({"Zeta", "alpha", "Mid"});
    }

    TForm form;
    TListBox* list = nullptr;
    int clicks = 0;
};

TEST_F(ListFixture, TheProgramsChoiceRaisesNothingTheUsersMoveRaisesAClick)
{
    EXPECT_EQ(list->Items().ToStringList(), (std::vector<std::string>{"alpha", "Mid", "Zeta"}));
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(0);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 0);

    // The user presses the down arrow in the list.
    SendMessageW(Window(*list), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);

    list->SetItemIndex(7);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListFixture, AKeyHandlerCanSwallowTheKey)
{
    list->SetItemIndex(0);
    std::vector<std::uint16_t> keys;
    list->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
        keys.push_back(key);
        key = 0;
    };
    SendMessageW(Window(*list), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(keys, std::vector<std::uint16_t>{VK_DOWN});
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 0);
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

TEST_F(ListFixture, ADoubleClickRaisesTheClickThenTheDoubleClick)
{
    list->SetItemHeight(13);
    std::vector<std::string> events;
    list->OnClick = [&](TObject*) { events.push_back("click " + list->Items().Get(list->ItemIndex())); };
    list->OnDblClick = [&](TObject*) { events.push_back("double click " + list->Items().Get(list->ItemIndex())); };
    HWND hwnd = Window(*list);
    const LPARAM secondItem = At(20, 13 + 6);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, secondItem);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, secondItem);
    SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, secondItem);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, secondItem);
    EXPECT_EQ(events, (std::vector<std::string>{"click Mid", "double click Mid"}));
}

// A layout's "MS Sans Serif", a bitmap font of one character set on Windows,
// is asked of the system as its TrueType successor at the same size.
TEST(Fonts, TheLayoutsSansSerifIsAskedForAsTheTrueTypeFace)
{
    EXPECT_EQ(SystemFontFace("MS Sans Serif"), L"Microsoft Sans Serif");
    EXPECT_EQ(SystemFontFace("ms sans serif"), L"Microsoft Sans Serif");
    EXPECT_EQ(SystemFontFace("Arial"), L"Arial");
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(FontHandle(LayoutFont("MS Sans Serif", 11, true)), sizeof font, &font), 0);
    EXPECT_STREQ(font.lfFaceName, L"Microsoft Sans Serif");
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
}

// The pixels of one character drawn in a font, in black on white.
std::vector<COLORREF> Drawn(HFONT font, wchar_t character)
{
    constexpr int Size = 24;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, Size, Size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, Size, Size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    // As the list and the edit control draw their text.
    DrawTextW(dc, &character, 1, &all, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Titles and descriptions in Cyrillic and Greek show their own glyphs in the
// layout's font, not the box a font that lacks them draws. (Japanese comes
// from the fonts Windows links to "Microsoft Sans Serif"; Wine with Debian's
// fonts has none to link.)
TEST(Fonts, OtherScriptsShowTheirOwnGlyphs)
{
    const HFONT font = FontHandle(LayoutFont("MS Sans Serif", 11));
    // A character no font has: what a missing glyph looks like.
    const std::vector<COLORREF> missing = Drawn(font, L'\x0378');
    const std::vector<COLORREF> blank = Drawn(font, L' ');
    for (const wchar_t* sample : {L"\x0416\x0444\x044F", L"\x03A9\x03BB\x03B6"}) {
        std::vector<std::vector<COLORREF>> glyphs;
        for (const wchar_t* c = sample; *c; ++c) {
            SCOPED_TRACE(static_cast<int>(*c));
            glyphs.push_back(Drawn(font, *c));
            EXPECT_NE(glyphs.back(), missing) << "drawn as a missing glyph";
            EXPECT_NE(glyphs.back(), blank) << "not drawn at all";
        }
        // Three characters, three glyphs.
        EXPECT_NE(glyphs[0], glyphs[1]);
        EXPECT_NE(glyphs[1], glyphs[2]);
    }
}

TEST(Memos, ShowTheirLinesOnLinesOfTheirOwn)
{
    TForm form;
    auto* memo = new TMemo(form);
    memo->SetBounds(24, 296, 321, 145);
    memo->Lines().Assign({"Emberpeak Climb", "", "The fire mountain is awake."});
    wchar_t text[128] = {};
    GetWindowTextW(Window(*memo), text, 128);
    EXPECT_EQ(std::wstring(text), L"Emberpeak Climb\r\n\r\nThe fire mountain is awake.");
    memo->Lines().Clear();
    EXPECT_EQ(GetWindowTextLengthW(Window(*memo)), 0);
}

// In automatic drag mode the left button drags the memo: it holds the mouse,
// selects nothing, and lets go on release or Esc. The same gesture without
// it selects text, as the edit control does.
TEST(Memos, AutomaticDragModeDragsInsteadOfSelecting)
{
    TForm form;
    auto* memo = new TMemo(form);
    memo->SetBounds(0, 0, 300, 100);
    memo->Lines().Assign({"The fire mountain is awake.", "Climb before the lava does."});
    const HWND hwnd = Window(*memo);
    auto selection = [&] {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return end - start;
    };
    auto press = [&] { SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(4, 4)); };
    auto moveAndRelease = [&] {
        SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(200, 20));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, At(200, 20));
    };

    press();
    moveAndRelease();
    EXPECT_GT(selection(), 0u) << "the gesture selects nothing even without dragging";
    SendMessageW(hwnd, EM_SETSEL, 0, 0);

    memo->SetDragMode(TDragMode::dmAutomatic);
    press();
    EXPECT_EQ(GetCapture(), hwnd);
    moveAndRelease();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(selection(), 0u);

    press();
    MSG escape{hwnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    ProcessMessage(escape);
    EXPECT_EQ(GetCapture(), nullptr) << "Esc did not end the drag";
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(200, 20));
    EXPECT_EQ(selection(), 0u);
}

TEST(GraphicControls, TheTopmostVisibleImageTakesTheClick)
{
    TForm form;
    form.SetClientSize(635, 457);
    std::vector<std::string> clicked;
    auto image = [&](int left, int top, const std::string& name) {
        auto* made = new TImage(form);
        made->SetBounds(left, top, 100, 50);
        made->OnClick = [&clicked, name](TObject*) { clicked.push_back(name); };
        return made;
    };
    image(10, 10, "under");
    TImage* over = image(60, 10, "over");
    auto click = [&](int x, int y) {
        SendMessageW(Window(form), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        SendMessageW(Window(form), WM_LBUTTONUP, 0, At(x, y));
    };

    click(20, 20);  // only "under" is here
    click(80, 20);  // both: the later one lies on top
    over->SetVisible(false);
    click(80, 20);  // a hidden picture button takes no click
    click(300, 300); // nothing there
    EXPECT_EQ(clicked, (std::vector<std::string>{"under", "over", "under"}));

    // Pressed on one spot and released elsewhere is no click.
    SendMessageW(Window(form), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    SendMessageW(Window(form), WM_LBUTTONUP, 0, At(300, 300));
    EXPECT_EQ(clicked.size(), 3u);
}

TEST(GraphicControls, LabelsSizeThemselvesToTheirText)
{
    TForm form;
    form.SetFont(LayoutFont("MS Sans Serif", 11));
    auto* label = new TLabel(form);
    label->SetBounds(376, 352, 80, 13);

    label->SetCaption("Space Required:");
    const int width = label->Width();
    EXPECT_GT(width, 0);
    EXPECT_GT(label->Height(), 0);
    label->SetCaption("Space Required: and more");
    EXPECT_GT(label->Width(), width);
    label->SetCaption("");
    EXPECT_EQ(label->Width(), 0);
    EXPECT_EQ(label->Left(), 376);
    EXPECT_EQ(label->Top(), 352);

    label->SetCaption("Space Required:");
    label->SetFont(LayoutFont("Arial", 26, true));
    EXPECT_GT(label->Width(), width);
}

bool Shows(const std::vector<COLORREF>& colours, COLORREF colour)
{
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// A label is a static text window, which screen readers read and by which
// they name the control after it; what it shows is what the form paints
// there, a later graphic control over it included, and the mouse goes
// through it to the form.
TEST(GraphicControls, ALabelIsAStaticTextWindowShowingTheFormsPainting)
{
    TForm form;
    form.SetClientSize(300, 200);
    form.SetFont(LayoutFont("MS Sans Serif", 11));
    auto* label = new TLabel(form);
    label->SetBounds(10, 10, 80, 13);
    label->SetColors(clBlack, clLime);
    label->SetCaption("Space &Required:");
    auto* list = new TListBox(form);
    list->SetBounds(10, 40, 100, 100);
    auto* button = new TButton(form);
    button->SetBounds(150, 40, 80, 25);
    button->SetCaption("Exit");

    HWND window = Window(*label);
    ASSERT_NE(window, nullptr);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    EXPECT_EQ(std::wstring(className), L"Static");
    // Read as shown; the mark underlines but makes no shortcut.
    const struct {
        const char* caption;
        const wchar_t* text;
    } captions[] = {{"Space &Required:", L"Space Required:"},
                    {"Fish && Chips", L"Fish && Chips"},
                    {"&&&Size", L"&&Size"},
                    {"Size &", L"Size &&"}};
    wchar_t text[64] = {};
    for (const auto& c : captions) {
        label->SetCaption(c.caption);
        GetWindowTextW(window, text, 64);
        EXPECT_EQ(std::wstring(text), c.text) << c.caption;
    }
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(15, 15)), HTTRANSPARENT);

    // The label names the list: its window comes just before the list's,
    // also once the tab order has put the button first.
    label->SetLabelFor(*list);
    EXPECT_EQ(GetWindow(Window(*list), GW_HWNDPREV), window);
    form.SetTabOrder({button, list});
    EXPECT_EQ(GetWindow(Window(*list), GW_HWNDPREV), window);
    EXPECT_EQ(GetWindow(window, GW_HWNDPREV), Window(*button));

    const COLORREF lime = RGB(0, 255, 0);
    const COLORREF navy = RGB(0, 0, 128);
    auto printed = [&] { return PrintedColours(window, label->Width(), label->Height()); };
    EXPECT_TRUE(Shows(printed(), lime));
    EXPECT_TRUE(Shows(printed(), RGB(0, 0, 0)));

    // A label laid later over it covers it; hidden, it uncovers it.
    auto* over = new TLabel(form);
    over->SetBounds(0, 0, 10, 10);
    over->SetFont(LayoutFont("Arial", 40, true));
    over->SetColors(TColor{0, 0, 128}, TColor{255, 255, 255});
    over->SetCaption("MMMMMM");
    ASSERT_GE(over->Width(), 90);
    ASSERT_GE(over->Height(), 23);
    EXPECT_FALSE(Shows(printed(), lime));
    EXPECT_TRUE(Shows(printed(), navy));
    over->SetVisible(false);
    EXPECT_TRUE(Shows(printed(), lime));

    // A new text is there for the readers and shown.
    label->SetCaption("Desc:");
    GetWindowTextW(window, text, 64);
    EXPECT_EQ(std::wstring(text), L"Desc:");
    EXPECT_TRUE(Shows(printed(), lime));
}

// --- Errors in what the system calls ------------------------------------------

bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// Messages of this thread, for up to timeout or until done says so.
void PumpMessages(std::chrono::milliseconds timeout, const std::function<bool()>& done = {})
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end && !(done && done())) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

// Whatever a button's click handler throws (the program's Exception, an
// allocation failure, another standard exception, anything else) is shown
// once with the error display, and the next click works.
TEST(Callbacks, WhatAHandlerThrowsIsShownAndTheProgramGoesOn)
{
    TApplication application;
    std::vector<std::string> shown;
    application.OnException = [&](const Exception& error) { shown.push_back(error.Message()); };
    TForm form;
    auto* button = new TButton(form);
    button->SetBounds(10, 10, 75, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        switch (clicks++) {
        case 0:
            throw Exception("Cannot open file \"x\": No such file or directory");
        case 1:
            throw std::bad_alloc();
        case 2:
            throw std::runtime_error("something broke");
        case 3:
            throw 42;
        default:
            break;
        }
    };
    HWND hwnd = Window(*button);
    for (int i = 0; i < 5; ++i)
        SendMessageW(Window(form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(shown, (std::vector<std::string>{"Cannot open file \"x\": No such file or directory",
                                               "Not enough memory to complete the operation", "something broke",
                                               "An unexpected error occurred"}));

    // The list box's own window procedure: a key handler that throws.
    auto* list = new TListBox(form);
    list->SetBounds(100, 10, 100, 100);
    list->Items().Assign({"a", "b"});
    list->SetItemIndex(0);
    list->OnKeyDown = [](TObject*, std::uint16_t&, TShiftState) { throw std::bad_alloc(); };
    SendMessageW(Window(*list), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(list->ItemIndex(), 1) << "the key reached the list all the same";

    // An error display that fails itself: logged, and nothing escapes.
    application.OnException = [](const Exception&) { throw std::bad_alloc(); };
    LogCapture log(LogCategory::Ui);
    clicks = 0;
    SendMessageW(Window(form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
    EXPECT_TRUE(Contains(log.Lines(), "the error display failed")) << log.Text();
}

// A timer's handler throws: the timer's message (WM_TIMER, from the
// system's message loop) goes on, and the error is shown; here, with no
// application object, logged.
TEST(Callbacks, WhatATimerHandlerThrowsIsShown)
{
    LogCapture log(LogCategory::Ui);
    TForm form;
    auto* timer = new TTimer(form);
    int fired = 0;
    timer->OnTimer = [&](TObject*) {
        if (++fired == 2)
            timer->SetEnabled(false);
        throw std::bad_alloc();
    };
    timer->SetInterval(10);
    PumpMessages(std::chrono::seconds(5), [&] { return fired >= 2; });
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(Contains(log.Lines(), "Not enough memory to complete the operation")) << log.Text();
}

// Work of a window procedure outside any handler: a control that throws
// while it paints is logged and left out, the others paint, and the window
// counts as painted (else the system would ask again at once, for ever); a
// notification whose work throws is logged and the message handled.
TEST(Callbacks, WhatAWindowProcedureThrowsIsLoggedAndTheProgramGoesOn)
{
    LogCapture log(LogCategory::Ui);
    TForm form;
    form.SetClientSize(200, 100);
    auto* broken = new TBevel(form);
    broken->SetBounds(0, 0, 100, 100);
    auto* painted = new TBevel(form);
    painted->SetBounds(100, 0, 100, 100);
    broken->Native().paint = [](HDC, const RECT&) { throw std::runtime_error("cannot paint"); };
    int paints = 0;
    painted->Native().paint = [&](HDC, const RECT&) { ++paints; };

    ShowWindow(Window(form), SW_SHOWNOACTIVATE);
    RedrawWindow(Window(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(GetUpdateRect(Window(form), nullptr, FALSE)) << "the window is still to be painted";
    EXPECT_TRUE(Contains(log.Lines(), "error in the painting of a control, not shown: \"cannot paint\""))
        << log.Text();

    auto* button = new TButton(form);
    button->Native().command = [](WORD) { throw 7; };
    HWND hwnd = Window(*button);
    EXPECT_EQ(SendMessageW(Window(form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                           reinterpret_cast<LPARAM>(hwnd)),
              0);
    EXPECT_TRUE(Contains(log.Lines(), "error in the window procedure of a form, not shown: \"An unexpected error "
                                      "occurred\""))
        << log.Text();
    ShowWindow(Window(form), SW_HIDE);
}

// --- Modal boxes -------------------------------------------------------------

// Steps run one after another from a thread timer while a modal box's loop
// runs; the last one (or, should the box still be up, a safety step) ends it.
class ModalScript {
public:
    explicit ModalScript(std::vector<std::function<void()>> steps) : steps_(std::move(steps))
    {
        current = this;
        timer_ = SetTimer(nullptr, 0, 60, Step);
    }
    ~ModalScript()
    {
        KillTimer(nullptr, timer_);
        current = nullptr;
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool Finished() const { return next_ >= steps_.size(); }

private:
    static void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD)
    {
        if (current && current->next_ < current->steps_.size())
            current->steps_[current->next_++]();
    }

    static inline ModalScript* current = nullptr;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
};

struct ModalFixture : ::testing::Test {
    ModalFixture()
    {
        application.CreateForm(main);
        main->SetClientSize(400, 300);
        main->SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
        main->Show();
        box.SetClientSize(224, 87);
    }
    ~ModalFixture() override
    {
        if (IsWindow(Window(*main)))
            ShowWindow(Window(*main), SW_HIDE);
    }

    HWND Main() const { return Window(*main); }
    HWND Box() const { return Window(box); }

    TApplication application;
    TForm* main = nullptr;
    TForm box;
};

// The exit confirmation's frame has a minimise button: the box does not go
// alone (its owner would stay disabled beside a box nobody can see); the
// whole program is minimised, and the box comes back with its owner.
TEST_F(ModalFixture, MinimisingTheBoxMinimisesTheProgramAndRestoringBringsItBack)
{
    box.SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    bool disabledWhileUp = false;
    bool mainMinimised = false;
    bool boxMinimised = true;
    bool boxShownAfterRestore = false;
    ModalScript script({
        [&] { disabledWhileUp = !IsWindowEnabled(Main()); },
        [&] { SendMessageW(Box(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
        [&] {
            mainMinimised = IsIconic(Main()) != FALSE;
            boxMinimised = IsIconic(Box()) != FALSE;
        },
        [&] { ShowWindow(Main(), SW_RESTORE); },
        [&] { boxShownAfterRestore = IsWindowVisible(Box()) != FALSE && !IsIconic(Main()); },
        [&] { SendMessageW(Box(), WM_SYSCOMMAND, SC_CLOSE, 0); }, // Alt+F4, the close box, the system menu
        [&] { box.Close(); },                                     // safety
    });
    box.ShowModal();
    EXPECT_TRUE(disabledWhileUp);
    EXPECT_TRUE(mainMinimised);
    EXPECT_FALSE(boxMinimised);
    EXPECT_TRUE(boxShownAfterRestore);
    EXPECT_FALSE(script.Finished()) << "the frame's close did not close the box";
    EXPECT_TRUE(IsWindowEnabled(Main()));
    EXPECT_FALSE(IsWindowVisible(Box()));
}

// The about box has no buttons on its frame and ignores the frame's close,
// yet the system can still minimise it (another program, "show the
// desktop"): then, too, its owner goes instead.
TEST_F(ModalFixture, ABoxMinimisedByOthersIsRestoredAndTheProgramMinimised)
{
    box.SetBorder(TBorderStyle::bsDialog, 0);
    box.SetFrameCloses(false);
    bool mainMinimised = false;
    bool boxMinimised = true;
    bool upAfterClose = false;
    ModalScript script({
        [&] { ShowWindow(Box(), SW_MINIMIZE); },
        [&] {
            mainMinimised = IsIconic(Main()) != FALSE;
            boxMinimised = IsIconic(Box()) != FALSE;
        },
        [&] { ShowWindow(Main(), SW_RESTORE); },
        [&] { SendMessageW(Box(), WM_CLOSE, 0, 0); },
        [&] { upAfterClose = IsWindowVisible(Box()) && !IsWindowEnabled(Main()); },
        [&] { box.Close(); }, // its own button
    });
    box.ShowModal();
    EXPECT_TRUE(mainMinimised);
    EXPECT_FALSE(boxMinimised);
    EXPECT_TRUE(upAfterClose) << "the frame's close closed the about box";
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(IsWindowEnabled(Main()));
}

// A box that others hide or destroy ends its loop: nothing could enable its
// owner again otherwise.
TEST_F(ModalFixture, ABoxHiddenOrDestroyedByOthersEnablesItsOwner)
{
    {
        ModalScript script({[&] { ShowWindow(Box(), SW_HIDE); }, [&] { box.Close(); }});
        box.ShowModal();
        EXPECT_FALSE(script.Finished()) << "hiding did not end the box";
        EXPECT_TRUE(IsWindowEnabled(Main()));
    }
    {
        ModalScript script({[&] { DestroyWindow(Box()); }, [&] { box.Close(); }});
        box.ShowModal();
        EXPECT_FALSE(script.Finished()) << "destroying did not end the box";
        EXPECT_TRUE(IsWindowEnabled(Main()));
    }
}

// A box opens in the middle of the work area of the monitor that holds the
// menu, whether its layout centres it or leaves it the system's default
// place (which is on the primary monitor).
TEST_F(ModalFixture, BoxesOpenInTheMiddleOfTheMenusMonitor)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(Main(), MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT& work = monitor.rcWork;
    for (const TPosition position : {TPosition::poDesktopCenter, TPosition::poDefaultPosOnly}) {
        SCOPED_TRACE(static_cast<int>(position));
        TForm other;
        other.SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
        other.SetClientSize(224, 87);
        other.SetPosition(position);
        RECT shown{};
        ModalScript script({[&] { GetWindowRect(Window(other), &shown); }, [&] { other.Close(); }});
        other.ShowModal();
        EXPECT_NEAR((shown.left + shown.right) / 2, (work.left + work.right) / 2, 1);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, (work.top + work.bottom) / 2, 1);
    }
}

} // namespace
