#pragma once

#include "fonts.h"
#include "frameworktypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TControl;

// A top-level window built from a layout. Sizes given as Width/Height are
// outer sizes (frame and title bar included) as the window system reports
// them; ClientWidth/ClientHeight are the inside. The form owns the controls
// and timers built on it.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    // The form's name, for logs and for the window system's class hints.
    void SetName(const std::string& name);
    const std::string& Name() const { return name_; }

    // The title, shown as written.
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    void SetWidth(int outerWidth);
    void SetHeight(int outerHeight);
    int Width() const;
    int Height() const;
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // Outer size limits; 0 means none.
    void SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight);
    const TSizeLimits& Constraints() const { return limits_; }

    void SetBorder(TBorderStyle style, TBorderIcons icons);
    // Where the window goes when it is first shown.
    void SetPosition(TPosition position) { position_ = position; }
    TPosition Position() const { return position_; }
    void SetColor(TColor color);
    void SetFont(const TFont& font);
    // The window's icon from picture files in memory, one per size.
    void SetIcon(const std::vector<std::string_view>& pictures);
    // Whether the window system's close (close box, Alt+F4) closes the window.
    void SetFrameCloses(bool closes) { frameCloses_ = closes; }
    bool FrameCloses() const { return frameCloses_; }

    // Controls in the order of the layout; graphic controls paint in this
    // order, under all windowed controls.
    void AddControl(TControl* control);
    // The order in which Tab moves through the windowed controls.
    void SetTabOrder(const std::vector<TControl*>& order);

    // The creation handler, run once after the window is built (by the
    // application's CreateForm).
    TNotifyEvent OnCreate;

    // Shows the window, the first time where its position says.
    void Show();
    bool Visible() const;
    // Whether the window is the active one, taking keyboard input.
    bool Active() const;
    // Shows the window modally and returns when it is closed; the other
    // windows take no input meanwhile.
    int ShowModal();
    // Hides the window; ends its modal showing, or the program when it is
    // the main window.
    void Close();

    // Controls and timers built on the form belong to it.
    void InsertComponent(TObject* component);

    // The backend's part: the native window and what it needs.
    struct Impl;
    Impl& Native() const { return *impl_; }

private:
    // The backend's parts: the name and caption given to the window system;
    // the limits and frame applied to the window; centring it on the
    // desktop's work area; putting it on screen, and hiding it; ShowModal's
    // showing of the window and running of the system's messages until
    // EndModal.
    void NameWindow();
    void TitleWindow();
    void ApplyConstraints();
    void ApplyBorder();
    void CentreOnDesktop();
    void PutOnScreen();
    void HideWindow();
    void RunModal();
    void EndModal();
    // Destroys the controls and timers built on the form, the last built
    // first; the backend's destructor calls it before the window goes.
    void DestroyComponents();

    std::string name_;
    std::string caption_;
    TSizeLimits limits_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDesignedOnly;
    bool placed_ = false;
    bool frameCloses_ = true;
    bool modal_ = false;
    // Set by the application on its main window: closing it ends the program.
    std::function<void()> closingEndsProgram_;
    friend class TApplication;
    std::vector<std::unique_ptr<TObject>> components_;
    std::unique_ptr<Impl> impl_;
};
