// What every control keeps the same way on every system: its place among its
// owner's controls, its hint, and the anchors that keep its edges at their
// distances from its owner's.
#include "control.h"

#include "forms.h"

#include <algorithm>

TControl::TControl(TForm& owner, bool windowed, ImplPtr impl)
    : owner_(owner), windowed_(windowed), impl_(std::move(impl))
{
    owner.InsertComponent(this);
    owner.AddControl(*this);
}

TControl::~TControl()
{
    owner_.RemoveControl(*this);
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    DoApplyHint();
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    DoApplyHint();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    DoSetBounds(left, top, width, height);
    RememberGaps();
}

void TControl::SetLeft(int left)
{
    DoSetBounds(left, Top(), Width(), Height());
    RememberGaps();
}

void TControl::SetTop(int top)
{
    DoSetBounds(Left(), top, Width(), Height());
    RememberGaps();
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    RememberGaps();
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (align_ == TAlign::alClient)
        DoSetBounds(0, 0, owner_.ClientWidth(), owner_.ClientHeight());
}

void TControl::RememberGaps()
{
    rightGap_ = owner_.ClientWidth() - (Left() + Width());
    bottomGap_ = owner_.ClientHeight() - (Top() + Height());
}

void TControl::ResizeToContent(int width, int height)
{
    if (width != Width() || height != Height())
        DoSetBounds(Left(), Top(), width, height);
    RememberGaps();
}

void TControl::FollowClientArea(int clientWidth, int clientHeight)
{
    if (align_ == TAlign::alClient) {
        DoSetBounds(0, 0, clientWidth, clientHeight);
        return;
    }
    int left = Left();
    int top = Top();
    int width = Width();
    int height = Height();
    if (anchors_ & akRight) {
        if (anchors_ & akLeft)
            width = std::max(0, clientWidth - rightGap_ - left);
        else
            left = clientWidth - rightGap_ - width;
    }
    if (anchors_ & akBottom) {
        if (anchors_ & akTop)
            height = std::max(0, clientHeight - bottomGap_ - top);
        else
            top = clientHeight - bottomGap_ - height;
    }
    if (left != Left() || top != Top() || width != Width() || height != Height())
        DoSetBounds(left, top, width, height);
}

void TControl::FollowFrame(int clientWidth, int clientHeight)
{
    if (align_ == TAlign::alClient)
        DoSetBounds(0, 0, clientWidth, clientHeight);
    else
        RememberGaps();
}
