#include "autodrag.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

AutoDrag::AutoDrag(QWidget& target) : QObject(&target), target_(target)
{
    target_.installEventFilter(this);
}

AutoDrag::~AutoDrag()
{
    End();
}

void AutoDrag::Begin()
{
    dragging_ = true;
    // Esc and losing the focus end a drag wherever the keyboard is.
    qApp->installEventFilter(this);
    QGuiApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
}

void AutoDrag::End()
{
    if (!dragging_)
        return;
    dragging_ = false;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool AutoDrag::eventFilter(QObject* watched, QEvent* event)
{
    const bool onTarget = watched == &target_;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!onTarget)
            return false;
        if (!dragging_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Begin();
        return dragging_;
    case QEvent::MouseMove:
        return onTarget && dragging_;
    case QEvent::MouseButtonRelease:
        if (!onTarget || !dragging_)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            End();
        return true;
    case QEvent::KeyPress:
        // Seen first by the window, then by the focused widget: ended there.
        if (dragging_ && watched->isWidgetType() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            End();
            return true;
        }
        return false;
    case QEvent::ApplicationDeactivate:
        End();
        return false;
    default:
        return false;
    }
}
