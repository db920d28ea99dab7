// What screen readers are told of the Windows backend's controls beyond what
// the system's controls tell them: hints as descriptions, a name for the memo,
// and a picture as a graphic named for what it shows, through the system's
// annotations, recorded here in their place. Windows' own accessibility
// objects are not there under Wine; the windows and their texts are.
#include "annotations.h"
#include "controlimpl.h"
#include "forms.h"
#include "graphiccontrols.h"
#include "logcapture.h"
#include "native.h"
#include "paintedcolours_win.h"
#include "windowedcontrols.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

HWND Window(const TControl& control)
{
    return static_cast<HWND>(NativeWindow(control));
}

std::wstring TextOf(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

// What each window was told, as the system would keep it: the last value of
// each property, until the window's annotations are cleared.
class AnnotationRecorder final : public WindowAnnotations {
public:
    struct Told {
        std::wstring name, description;
        long role = 0;
        bool operator==(const Told&) const = default;
    };

    AnnotationRecorder() { ReplaceAnnotations(this); }
    ~AnnotationRecorder() override { ReplaceAnnotations(nullptr); }
    AnnotationRecorder(const AnnotationRecorder&) = delete;
    AnnotationRecorder& operator=(const AnnotationRecorder&) = delete;

    void SetName(HWND window, const std::wstring& name) override { Of(window).name = name; }
    void SetDescription(HWND window, const std::wstring& description) override
    {
        Of(window).description = description;
    }
    void SetRole(HWND window, long role) override { Of(window).role = role; }
    void Clear(HWND window) override
    {
        // Cleared while the window is still there to be told apart.
        if (!IsWindow(window))
            clearedTooLate.push_back(window);
        told.erase(window);
        cleared.push_back(window);
    }

    Told Of(const TControl& control) const
    {
        const auto found = told.find(Window(control));
        return found == told.end() ? Told{} : found->second;
    }

    std::map<HWND, Told> told;
    std::vector<HWND> cleared;
    std::vector<HWND> clearedTooLate;

private:
    Told& Of(HWND window)
    {
        if (!IsWindow(window))
            toldNoWindow = true;
        return told[window];
    }

public:
    bool toldNoWindow = false;
};

using Told = AnnotationRecorder::Told;

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Failures show what a window was told.
void PrintTo(const AnnotationRecorder::Told& told, std::ostream* out)
{
    *out << "{name \"" << Utf8(told.name) << "\", description \"" << Utf8(told.description) << "\", role "
         << told.role << "}";
}

// The hints that show are the descriptions, kept as the hints and their
// showing change; a memo, which has no label, is named by its hint; a list
// named by its label and the buttons by their captions get no name.
TEST(ScreenReaders, ShownHintsAreDescriptionsAndTheMemoIsNamedByItsHint)
{
    AnnotationRecorder recorder;
    TForm form;
    form.SetClientSize(400, 300);
    auto* memo = new TMemo(form);
    auto* heading = new TLabel(form);
    heading->SetCaption("Game List");
    auto* list = new TListBox(form);
    heading->SetLabelFor(*list);
    auto* button = new TButton(form);
    button->SetCaption("Exit");

    // Hints set before they are shown are nobody's description yet.
    memo->SetHint("Description of the game.");
    list->SetHint("Lists the games.");
    button->SetHint("Exits back to Windows.");
    EXPECT_TRUE(recorder.told.empty());

    memo->SetShowHint(true);
    list->SetShowHint(true);
    button->SetShowHint(true);
    heading->SetShowHint(true); // with an empty hint: nothing to say
    EXPECT_EQ(recorder.Of(*memo), (Told{L"Description of the game.", L"Description of the game.", 0}));
    EXPECT_EQ(recorder.Of(*list), (Told{L"", L"Lists the games.", 0}));
    EXPECT_EQ(recorder.Of(*button), (Told{L"", L"Exits back to Windows.", 0}));
    EXPECT_EQ(recorder.told.count(Window(*heading)), 0u);

    // The menu's texts replace the hints, also with other letters and an empty one.
    const struct {
        TControl* control;
        const char* hint;
        Told expected;
    } changes[] = {
        {memo, "Was das Spiel ist.", {L"Was das Spiel ist.", L"Was das Spiel ist.", 0}},
        {list, "Выберите игру", {L"", L"Выберите игру", 0}},
        {button, "", {L"", L"", 0}},
        {heading, "The games", {L"", L"The games", 0}},
    };
    for (const auto& change : changes) {
        change.control->SetHint(change.hint);
        EXPECT_EQ(recorder.Of(*change.control), change.expected) << change.hint;
    }
    // A hint no longer shown describes nothing.
    list->SetShowHint(false);
    EXPECT_EQ(recorder.Of(*list), (Told{L"", L"", 0}));
    list->SetShowHint(true);
    EXPECT_EQ(recorder.Of(*list), (Told{L"", L"Выберите игру", 0}));
    EXPECT_FALSE(recorder.toldNoWindow);
}

// The screenshot: no window until it is named, then a static window whose
// text is its name (as the readers read it), with the graphic role, at the
// picture's place, last in the stacking order, showing what the form paints
// there and letting the mouse through. A decorative picture gets none.
TEST(ScreenReaders, ANamedPictureIsAGraphicWindowNamedByItsText)
{
    AnnotationRecorder recorder;
    TForm form;
    form.SetClientSize(400, 300);
    form.SetColor(clBtnFace);
    auto* backdrop = new TImage(form);
    backdrop->SetBounds(0, 0, 400, 300);
    backdrop->SetDecorative(true);
    auto* label = new TLabel(form);
    label->SetBounds(30, 40, 80, 13);
    label->SetColors(clBlack, clLime);
    label->SetCaption("Under the picture");
    auto* screenshot = new TImage(form);
    screenshot->SetBounds(24, 32, 160, 120);
    auto* memo = new TMemo(form);
    memo->SetBounds(24, 160, 160, 100);
    auto* list = new TListBox(form);
    list->SetBounds(200, 32, 150, 200);
    form.SetTabOrder({memo, list});

    EXPECT_EQ(Window(*screenshot), nullptr);
    screenshot->SetAccessibleName("");
    EXPECT_EQ(Window(*screenshot), nullptr) << "no name, no window";
    backdrop->SetAccessibleName("Backdrop");
    EXPECT_EQ(Window(*backdrop), nullptr) << "decoration is passed over";

    const struct {
        const char* name;
        const wchar_t* text;
    } names[] = {{"Blue Harbour", L"Blue Harbour"},
                 {"Fish & Chips", L"Fish && Chips"},
                 {"Ночной город", L"Ночной город"},
                 {"", L""}};
    HWND window = nullptr;
    for (const auto& n : names) {
        screenshot->SetAccessibleName(n.name);
        if (!window)
            window = Window(*screenshot);
        ASSERT_NE(window, nullptr) << n.name;
        EXPECT_EQ(Window(*screenshot), window) << "one window for every name";
        EXPECT_EQ(TextOf(window), n.text) << n.name;
    }
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    EXPECT_EQ(std::wstring(className), L"Static");
    EXPECT_EQ(recorder.Of(*screenshot), (Told{L"", L"", ROLE_SYSTEM_GRAPHIC}));
    EXPECT_EQ(GetWindow(window, GW_HWNDNEXT), nullptr) << "not before a control it would name";
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(30, 40)), HTTRANSPARENT);

    // At the picture's place, moving and showing with it.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, static_cast<HWND>(NativeWindow(form)), reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, 24);
    EXPECT_EQ(bounds.top, 32);
    EXPECT_EQ(bounds.right - bounds.left, 160);
    EXPECT_EQ(bounds.bottom - bounds.top, 120);
    screenshot->SetLeft(30);
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, static_cast<HWND>(NativeWindow(form)), reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, 30);
    screenshot->SetVisible(false);
    EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    screenshot->SetVisible(true);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);

    // It shows exactly what the form paints there: the label under it.
    const int width = screenshot->Width();
    const int height = screenshot->Height();
    const auto printed = PrintedColours(window, width, height);
    const RECT area{30, 32, 30 + width, 32 + height};
    const auto painted =
        PaintedColours(width, height, [&](HDC dc) { form.Native().PaintGraphics(dc, area, POINT{0, 0}); });
    EXPECT_EQ(printed, painted);
    EXPECT_NE(std::find(printed.begin(), printed.end(), RGB(0, 255, 0)), printed.end()) << "the label shows through";
}

// Annotations go with their windows, each cleared while its window is still
// there; the system's annotations never outlive the controls they describe.
TEST(ScreenReaders, AnnotationsAreClearedBeforeTheirWindowsGo)
{
    AnnotationRecorder recorder;
    std::vector<HWND> annotated;
    {
        TForm form;
        auto* memo = new TMemo(form);
        memo->SetHint("What the game is.");
        memo->SetShowHint(true);
        auto* button = new TButton(form);
        button->SetHint("Leave.");
        button->SetShowHint(true);
        auto* screenshot = new TImage(form);
        screenshot->SetAccessibleName("Blue Harbour");
        auto* plain = new TButton(form);
        plain->SetCaption("No hint");
        annotated = {Window(*memo), Window(*button), Window(*screenshot)};
        ASSERT_EQ(recorder.told.size(), 3u);
        EXPECT_TRUE(recorder.cleared.empty());
    }
    EXPECT_TRUE(recorder.told.empty()) << "an annotation outlived its window";
    std::sort(annotated.begin(), annotated.end());
    std::sort(recorder.cleared.begin(), recorder.cleared.end());
    EXPECT_EQ(recorder.cleared, annotated) << "each once; a window without annotations needs no clearing";
    EXPECT_TRUE(recorder.clearedTooLate.empty());
}

// Without COM on the thread the system's annotation service cannot be made:
// the log says so once, and the calls do nothing else. With COM ready it is
// made (Wine's oleacc has the class too) and says nothing.
TEST(ScreenReaders, WithoutTheSystemsAnnotationServiceTheLogSaysSoOnce)
{
    TForm form;
    auto* button = new TButton(form);
    HWND window = Window(*button);
    auto annotateTwice = [window] {
        const auto system = NewSystemAnnotations();
        for (int i = 0; i < 2; ++i) {
            system->SetDescription(window, L"Leave.");
            system->SetName(window, L"Exit");
            system->SetRole(window, ROLE_SYSTEM_PUSHBUTTON);
            system->Clear(window);
        }
    };

    LogCapture log(LogCategory::Ui);
    std::thread withoutCom(annotateTwice);
    withoutCom.join();
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("annotations cannot be made"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("0x800401f0"), std::string::npos) << "CO_E_NOTINITIALIZED: " << lines[0];

    std::thread withCom([&] {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        annotateTwice();
        CoUninitialize();
    });
    withCom.join();
    EXPECT_TRUE(log.Take().empty());
}

} // namespace
