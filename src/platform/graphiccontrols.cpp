#include "graphiccontrols.h"

#include "application.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent)
    : QWidget(parent), TControl(this, false)
{
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged()
{
    // A stretched picture is fitted into the control: growing the control to
    // a large picture would cover the rest of the window. A control aligned
    // to the window's client area keeps filling it.
    if (autoSize_ && !stretch_ && Align() == TAlign::alNone && !picture_.Empty()) {
        resize(picture_.Width(), picture_.Height());
        SizeChangedByContent();
    }
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.Empty())
        return;
    QPainter painter(this);
    const QImage& image = picture_.Image();
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image);
        return;
    }
    QPoint origin(0, 0);
    if (center_)
        origin = QPoint((width() - image.width()) / 2, (height() - image.height()) / 2);
    painter.drawImage(origin, image);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        RunGuarded([this] { OnClick(this); });
}

TLabel::TLabel(QWidget* parent)
    : QLabel(parent), TControl(this, false)
{
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    resize(sizeHint());
    SizeChangedByContent();
}

TStaticText::TStaticText(QWidget* parent)
    : QLabel(parent), TControl(this, true)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TStaticText::SetCaption(const QString& caption)
{
    setText(caption);
    resize(sizeHint());
    SizeChangedByContent();
}

TBevel::TBevel(QWidget* parent)
    : QFrame(parent), TControl(this, false)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}
