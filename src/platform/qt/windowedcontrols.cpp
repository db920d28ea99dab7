#include "windowedcontrols.h"

#include "application.h"
#include "autodrag.h"
#include "captionmarks.h"
#include "controlimpl.h"
#include "native.h"
#include "text.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

TMouseButton MouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

// A list box's widget: raises the list's events for what the user does.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    TListBox* list = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (list->OnKeyDown) {
            std::uint16_t key = VirtualKey(*event);
            RaiseEvent(list->OnKeyDown, list, key, ShiftState(*event));
        }
        if (list->OnKeyPress && !event->text().isEmpty()) {
            char32_t ch = event->text().toUcs4().value(0);
            RaiseEvent(list->OnKeyPress, list, ch);
        }
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && currentRow() >= 0)
            RaiseClick();
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (list->OnKeyUp) {
            std::uint16_t key = VirtualKey(*event);
            RaiseEvent(list->OnKeyUp, list, key, ShiftState(*event));
        }
        QListWidget::keyReleaseEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (list->OnMouseDown) {
            const QPoint p = event->position().toPoint();
            RaiseEvent(list->OnMouseDown, list, MouseButton(event->button()), ShiftState(*event), p.x(), p.y());
        }
        QListWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
            RaiseClick();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (list->OnMouseMove) {
            const QPoint p = event->position().toPoint();
            RaiseEvent(list->OnMouseMove, list, ShiftState(*event), p.x(), p.y());
        }
        const int before = currentRow();
        QListWidget::mouseMoveEvent(event);
        // Dragging with the button held moves the selection, as a move does.
        if ((event->buttons() & Qt::LeftButton) && currentRow() != before && currentRow() >= 0)
            RaiseClick();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (list->OnMouseUp) {
            const QPoint p = event->position().toPoint();
            RaiseEvent(list->OnMouseUp, list, MouseButton(event->button()), ShiftState(*event), p.x(), p.y());
        }
        QListWidget::mouseReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
            RaiseEvent(list->OnDblClick, list);
    }

private:
    void RaiseClick()
    {
        RaiseEvent(list->OnClick, list);
    }
};

// A push button's widget: Enter clicks it as Space does.
class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

template <class Widget>
Widget& NativeOf(const TControl& control)
{
    return *static_cast<Widget*>(control.Native().widget.data());
}

} // namespace

QListWidget* NativeList(const TListBox& list)
{
    return &NativeOf<QListWidget>(list);
}

QPlainTextEdit* NativeMemo(const TMemo& memo)
{
    return &NativeOf<QPlainTextEdit>(memo);
}

QPushButton* NativeButton(const TButton& button)
{
    return &NativeOf<QPushButton>(button);
}

// --- TMemo -------------------------------------------------------------------

TMemo::TMemo(TForm& owner)
    : TControl(owner, true, NewControlImpl<QPlainTextEdit>(owner)), lines_(*this)
{
    QPlainTextEdit& memo = NativeOf<QPlainTextEdit>(*this);
    memo.setReadOnly(true);
    // As the system's read-only edit: a caret shows where the focus is, and
    // the keys move it through the text.
    memo.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo.setUndoRedoEnabled(false);
    memo.setTabChangesFocus(true);
    memo.setAttribute(Qt::WA_InputMethodEnabled, false);
    memo.viewport()->setCursor(Qt::ArrowCursor);
    memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.document()->setDocumentMargin(1);
}

void TMemo::DoSetText(const std::string& text)
{
    NativeOf<QPlainTextEdit>(*this).setPlainText(ToQString(text));
}

void TMemo::SetDragMode(TDragMode mode)
{
    dragMode_ = mode;
    QPlainTextEdit& memo = NativeOf<QPlainTextEdit>(*this);
    QWidget* view = memo.viewport();
    auto* drag = view->findChild<AutoDrag*>(QString(), Qt::FindDirectChildrenOnly);
    if (mode == TDragMode::dmAutomatic && !drag)
        new AutoDrag(*view);
    else if (mode == TDragMode::dmManual)
        delete drag;
    // A click starts a drag and leaves the focus where it is; Tab still
    // reaches the memo for its keys.
    memo.setFocusPolicy(mode == TDragMode::dmAutomatic ? Qt::TabFocus : Qt::StrongFocus);
}

void TMemo::SetVerticalScrollBar(bool on)
{
    NativeOf<QPlainTextEdit>(*this).setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool on)
{
    NativeOf<QPlainTextEdit>(*this).setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetBorder(bool on)
{
    NativeOf<QPlainTextEdit>(*this).setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

// --- TListBox ----------------------------------------------------------------

TListBox::TListBox(TForm& owner)
    : TControl(owner, true, NewControlImpl<ListWidget>(owner)), items_(*this)
{
    auto& list = NativeOf<ListWidget>(*this);
    list.list = this;
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setUniformItemSizes(true);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TListBox::SetBorder(bool on)
{
    NativeOf<QListWidget>(*this).setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
}

void TListBox::DoSetItems(const std::vector<std::string>& items)
{
    auto& list = NativeOf<QListWidget>(*this);
    const QSignalBlocker blocker(&list);
    list.clear();
    for (const std::string& line : items) {
        auto* item = new QListWidgetItem(ToQString(line));
        item->setSizeHint(QSize(0, itemHeight_));
        list.addItem(item);
    }
    list.setCurrentRow(-1);
}

int TListBox::ItemIndex() const
{
    return NativeOf<QListWidget>(*this).currentRow();
}

void TListBox::SetItemIndex(int index)
{
    auto& list = NativeOf<QListWidget>(*this);
    const QSignalBlocker blocker(&list);
    if (index < 0 || index >= list.count()) {
        list.setCurrentRow(-1);
        list.clearSelection();
        return;
    }
    list.setCurrentRow(index);
}

// --- TButton -----------------------------------------------------------------

TButton::TButton(TForm& owner)
    : TControl(owner, true, NewControlImpl<ButtonWidget>(owner))
{
    auto& button = NativeOf<QPushButton>(*this);
    button.setAutoDefault(false);
    button.setDefault(false);
    button.setFocusPolicy(Qt::StrongFocus);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { RaiseEvent(OnClick, this); });
}

void TButton::DoSetCaption()
{
    NativeOf<QPushButton>(*this).setText(MnemonicText(caption_));
}
