#pragma once

#include "fonts.h"
#include "frameworktypes.h"

#include <memory>
#include <string>

class TForm;

// What every control of a layout has: bounds, anchors, a hint, colours, a
// font. Graphic controls (images, labels, bevels) paint under the windowed
// ones (memos, lists, buttons, static texts). A control joins the form it is
// built on when it is built, after the controls built before it (the layout's
// order), and the form destroys it.
class TControl : public TObject {
public:
    // The native control, the backend's (Native() below); freed by the
    // backend, where it is a complete type.
    struct Impl;
    struct ImplDeleter {
        void operator()(Impl* impl) const noexcept;
    };
    using ImplPtr = std::unique_ptr<Impl, ImplDeleter>;

    ~TControl() override;

    bool Windowed() const { return windowed_; }
    TForm& Owner() const { return owner_; }

    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);

    // Hints show as tooltips only where ShowHint is on and the hint is not empty.
    void SetHint(const std::string& hint);
    const std::string& Hint() const { return hint_; }
    void SetShowHint(bool show);
    bool ShowHint() const { return showHint_; }

    void SetAnchors(TAnchors anchors);
    void SetAlign(TAlign align);
    TAlign Align() const { return align_; }

    // For the backend. The control's content gave it a new size (auto-size);
    // it keeps its anchors.
    void ResizeToContent(int width, int height);
    // The owner's client area has the new size: anchored and aligned controls
    // follow it.
    void FollowClientArea(int clientWidth, int clientHeight);
    // The window's frame arrived and took its room from the client area: only
    // controls aligned to the client area follow.
    void FollowFrame(int clientWidth, int clientHeight);

protected:
    // The derived control's constructor (the backend's) makes impl, the
    // native control; the control then joins its owner's controls.
    TControl(TForm& owner, bool windowed, ImplPtr impl);

private:
    // The distances of the right and bottom edges from the owner's, which
    // anchors keep.
    void RememberGaps();

    TForm& owner_;
    bool windowed_;
    std::string hint_;
    bool showHint_ = false;
    TAlign align_ = TAlign::alNone;
    TAnchors anchors_ = akLeft | akTop;
    int rightGap_ = 0;
    int bottomGap_ = 0;
    ImplPtr impl_;

    // --- Supplied by the backend -------------------------------------------
public:
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Visible as the layout says, whether or not its window is on screen yet.
    void SetVisible(bool visible);
    bool Visible() const;
    // What a screen reader calls the control where no text of its own names
    // it (a picture); its hint, where shown, is its description.
    void SetAccessibleName(const std::string& name);
    void SetFont(const TFont& font);
    void SetColors(TColor background, TColor text);
    // Gives a windowed control the keyboard focus.
    void SetFocus();
    Impl& Native() const { return *impl_; }

private:
    // The tooltip shows hint_ while showHint_ is on.
    void DoApplyHint();
    // The native control takes the bounds.
    void DoSetBounds(int left, int top, int width, int height);
};
