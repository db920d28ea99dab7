#include "control.h"

#include <QPalette>

TControl::TControl(QWidget* widget, bool windowed)
    : widget_(widget), windowed_(windowed)
{
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
    RememberGaps();
}

void TControl::SetLeft(int left)
{
    widget_->move(left, widget_->y());
    RememberGaps();
}

void TControl::SetTop(int top)
{
    widget_->move(widget_->x(), top);
    RememberGaps();
}

void TControl::SetHint(const QString& hint)
{
    hint_ = hint;
    UpdateToolTip();
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    UpdateToolTip();
}

void TControl::UpdateToolTip()
{
    widget_->setToolTip(showHint_ ? hint_ : QString());
}

void TControl::SetColors(const TColor& background, const TColor& text)
{
    QPalette palette = widget_->palette();
    for (auto role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    RememberGaps();
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (align_ == TAlign::alClient && widget_->parentWidget())
        widget_->setGeometry(widget_->parentWidget()->rect());
}

void TControl::SizeChangedByContent()
{
    RememberGaps();
}

void TControl::RememberGaps()
{
    const QWidget* parent = widget_->parentWidget();
    if (!parent)
        return;
    rightGap_ = parent->width() - (widget_->x() + widget_->width());
    bottomGap_ = parent->height() - (widget_->y() + widget_->height());
}

void TControl::ParentResizedByFrame(const QSize& size)
{
    if (align_ == TAlign::alClient)
        widget_->setGeometry(0, 0, size.width(), size.height());
    else
        RememberGaps();
}

void TControl::ParentResized(const QSize& size)
{
    if (align_ == TAlign::alClient) {
        widget_->setGeometry(0, 0, size.width(), size.height());
        return;
    }
    QRect r = widget_->geometry();
    if (anchors_ & akRight) {
        if (anchors_ & akLeft)
            r.setWidth(std::max(0, size.width() - rightGap_ - r.x()));
        else
            r.moveLeft(size.width() - rightGap_ - r.width());
    }
    if (anchors_ & akBottom) {
        if (anchors_ & akTop)
            r.setHeight(std::max(0, size.height() - bottomGap_ - r.y()));
        else
            r.moveTop(size.height() - bottomGap_ - r.height());
    }
    if (r != widget_->geometry())
        widget_->setGeometry(r);
}
