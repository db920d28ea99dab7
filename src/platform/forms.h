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
    // The native window, the backend's (Native() below); freed by the
    // backend, where it is a complete type.
    struct Impl;
    struct ImplDeleter {
        void operator()(Impl* impl) const noexcept;
    };
    using ImplPtr = std::unique_ptr<Impl, ImplDeleter>;

    TForm();
    ~TForm() override;

    // The form's name, for logs and for the window system's class hints.
    void SetName(const std::string& name);
    const std::string& Name() const { return name_; }

    // The title, shown as written.
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    // Outer size limits; 0 means none.
    void SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight);
    const TSizeLimits& Constraints() const { return limits_; }

    void SetBorder(TBorderStyle style, TBorderIcons icons);
    // Where the window goes when it is first shown.
    void SetPosition(TPosition position) { position_ = position; }
    TPosition Position() const { return position_; }
    // Whether the window system's close (close box, Alt+F4) closes the window.
    void SetFrameCloses(bool closes) { frameCloses_ = closes; }
    bool FrameCloses() const { return frameCloses_; }

    // The creation handler, run once after the window is built (by the
    // application's CreateForm).
    TNotifyEvent OnCreate;

    // Shows the window, the first time where its position says.
    void Show();
    // Shows the window modally and returns when it is closed; the other
    // windows take no input meanwhile.
    void ShowModal();
    // Hides the window; ends its modal showing, or the program when it is
    // the main window.
    void Close();

    // Controls and timers built on the form belong to it.
    void InsertComponent(TObject* component);

private:
    // A control joins the form's controls when it is built and leaves them
    // when it is destroyed.
    friend class TControl;
    void AddControl(TControl& control);
    void RemoveControl(TControl& control);
    // Destroys the controls and timers built on the form, the last built
    // first, while the window is still there.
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
    // The controls in the order they were built, the layout's: graphic
    // controls paint in this order, under all windowed controls.
    std::vector<TControl*> controls_;
    ImplPtr impl_;

    // --- Supplied by the backend -------------------------------------------
public:
    void SetWidth(int outerWidth);
    void SetHeight(int outerHeight);
    int Width() const;
    int Height() const;
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetColor(TColor color);
    void SetFont(const TFont& font);
    // The window's icon from picture files in memory, one per size.
    void SetIcon(const std::vector<std::string_view>& pictures);
    // The order in which Tab moves through the windowed controls.
    void SetTabOrder(const std::vector<TControl*>& order);
    bool Visible() const;
    // Whether the window is the active one, taking keyboard input.
    bool Active() const;
    Impl& Native() const { return *impl_; }

private:
    // The form's window, made when the form is.
    static ImplPtr DoCreateWindow(TForm& form);
    // The name and caption given to the window system.
    void DoSetName();
    void DoSetCaption();
    // The limits and frame applied to the window.
    void DoSetConstraints();
    void DoSetBorder();
    // Centres the window on the desktop's work area.
    void DoCentreOnDesktop();
    // Puts the window on screen, and hides it.
    void DoShow();
    void DoHide();
    // ShowModal's showing of the window and running of the system's messages
    // until DoEndModal.
    void DoShowModal();
    void DoEndModal();
    // A control joined controls_ (only its TControl part is built yet), or
    // left it.
    void DoAddControl(TControl& control);
    void DoRemoveControl(TControl& control);
};
