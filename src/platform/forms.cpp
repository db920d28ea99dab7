#include "forms.h"

#include "application.h"
#include "control.h"
#include "logging.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm() = default;

void TForm::RunCreateHandler()
{
    if (OnCreate)
        RunGuarded([this] { OnCreate(this); });
}

QSize TForm::FrameMargins() const
{
    // Known once the window system has framed the window; until then (and
    // always offscreen or without a window manager) the frame adds nothing.
    const QWindow* window = windowHandle();
    if (!window || !isVisible())
        return knownFrameExtra_;
    const QMargins margins = window->frameMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TForm::FrameExtra() const
{
    return isVisible() ? FrameMargins() : knownFrameExtra_;
}

void TForm::SetWidth(int outerWidth)
{
    sizeIsOuter_ = true;
    outerWidth_ = outerWidth;
    ApplyOuterGeometry();
}

void TForm::SetHeight(int outerHeight)
{
    sizeIsOuter_ = true;
    outerHeight_ = outerHeight;
    ApplyOuterGeometry();
}

void TForm::SetClientSize(int width, int height)
{
    sizeIsOuter_ = false;
    if (style_ == TBorderStyle::bsDialog)
        setFixedSize(width, height);
    else
        resize(width, height);
    const QSize extra = FrameExtra();
    outerWidth_ = width + extra.width();
    outerHeight_ = height + extra.height();
}

void TForm::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    minOuter_ = QSize(minWidth, minHeight);
    maxOuter_ = QSize(maxWidth, maxHeight);
    ApplyOuterGeometry();
}

void TForm::ApplyOuterGeometry()
{
    const QSize extra = FrameExtra();
    if (!minOuter_.isEmpty())
        setMinimumSize((minOuter_ - extra).expandedTo(QSize(1, 1)));
    if (!maxOuter_.isEmpty())
        setMaximumSize((maxOuter_ - extra).expandedTo(QSize(1, 1)));
    if (sizeIsOuter_ && outerWidth_ > 0 && outerHeight_ > 0)
        resize(QSize(outerWidth_, outerHeight_) - extra);
    else if (!sizeIsOuter_) {
        outerWidth_ = width() + extra.width();
        outerHeight_ = height() + extra.height();
    }
}

void TForm::SetBorder(TBorderStyle style, TBorderIcons icons)
{
    style_ = style;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == TBorderStyle::bsDialog)
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (icons & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style == TBorderStyle::bsSizeable) {
            if (icons & biMinimize)
                flags |= Qt::WindowMinimizeButtonHint;
            if (icons & biMaximize)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    setWindowFlags(flags);
    if (style == TBorderStyle::bsDialog)
        setFixedSize(size());
}

void TForm::SetColor(const TColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TForm::AddControl(TControl* control)
{
    controls_.push_back(control);
    RestackControls();
}

void TForm::RestackControls()
{
    // Graphic controls in layout order, then the windowed ones above them.
    for (TControl* control : controls_)
        if (!control->Windowed())
            control->Widget()->raise();
    for (TControl* control : controls_)
        if (control->Windowed())
            control->Widget()->raise();
}

void TForm::SetTabOrder(const std::vector<QWidget*>& order)
{
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm::PlaceOnScreen()
{
    if (placed_)
        return;
    placed_ = true;
    Centre();
}

void TForm::Centre()
{
    if (position_ != TPosition::poDesktopCenter)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize outer = size() + FrameExtra();
    move(desktop.center() - QPoint(outer.width() / 2, outer.height() / 2) + QPoint(1, 1));
}

void TForm::Show()
{
    PlaceOnScreen();
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    qCInfo(lcUi) << "modal box shown:" << objectName();
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    hide();
    qCInfo(lcUi) << "modal box closed:" << objectName();
    return 2; // mrCancel: nobody uses it
}

void TForm::Close()
{
    hide();
    if (modalLoop_)
        modalLoop_->quit();
    else if (Application && Application->MainForm() == this)
        QCoreApplication::quit();
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (!frameCloses_) {
        event->ignore();
        return;
    }
    event->accept();
    if (modalLoop_)
        modalLoop_->quit();
    else if (Application && Application->MainForm() == this)
        QCoreApplication::quit();
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // The window system may frame the window a little after it is shown
        // and not tell the window: look again a few times.
        for (int delay : {50, 200, 600, 1500})
            QTimer::singleShot(delay, this, &TForm::SyncFrame);
        SyncFrame();
        break;
    case QEvent::Move:
    case QEvent::WindowActivate:
        SyncFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TForm::SyncFrame()
{
    // The frame becomes known only after the window system has framed the
    // window: keep the outer size and limits as the layout gave them.
    const QSize extra = FrameMargins();
    if (isVisible() && extra != knownFrameExtra_) {
        knownFrameExtra_ = extra;
        // The frame takes its room from the client area, as if it had been
        // there from the start: the controls keep their places and sizes.
        if (sizeIsOuter_)
            frameResize_ = QSize(outerWidth_, outerHeight_) - extra;
        ApplyOuterGeometry();
        if (position_ == TPosition::poDesktopCenter)
            Centre();
    }
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool byFrame = size() == frameResize_;
    if (byFrame)
        frameResize_ = QSize();
    for (TControl* control : controls_) {
        if (byFrame)
            control->ParentResizedByFrame(size());
        else
            control->ParentResized(size());
    }
}
