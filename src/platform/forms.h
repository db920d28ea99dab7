#pragma once

#include "fonts.h"
#include "frameworktypes.h"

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

    void SetBorder(TBorderStyle style, TBorderIcons icons);
    void SetPosition(TPosition position);
    void SetColor(TColor color);
    void SetFont(const TFont& font);
    // The window's icon from picture files in memory, one per size.
    void SetIcon(const std::vector<std::string_view>& pictures);
    // Whether the window system's close (close box, Alt+F4) closes the window.
    void SetFrameCloses(bool closes);

    // Controls in the order of the layout; graphic controls paint in this
    // order, under all windowed controls.
    void AddControl(TControl* control);
    // The order in which Tab moves through the windowed controls.
    void SetTabOrder(const std::vector<TControl*>& order);

    // The creation handler, run once after the window is built.
    TNotifyEvent OnCreate;
    void RunCreateHandler();

    void Show();
    bool Visible() const;
    // Whether the window is the active one, taking keyboard input.
    bool Active() const;
    // Shows the window modally and returns when it is closed; the other
    // windows take no input meanwhile.
    int ShowModal();
    void Close();

    // Controls and timers built on the form belong to it.
    void InsertComponent(TObject* component);

    // The backend's part: the native window and what it needs.
    struct Impl;
    Impl& Native() const { return *impl_; }

private:
    // The backend's parts: the name and caption given to the window system,
    // and ShowModal's showing of the window and running of the system's
    // messages until it closes.
    void ShowName();
    void ShowCaption();
    void RunModal();
    // Destroys the controls and timers built on the form, the last built
    // first; the backend's destructor calls it before the window goes.
    void DestroyComponents();

    std::string name_;
    std::string caption_;
    std::vector<std::unique_ptr<TObject>> components_;
    std::unique_ptr<Impl> impl_;
};
