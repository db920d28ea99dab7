#include "windowedcontrols.h"

#include "application.h"

#include <QCollator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

// --- TMemo -------------------------------------------------------------------

void TMemoLines::Clear()
{
    lines_.clear();
    Show();
}

void TMemoLines::Add(const QString& line)
{
    lines_.append(line);
    Show();
}

void TMemoLines::Assign(const QStringList& lines)
{
    lines_ = lines;
    Show();
}

void TMemoLines::Show()
{
    memo_.setPlainText(lines_.join(QLatin1Char('\n')));
}

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent), TControl(this, true), lines_(*this)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::ArrowCursor);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
}

void TMemo::SetVerticalScrollBar(bool on)
{
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetBorder(bool on)
{
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

// --- TListBox ----------------------------------------------------------------

int TListBoxItems::Count() const
{
    return list_.count();
}

QString TListBoxItems::Get(int index) const
{
    const QListWidgetItem* item = list_.item(index);
    return item ? item->text() : QString();
}

void TListBoxItems::Clear()
{
    list_.Fill({});
}

void TListBoxItems::Add(const QString& line)
{
    QStringList lines = ToStringList();
    lines.append(line);
    list_.Fill(lines);
}

void TListBoxItems::Assign(const QStringList& lines)
{
    list_.Fill(lines);
}

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent), TControl(this, true), items_(*this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TListBox::SetBorder(bool on)
{
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TListBox::Fill(const QStringList& lines)
{
    QStringList sortedLines = lines;
    if (sorted_) {
        // The system's order: by the locale, ignoring letter case; equal
        // texts in that order fall back to the plain text, so it is stable.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        std::stable_sort(sortedLines.begin(), sortedLines.end(), [&](const QString& a, const QString& b) {
            const int order = collator.compare(a, b);
            return order != 0 ? order < 0 : a < b;
        });
    }
    const QSignalBlocker blocker(this);
    clear();
    for (const QString& line : sortedLines) {
        auto* item = new QListWidgetItem(line);
        item->setSizeHint(QSize(0, itemHeight_));
        addItem(item);
    }
    setCurrentRow(-1);
}

void TListBox::SetItemIndex(int index)
{
    const QSignalBlocker blocker(this);
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void TListBox::RaiseClick()
{
    if (OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        quint16 key = static_cast<quint16>(event->key());
        RunGuarded([&] { OnKeyDown(this, key, event->modifiers()); });
    }
    if (OnKeyPress && !event->text().isEmpty()) {
        QChar ch = event->text().front();
        RunGuarded([&] { OnKeyPress(this, ch); });
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        RaiseClick();
}

void TListBox::keyReleaseEvent(QKeyEvent* event)
{
    if (OnKeyUp) {
        quint16 key = static_cast<quint16>(event->key());
        RunGuarded([&] { OnKeyUp(this, key, event->modifiers()); });
    }
    QListWidget::keyReleaseEvent(event);
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        RunGuarded([&] { OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y()); });
    }
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        RaiseClick();
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        RunGuarded([&] { OnMouseMove(this, event->modifiers(), p.x(), p.y()); });
    }
    const int before = currentRow();
    QListWidget::mouseMoveEvent(event);
    // Dragging with the button held moves the selection, as a move does.
    if ((event->buttons() & Qt::LeftButton) && currentRow() != before && currentRow() >= 0)
        RaiseClick();
}

void TListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint p = event->position().toPoint();
        RunGuarded([&] { OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y()); });
    }
    QListWidget::mouseReleaseEvent(event);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && OnDblClick)
        RunGuarded([this] { OnDblClick(this); });
}

// --- TButton -----------------------------------------------------------------

TButton::TButton(QWidget* parent)
    : QPushButton(parent), TControl(this, true)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            RunGuarded([this] { OnClick(this); });
    });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
