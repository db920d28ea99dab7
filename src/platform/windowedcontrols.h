#pragma once

#include "control.h"
#include "stringlist.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

class TMemo;
class TListBox;

// A memo's lines: setting them shows them at once.
class TMemoLines : public TStrings {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    int Count() const override { return static_cast<int>(lines_.size()); }
    QString Get(int index) const override { return lines_.value(index); }
    void Clear() override;
    void Add(const QString& line) override;
    void Assign(const QStringList& lines) override;

private:
    void Show();
    TMemo& memo_;
    QStringList lines_;
};

// Several lines of text; read-only in the menu's windows.
class TMemo : public QPlainTextEdit, public TControl {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    void SetVerticalScrollBar(bool on);
    void SetWordWrap(bool on);
    void SetBorder(bool on);

private:
    TMemoLines lines_;
};

// A list box's items. A sorted list keeps them in the system's text order.
class TListBoxItems : public TStrings {
public:
    explicit TListBoxItems(TListBox& list) : list_(list) {}
    int Count() const override;
    QString Get(int index) const override;
    void Clear() override;
    void Add(const QString& line) override;
    void Assign(const QStringList& lines) override;

private:
    TListBox& list_;
};

// A list of texts with one selected entry. A user's click (also on the
// selected entry) or keyboard move raises OnClick; a double click raises
// OnClick for its first press, then OnDblClick. Setting ItemIndex from code
// raises nothing.
class TListBox : public QListWidget, public TControl {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent);

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    void SetSorted(bool on) { sorted_ = on; }
    bool Sorted() const { return sorted_; }
    void SetItemHeight(int height) { itemHeight_ = height; }
    int ItemHeight() const { return itemHeight_; }
    void SetBorder(bool on);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class TListBoxItems;
    void Fill(const QStringList& lines);
    void RaiseClick();

    TListBoxItems items_;
    bool sorted_ = false;
    int itemHeight_ = 13;
};

// A push button. Enter or Space clicks it while it has the focus.
class TButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
