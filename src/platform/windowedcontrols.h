#pragma once

#include "control.h"
#include "stringlist.h"

#include <string>
#include <vector>

class TMemo;
class TListBox;

// A memo's lines: setting them shows them at once.
class TMemoLines : public TStrings {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Get(int index) const override;
    void Clear() override;
    void Add(const std::string& line) override;
    void Assign(std::vector<std::string> lines) override;

private:
    void Show();
    TMemo& memo_;
    std::vector<std::string> lines_;
};

// Several lines of text; read-only in the menu's windows.
class TMemo : public TControl {
public:
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    TDragMode DragMode() const { return dragMode_; }

private:
    friend class TMemoLines;

    TMemoLines lines_;
    TDragMode dragMode_ = TDragMode::dmManual;

    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TMemo(TForm& owner);
    void SetVerticalScrollBar(bool on);
    void SetWordWrap(bool on);
    void SetBorder(bool on);
    // With dmAutomatic, pressing the left button starts dragging the control
    // instead of selecting text; nothing takes a drop, and the cursor says so
    // until the button is released or Esc is pressed.
    void SetDragMode(TDragMode mode);

private:
    // The system's memo shows the lines, joined by "\n".
    void DoSetText(const std::string& text);
};

// A list box's items. A sorted list keeps them in the system's text order.
class TListBoxItems : public TStrings {
public:
    explicit TListBoxItems(TListBox& list) : list_(list) {}
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override;
    void Clear() override;
    void Add(const std::string& line) override;
    void Assign(std::vector<std::string> lines) override;

private:
    TListBox& list_;
    std::vector<std::string> items_;
};

// A list of texts with one selected entry. A user's click (also on the
// selected entry) or keyboard move raises OnClick; a double click raises
// OnClick for its first press, then OnDblClick. Setting ItemIndex from code
// raises nothing.
class TListBox : public TControl {
public:
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    void SetSorted(bool on) { sorted_ = on; }
    bool Sorted() const { return sorted_; }
    int ItemHeight() const { return itemHeight_; } // for tests

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

private:
    friend class TListBoxItems;
    // Shows the items (sorted first when the list is sorted), none selected.
    void Fill(std::vector<std::string> items);

    TListBoxItems items_;
    bool sorted_ = false;
    int itemHeight_ = 13;

    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TListBox(TForm& owner);
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int height);
    void SetBorder(bool on);

private:
    // The system's list shows exactly these items, none selected.
    void DoSetItems(const std::vector<std::string>& items);
};

// The order of texts in a sorted list: the system's order (by the locale,
// ignoring letter case), ties broken by the plain text so that it is stable.
void SortListItems(std::vector<std::string>& items);

// A push button. Enter or Space clicks it while it has the focus. "&" in the
// caption as in TLabel.
class TButton : public TControl {
public:
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    TNotifyEvent OnClick;

private:
    std::string caption_;

    // --- Supplied by the backend -------------------------------------------
public:
    // Makes the native control, which joins the form.
    explicit TButton(TForm& owner);

private:
    // The system's button shows caption_.
    void DoSetCaption();
};
