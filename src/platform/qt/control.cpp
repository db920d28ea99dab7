#include "control.h"

#include "controlimpl.h"
#include "qtfonts.h"
#include "text.h"

#include <QPalette>

#include <algorithm>

namespace {

void RememberGaps(TControl::Impl& impl)
{
    const QWidget* widget = impl.widget;
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return;
    impl.rightGap = parent->width() - (widget->x() + widget->width());
    impl.bottomGap = parent->height() - (widget->y() + widget->height());
}

} // namespace

TControl::TControl(TForm& owner, bool windowed, std::unique_ptr<Impl> impl)
    : owner_(owner), windowed_(windowed), impl_(std::move(impl))
{
    owner.InsertComponent(this);
}

TControl::~TControl()
{
    delete impl_->widget.data();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->widget->setGeometry(left, top, width, height);
    RememberGaps(*impl_);
}

void TControl::SetLeft(int left)
{
    impl_->widget->move(left, impl_->widget->y());
    RememberGaps(*impl_);
}

void TControl::SetTop(int top)
{
    impl_->widget->move(impl_->widget->x(), top);
    RememberGaps(*impl_);
}

int TControl::Left() const
{
    return impl_->widget->x();
}

int TControl::Top() const
{
    return impl_->widget->y();
}

int TControl::Width() const
{
    return impl_->widget->width();
}

int TControl::Height() const
{
    return impl_->widget->height();
}

void TControl::SetVisible(bool visible)
{
    impl_->widget->setVisible(visible);
}

bool TControl::Visible() const
{
    return !impl_->widget->isHidden();
}

void TControl::ShowHintState()
{
    impl_->widget->setToolTip(showHint_ ? ToQString(hint_) : QString());
}

void TControl::SetFont(const TFont& font)
{
    impl_->widget->setFont(ToQFont(font));
}

void TControl::SetColors(TColor background, TColor text)
{
    QWidget* widget = impl_->widget;
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, ToQColor(background));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, ToQColor(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void TControl::SetAnchors(TAnchors anchors)
{
    impl_->anchors = anchors;
    RememberGaps(*impl_);
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    QWidget* widget = impl_->widget;
    if (align_ == TAlign::alClient && widget->parentWidget())
        widget->setGeometry(widget->parentWidget()->rect());
}

void TControl::SetFocus()
{
    impl_->widget->setFocus(Qt::OtherFocusReason);
}

void SizeChangedByContent(TControl& control)
{
    RememberGaps(control.Native());
}

void ParentResizedByFrame(TControl& control, const QSize& size)
{
    TControl::Impl& impl = control.Native();
    if (control.Align() == TAlign::alClient)
        impl.widget->setGeometry(0, 0, size.width(), size.height());
    else
        RememberGaps(impl);
}

void ParentResized(TControl& control, const QSize& size)
{
    TControl::Impl& impl = control.Native();
    QWidget* widget = impl.widget;
    if (control.Align() == TAlign::alClient) {
        widget->setGeometry(0, 0, size.width(), size.height());
        return;
    }
    QRect r = widget->geometry();
    if (impl.anchors & akRight) {
        if (impl.anchors & akLeft)
            r.setWidth(std::max(0, size.width() - impl.rightGap - r.x()));
        else
            r.moveLeft(size.width() - impl.rightGap - r.width());
    }
    if (impl.anchors & akBottom) {
        if (impl.anchors & akTop)
            r.setHeight(std::max(0, size.height() - impl.bottomGap - r.y()));
        else
            r.moveTop(size.height() - impl.bottomGap - r.height());
    }
    if (r != widget->geometry())
        widget->setGeometry(r);
}
