#include "graphiccontrols.h"

#include "accessibility.h"
#include "application.h"
#include "captionmarks.h"
#include "controlimpl.h"
#include "firstframe.h"
#include "native.h"
#include "text.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>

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
        if (!IsDecoded(picture) && !FirstFrameShown()) {
            // Only the splash is needed for the first frame: this picture
            // comes a moment later.
            AfterFirstFrame([widget = QPointer<QWidget>(this)] {
                if (widget)
                    widget->update();
            });
            return;
        }
        QPainter painter(this);
        const QImage& pixels = NativeImage(picture);
        const TRect bounds = image->PictureBounds();
        if (image->Stretch()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(bounds.left, bounds.top, bounds.width, bounds.height), pixels);
            return;
        }
        painter.drawImage(QPoint(bounds.left, bounds.top), pixels);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            RaiseEvent(image->OnClick, image);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        UpdateOpacity();
    }

public:
    // A picture without transparency that covers the whole control hides
    // what lies under it, and Qt then paints nothing there: the splash keeps
    // the window's first frame to itself.
    void UpdateOpacity()
    {
        const TPicture& picture = image->Picture();
        const bool covers = IsOpaque(picture) &&
                            (image->Stretch() || (picture.Width() >= width() && picture.Height() >= height()));
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
};

ImageWidget& ImageOf(const TImage& image)
{
    return *static_cast<ImageWidget*>(image.Native().widget.data());
}

// A label that shows its caption's "&" marks as Windows does: QLabel shows
// them only with a buddy, which would also make them shortcuts. text() stays
// the caption as written.
class MarkedLabel : public QLabel {
public:
    using QLabel::QLabel;

    void SetCaption(std::string_view caption)
    {
        marked_ = MnemonicText(caption);
        setText(ToQString(caption));
        // Read as it shows, and naming the control it labels.
        setAccessibleName(PlainCaption(caption));
        if (labelFor)
            labelFor->setAccessibleName(accessibleName());
    }

    // The control this label names for screen readers (TLabel::SetLabelFor).
    // Not QLabel's buddy: that would make the label's mark a shortcut.
    QPointer<QWidget> labelFor;

    QSize sizeHint() const override
    {
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Flags(), marked_);
        const QMargins margins = contentsMargins();
        return text.size().grownBy(margins).expandedTo(minimumSize());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), Flags(), palette(), isEnabled(), marked_, foregroundRole());
    }

private:
    int Flags() const
    {
        int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
            flags |= Qt::TextHideMnemonic;
        return flags;
    }

    QString marked_;
};

// A label as screen readers see it: text as it shows (its accessible name),
// and the label of the control it names.
class LabelInterface final : public QAccessibleWidget {
public:
    explicit LabelInterface(MarkedLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        const QPointer<QWidget>& labelled = static_cast<MarkedLabel*>(widget())->labelFor;
        if ((match & QAccessible::Labelled) && labelled)
            found.append({QAccessible::queryAccessibleInterface(labelled), QAccessible::Labelled});
        return found;
    }
};

MarkedLabel& Label(const TControl& control)
{
    return *static_cast<MarkedLabel*>(control.Native().widget.data());
}

// A label's new caption, and the size that shows it.
void SetCaptionAndFit(TControl& control, const std::string& caption)
{
    MarkedLabel& label = Label(control);
    label.SetCaption(caption);
    const QSize size = label.sizeHint();
    control.ResizeToContent(size.width(), size.height());
}

} // namespace

QAccessibleInterface* LabelAccessible(QObject* object)
{
    auto* label = dynamic_cast<MarkedLabel*>(object);
    return label ? new LabelInterface(label) : nullptr;
}

QAccessibleInterface* ImageAccessible(QObject* object)
{
    // A picture, named by its accessible name.
    auto* image = dynamic_cast<ImageWidget*>(object);
    return image ? new QAccessibleWidget(image, QAccessible::Graphic) : nullptr;
}

bool IsDecoration(const QObject* object)
{
    const auto* image = dynamic_cast<const ImageWidget*>(object);
    return image && image->image->Decorative();
}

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
    ImageOf(*this).image = this;
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::DoRepaintPicture()
{
    ImageOf(*this).UpdateOpacity();
    Native().widget->update();
}

TLabel::TLabel(TForm& owner)
    : TControl(owner, false, NewControlImpl<MarkedLabel>(owner))
{
    MarkedLabel& label = Label(*this);
    label.setTextFormat(Qt::PlainText);
    label.setContentsMargins(0, 0, 0, 0);
    label.setMargin(0);
}

void TLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    SetCaptionAndFit(*this, caption);
}

void TLabel::SetLabelFor(TControl& control)
{
    MarkedLabel& label = Label(*this);
    label.labelFor = control.Native().widget;
    control.Native().widget->setAccessibleName(label.accessibleName());
}

TStaticText::TStaticText(TForm& owner)
    : TControl(owner, true, NewControlImpl<MarkedLabel>(owner))
{
    MarkedLabel& label = Label(*this);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TStaticText::SetCaption(const std::string& caption)
{
    caption_ = caption;
    SetCaptionAndFit(*this, caption);
}

TBevel::TBevel(TForm& owner)
    : TControl(owner, false, NewControlImpl<QFrame>(owner))
{
    static_cast<QFrame*>(Native().widget.data())->setFrameStyle(QFrame::Box | QFrame::Sunken);
}
