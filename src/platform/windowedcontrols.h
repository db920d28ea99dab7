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
    explicit TMemo(TForm& owner);
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    void SetVerticalScrollBar(bool on);
    void SetWordWrap(bool on);
    void SetBorder(bool on);
    // With dmAutomatic, pressing the left button starts dragging the control
    // instead of selecting text; nothing takes a drop, and the cursor says so
    // until the button is released or Esc is pressed.
    void SetDragMode(TDragMode mode);
    TDragMode DragMode() const { return dragMode_; }

private:
    friend class TMemoLines;
    void DoSetText(const std::string& text);

    TMemoLines lines_;
    TDragMode dragMode_ = TDragMode::dmManual;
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
    explicit TListBox(TForm& owner);

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetSorted(bool on) { sorted_ = on; }
    bool Sorted() const { return sorted_; }
    void SetItemHeight(int height);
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

private:
    friend class TListBoxItems;
    // Shows the items (sorted first when the list is sorted), none selected.
    void Fill(std::vector<std::string> items);
    // The backend's part of Fill: the system's list shows exactly these, none
    // selected.
    void DoSetItems(const std::vector<std::string>& items);

    TListBoxItems items_;
    bool sorted_ = false;
    int itemHeight_ = 13;
};

// The order of texts in a sorted list: the system's order (by the locale,
// ignoring letter case), ties broken by the plain text so that it is stable.
void SortListItems(std::vector<std::string>& items);

// A push button. Enter or Space clicks it while it has the focus. "&" in the
// caption as in TLabel.
class TButton : public TControl {
public:
    explicit TButton(TForm& owner);
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    TNotifyEvent OnClick;

private:
    // The backend's part of SetCaption: the system's button shows caption_.
    void DoSetCaption();

    std::string caption_;
};
