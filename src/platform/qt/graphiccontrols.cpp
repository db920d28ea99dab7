#include "graphiccontrols.h"

#include "application.h"
#include "controlimpl.h"
#include "native.h"
#include "text.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Paints the image control's picture and reports its clicks.
class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    TImage* image = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TPicture& picture = image->Picture();
        if (picture.Empty())
            return;
        QPainter painter(this);
        const QImage& pixels = NativeImage(picture);
        if (image->Stretch()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), pixels);
            return;
        }
        QPoint origin(0, 0);
        if (image->Center())
            origin = QPoint((width() - pixels.width()) / 2, (height() - pixels.height()) / 2);
        painter.drawImage(origin, pixels);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && image->OnClick)
            RunGuarded([this] { image->OnClick(image); });
    }
};

QLabel& Label(const TControl& control)
{
    return *static_cast<QLabel*>(control.Native().widget.data());
}

} // namespace

QWidget* NativeWidget(const TControl& control)
{
    return control.Native().widget;
}

QLabel* NativeLabel(const TLabel& label)
{
    return &Label(label);
}

QLabel* NativeLabel(const TStaticText& text)
{
    return &Label(text);
}

TImage::TImage(TForm& owner)
    : TControl(owner, false, NewControlImpl<ImageWidget>(owner))
{
    static_cast<ImageWidget*>(Native().widget.data())->image = this;
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::SetCenter(bool on)
{
    center_ = on;
    Native().widget->update();
}

void TImage::SetStretch(bool on)
{
    stretch_ = on;
    Native().widget->update();
}

void TImage::PictureChanged()
{
    // A stretched picture is fitted into the control: growing the control to
    // a large picture would cover the rest of the window. A control aligned
    // to the window's client area keeps filling it.
    QWidget* widget = Native().widget;
    if (autoSize_ && !stretch_ && Align() == TAlign::alNone && !picture_.Empty()) {
        widget->resize(picture_.Width(), picture_.Height());
        SizeChangedByContent(*this);
    }
    widget->update();
}

TLabel::TLabel(TForm& owner)
    : TControl(owner, false, NewControlImpl<QLabel>(owner))
{
    QLabel& label = Label(*this);
    label.setTextFormat(Qt::PlainText);
    label.setContentsMargins(0, 0, 0, 0);
    label.setMargin(0);
}

void TLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    QLabel& label = Label(*this);
    label.setText(ToQString(caption));
    label.resize(label.sizeHint());
    SizeChangedByContent(*this);
}

TStaticText::TStaticText(TForm& owner)
    : TControl(owner, true, NewControlImpl<QLabel>(owner))
{
    QLabel& label = Label(*this);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TStaticText::SetCaption(const std::string& caption)
{
    caption_ = caption;
    QLabel& label = Label(*this);
    label.setText(ToQString(caption));
    label.resize(label.sizeHint());
    SizeChangedByContent(*this);
}

TBevel::TBevel(TForm& owner)
    : TControl(owner, false, NewControlImpl<QFrame>(owner))
{
    static_cast<QFrame*>(Native().widget.data())->setFrameStyle(QFrame::Box | QFrame::Sunken);
}
