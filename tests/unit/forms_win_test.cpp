// Forms and controls on Windows: outer sizes and their limits, the frames the
// layouts ask for, a list that tells the user's moves from the program's, a
// memo's automatic dragging, and graphic controls that take their clicks from
// the form.
#include "controlimpl.h"
#include "forms.h"
#include "graphiccontrols.h"
#include "native.h"
#include "windowedcontrols.h"

#include <gtest/gtest.h>

#include <windows.h>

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
        form.AddControl(list);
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

TEST(Memos, ShowTheirLinesOnLinesOfTheirOwn)
{
    TForm form;
    auto* memo = new TMemo(form);
    memo->SetBounds(24, 296, 321, 145);
    form.AddControl(memo);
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
    form.AddControl(memo);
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
        form.AddControl(made);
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
    form.AddControl(label);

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

} // namespace
