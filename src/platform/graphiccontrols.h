#pragma once

#include "control.h"
#include "picture.h"

#include <string>

// A picture on a window. AutoSize makes the control take the picture's size;
// with Stretch the picture fills the control, which then keeps its size.
class TImage : public TControl {
public:
    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void SetCenter(bool on);
    void SetStretch(bool on);
    bool Stretch() const { return stretch_; }
    // A picture that only decorates: screen readers pass over it.
    void SetDecorative(bool on) { decorative_ = on; }
    bool Decorative() const { return decorative_; }

    // Where the picture shows, within the control's own coordinates: filling
    // it when stretched, else at its own size, centred or at the top left.
    TRect PictureBounds() const;

    TNotifyEvent OnClick;

private:
    void PictureChanged();

    TPicture picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
    bool decorative_ = false;

    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TImage(TForm& owner);

private:
    // The control paints its picture anew.
    void DoRepaintPicture();
};

// A line of text that sizes itself to its text and paints its background.
// "&" marks the next character as the shortcut (underlined); "&&" shows "&".
class TLabel : public TControl {
public:
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;

    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TLabel(TForm& owner);
    void SetCaption(const std::string& caption);
    // Screen readers take the label for the control's label: its caption (as
    // shown, marks dropped) names the control. Its "&" mark stays no shortcut.
    void SetLabelFor(TControl& control);
};

// A text with a window of its own; sizes itself to its text, growing to the
// right from its left edge. "&" as in TLabel.
class TStaticText : public TControl {
public:
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;

    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TStaticText(TForm& owner);
    void SetCaption(const std::string& caption);
};

// A lowered box framing other controls.
class TBevel : public TControl {
    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TBevel(TForm& owner);
};
