// An image control's placement of its picture, the same on every system.
#include "graphiccontrols.h"

void TImage::SetCenter(bool on)
{
    center_ = on;
    DoRepaintPicture();
}

void TImage::SetStretch(bool on)
{
    stretch_ = on;
    DoRepaintPicture();
}

TRect TImage::PictureBounds() const
{
    if (stretch_)
        return TRect{0, 0, Width(), Height()};
    if (center_)
        return TRect{(Width() - picture_.Width()) / 2, (Height() - picture_.Height()) / 2, picture_.Width(),
                     picture_.Height()};
    return TRect{0, 0, picture_.Width(), picture_.Height()};
}

void TImage::PictureChanged()
{
    // A stretched picture is fitted into the control: growing the control to
    // a large picture would cover the rest of the window. A control aligned
    // to the window's client area keeps filling it.
    if (autoSize_ && !stretch_ && Align() == TAlign::alNone && !picture_.Empty())
        ResizeToContent(picture_.Width(), picture_.Height());
    DoRepaintPicture();
}
