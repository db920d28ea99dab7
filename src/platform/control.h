#pragma once

#include "frameworktypes.h"

#include <QFont>
#include <QWidget>

// What every control of a layout has besides its Qt widget: bounds, anchors,
// a hint, colours. Graphic controls (images, labels, bevels) paint under the
// windowed ones (memos, lists, buttons).
class TControl {
public:
    TControl(QWidget* widget, bool windowed);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Widget() const { return widget_; }
    bool Windowed() const { return windowed_; }

    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);
    int Left() const { return widget_->x(); }
    int Top() const { return widget_->y(); }
    int Width() const { return widget_->width(); }
    int Height() const { return widget_->height(); }

    // Visible as the layout says, whether or not its window is on screen yet.
    void SetVisible(bool visible) { widget_->setVisible(visible); }
    bool Visible() const { return !widget_->isHidden(); }

    // Hints show as tooltips only where ShowHint is on and the hint is not empty.
    void SetHint(const QString& hint);
    QString Hint() const { return hint_; }
    void SetShowHint(bool show);
    bool ShowHint() const { return showHint_; }

    void SetFont(const QFont& font) { widget_->setFont(font); }
    void SetColors(const TColor& background, const TColor& text);

    void SetAnchors(TAnchors anchors);
    void SetAlign(TAlign align);
    TAlign Align() const { return align_; }
    // Keeps anchored and aligned controls in place when the window resizes.
    void ParentResized(const QSize& size);
    // The window's frame arrived and took its room from the client area:
    // only controls aligned to the client area follow.
    void ParentResizedByFrame(const QSize& size);

protected:
    // After a control changes its own size (auto-size), keeping the anchors.
    void SizeChangedByContent();

private:
    void RememberGaps();
    void UpdateToolTip();

    QWidget* widget_;
    bool windowed_;
    QString hint_;
    bool showHint_ = false;
    TAnchors anchors_ = akLeft | akTop;
    TAlign align_ = TAlign::alNone;
    int rightGap_ = 0;
    int bottomGap_ = 0;
};
