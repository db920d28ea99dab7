#include "control.h"

#include "controlimpl.h"
#include "qtfonts.h"
#include "text.h"

#include <QPalette>

void TControl::ImplDeleter::operator()(Impl* impl) const noexcept
{
    delete impl;
}

void TControl::DoSetBounds(int left, int top, int width, int height)
{
    impl_->widget->setGeometry(left, top, width, height);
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

void TControl::DoApplyHint()
{
    // A screen reader reads the hint that shows as the control's description.
    const QString shown = showHint_ ? ToQString(hint_) : QString();
    impl_->widget->setToolTip(shown);
    impl_->widget->setAccessibleDescription(shown);
}

void TControl::SetAccessibleName(const std::string& name)
{
    impl_->widget->setAccessibleName(ToQString(name));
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

void TControl::SetFocus()
{
    impl_->widget->setFocus(Qt::OtherFocusReason);
}
