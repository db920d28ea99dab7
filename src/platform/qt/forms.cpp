#include "forms.h"

#include "accessibility.h"
#include "application.h"
#include "control.h"
#include "controlimpl.h"
#include "decodedpicture.h"
#include "exception.h"
#include "firstframe.h"
#include "framebuttons.h"
#include "framehints.h"
#include "native.h"
#include "qtfonts.h"
#include "text.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace {

// The form's window: hands the window system's events to the form's logic.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm::Impl& form) : QWidget(nullptr, Qt::Window), form_(form)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm::Impl& form_;
};

} // namespace

struct TForm::Impl {
    explicit Impl(TForm& owner) : form(owner), window(new FormWidget(*this)) {}
    ~Impl() { delete window; }

    QSize FrameMargins() const;
    void SyncFrame();
    void ApplyOuterGeometry();
    // Marks the form as sized by its outer size from now on.
    void SizeByOuter();
    void RestackControls();
    void Shown();
    void Resized();

    TForm& form;
    QWidget* window;
    // How the form was last sized: set by SetWidth and SetHeight, cleared by
    // SetClientSize. Sized by its outer size, the form keeps that size when
    // the frame becomes known, and the client area gives way.
    bool sizedByOuter = false;
    // What Width and Height report. Sized by its outer size: the size asked
    // for (a part not asked for yet is 0). Otherwise the client size plus the
    // frame known so far, set anew whenever either changes.
    QSize outerSize{0, 0};
    // The client size last given by SetClientSize, which the largest size
    // never cuts; cleared (made empty) by SetWidth and SetHeight.
    QSize sizedClient;
    // The frame's width and height (both sides together) as last seen on the
    // shown window: 0 until the window system frames it, and what the form
    // counts with while the window is hidden.
    QSize frameSeen{0, 0};
    // The client size asked for when a newly seen frame took its room from a
    // form sized by its outer size; set then, cleared by the resize that
    // brings it (which the controls follow as the frame's, not the user's).
    QSize clientResizeForFrame;
    QEventLoop* modalLoop = nullptr;
};

bool FormWidget::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        form_.Shown();
        break;
    case QEvent::Move:
    case QEvent::WindowActivate:
        form_.SyncFrame();
        break;
    default:
        break;
    }
    return handled;
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (!form_.form.FrameCloses()) {
        event->ignore();
        return;
    }
    event->accept();
    form_.form.Close();
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_.Resized();
}

namespace {

// A window as screen readers see it: a dialog while it is shown modally (as
// the boxes are), its decorative pictures left out.
class FormInterface final : public QAccessibleWidget {
public:
    explicit FormInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return widget()->isModal() ? QAccessible::Dialog : QAccessible::Window;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Children() const
    {
        QList<QWidget*> shown;
        for (QWidget* child : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !IsDecoration(child))
                shown.append(child);
        return shown;
    }
};

} // namespace

QAccessibleInterface* FormAccessible(QObject* object)
{
    auto* window = dynamic_cast<FormWidget*>(object);
    return window ? new FormInterface(window) : nullptr;
}

QWidget* FormWindow(const TForm& form)
{
    return form.Native().window;
}

QWidget* NativeWidget(const TForm& form)
{
    return FormWindow(form);
}

TForm::ImplPtr TForm::DoCreateWindow(TForm& form)
{
    return ImplPtr(new Impl(form));
}

void TForm::ImplDeleter::operator()(Impl* impl) const noexcept
{
    delete impl;
}

void TForm::DoSetName()
{
    impl_->window->setObjectName(ToQString(name_));
}

void TForm::DoSetCaption()
{
    // Qt takes "[*]" in a title for its modified mark and drops it; doubled,
    // it shows as written.
    impl_->window->setWindowTitle(ToQString(caption_).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    if (Application && Application->MainForm() == this)
        AnnounceApplicationName();
}

QSize TForm::Impl::FrameMargins() const
{
    // Known once the window system has framed the window; until then (and
    // always offscreen or without a window manager) the frame adds nothing.
    const QWindow* handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return frameSeen;
    const QMargins margins = handle->frameMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TForm::SetWidth(int outerWidth)
{
    impl_->SizeByOuter();
    impl_->outerSize.setWidth(outerWidth);
    impl_->ApplyOuterGeometry();
}

void TForm::SetHeight(int outerHeight)
{
    impl_->SizeByOuter();
    impl_->outerSize.setHeight(outerHeight);
    impl_->ApplyOuterGeometry();
}

int TForm::Width() const
{
    return impl_->outerSize.width();
}

int TForm::Height() const
{
    return impl_->outerSize.height();
}

int TForm::ClientWidth() const
{
    return impl_->window->width();
}

int TForm::ClientHeight() const
{
    return impl_->window->height();
}

void TForm::SetClientSize(int width, int height)
{
    impl_->sizedByOuter = false;
    impl_->sizedClient = QSize(width, height);
    impl_->window->setMaximumSize(impl_->window->maximumSize().expandedTo(impl_->sizedClient));
    if (borderStyle_ == TBorderStyle::bsDialog)
        impl_->window->setFixedSize(width, height);
    else
        impl_->window->resize(width, height);
    impl_->outerSize = QSize(width, height) + impl_->FrameMargins();
}

void TForm::DoSetConstraints()
{
    impl_->ApplyOuterGeometry();
}

void TForm::Impl::ApplyOuterGeometry()
{
    const QSize extra = FrameMargins();
    const QSize minOuter(form.limits_.minWidth, form.limits_.minHeight);
    const QSize maxOuter(form.limits_.maxWidth, form.limits_.maxHeight);
    if (!minOuter.isEmpty())
        window->setMinimumSize((minOuter - extra).expandedTo(QSize(1, 1)));
    // The largest size never cuts the client area the form was sized to,
    // whatever the frame takes of the outer size.
    if (!maxOuter.isEmpty())
        window->setMaximumSize((maxOuter - extra).expandedTo(QSize(1, 1)).expandedTo(sizedClient));
    if (sizedByOuter && outerSize.width() > 0 && outerSize.height() > 0)
        window->resize(outerSize - extra);
    else if (!sizedByOuter)
        outerSize = window->size() + extra;
}

void TForm::Impl::SizeByOuter()
{
    sizedByOuter = true;
    sizedClient = QSize();
}

void TForm::DoSetBorder()
{
    const TBorderStyle style = borderStyle_;
    const TBorderIcons icons = borderIcons_;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == TBorderStyle::bsDialog)
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    const TFrameButtons buttons = FrameButtons(style, icons);
    if (buttons.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (buttons.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    impl_->window->setWindowFlags(flags);
    if (style == TBorderStyle::bsDialog)
        impl_->window->setFixedSize(impl_->window->size());
}

void TForm::SetColor(TColor color)
{
    QPalette palette = impl_->window->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    impl_->window->setPalette(palette);
    impl_->window->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& font)
{
    const QFont qtFont = ToQFont(font);
    impl_->window->setFont(qtFont);
    // The controls draw in the window's font: load it now, before any of them
    // has a text. The first text waits for the session bus (application.cpp),
    // so the font loads in that wait instead of after it.
    (void)QFontMetrics(qtFont, impl_->window).height();
}

void TForm::SetIcon(const std::vector<std::string_view>& pictures)
{
    std::vector<QByteArray> files;
    for (std::string_view picture : pictures)
        files.emplace_back(picture.data(), static_cast<qsizetype>(picture.size()));
    // The icon is not part of the first frame.
    AfterFirstFrame([window = QPointer<QWidget>(impl_->window), files = std::move(files)] {
        if (!window)
            return;
        QIcon icon;
        for (const QByteArray& file : files) {
            // Through the media decoder, which goes straight to the file's
            // format instead of loading every image plugin.
            try {
                const auto picture = DecodePicture(std::string_view(file.constData(), static_cast<std::size_t>(file.size())),
                                                   "window icon");
                icon.addPixmap(QPixmap::fromImage(picture->image));
            } catch (const Exception&) {
                // An icon that does not decode is left out, as the system
                // leaves out a broken icon.
            }
        }
        window->setWindowIcon(icon);
    });
}

void TForm::DoAddControl(TControl&)
{
    impl_->RestackControls();
}

void TForm::DoRemoveControl(TControl&)
{
    // The control's widget goes with it.
}

void TForm::Impl::RestackControls()
{
    // Graphic controls in layout order, then the windowed ones above them.
    for (TControl* control : form.controls_)
        if (!control->Windowed())
            control->Native().widget->raise();
    for (TControl* control : form.controls_)
        if (control->Windowed())
            control->Native().widget->raise();
}

void TForm::SetTabOrder(const std::vector<TControl*>& order)
{
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Native().widget, order[i]->Native().widget);
}

void TForm::DoCentreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize outer = impl_->window->size() + impl_->FrameMargins();
    const TPoint origin = CentredOrigin(desktop.x(), desktop.y(), desktop.width(), desktop.height(), outer.width(),
                                        outer.height());
    impl_->window->move(origin.x, origin.y);
}

void TForm::DoShow()
{
    OfferFrame(*impl_->window, borderStyle_, borderIcons_);
    impl_->window->show();
    impl_->window->raise();
    impl_->window->activateWindow();
}

bool TForm::Visible() const
{
    return impl_->window->isVisible();
}

bool TForm::Active() const
{
    return impl_->window->isActiveWindow();
}

void TForm::DoShowModal()
{
    impl_->window->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    impl_->modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    impl_->modalLoop = nullptr;
    impl_->window->hide();
}

void TForm::DoHide()
{
    impl_->window->hide();
}

void TForm::DoEndModal()
{
    impl_->window->hide();
    if (impl_->modalLoop)
        impl_->modalLoop->quit();
}

void TForm::Impl::Shown()
{
    // The window system may frame the window a little after it is shown
    // and not tell the window: look again a few times.
    for (int delay : {50, 200, 600, 1500})
        QTimer::singleShot(delay, window, [this] { SyncFrame(); });
    SyncFrame();
    WatchForFirstFrame(window);
}

void TForm::Impl::SyncFrame()
{
    // The frame becomes known only after the window system has framed the
    // window: keep the outer size and limits as the layout gave them.
    const QSize extra = FrameMargins();
    if (window->isVisible() && extra != frameSeen) {
        frameSeen = extra;
        // The frame takes its room from the client area, as if it had been
        // there from the start: the controls keep their places and sizes.
        if (sizedByOuter)
            clientResizeForFrame = outerSize - extra;
        ApplyOuterGeometry();
        if (form.Position() == TPosition::poDesktopCenter)
            form.DoCentreOnDesktop();
    }
}

void TForm::Impl::Resized()
{
    const QSize size = window->size();
    const bool byFrame = size == clientResizeForFrame;
    if (byFrame)
        clientResizeForFrame = QSize();
    for (TControl* control : form.controls_) {
        if (byFrame)
            control->FollowFrame(size.width(), size.height());
        else
            control->FollowClientArea(size.width(), size.height());
    }
}
