// What memos, list boxes and buttons keep, the same on every system: a memo's
// lines, a list box's items in the order shown, a button's caption. The
// backends show them in the system's controls.
#include "windowedcontrols.h"

#include <utility>

// --- TMemo -------------------------------------------------------------------

std::string TMemoLines::Get(int index) const
{
    return index >= 0 && index < Count() ? lines_[static_cast<size_t>(index)] : std::string();
}

void TMemoLines::Clear()
{
    lines_.clear();
    Show();
}

void TMemoLines::Add(const std::string& line)
{
    lines_.push_back(line);
    Show();
}

void TMemoLines::Assign(std::vector<std::string> lines)
{
    lines_ = std::move(lines);
    Show();
}

void TMemoLines::Show()
{
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines_[i];
    }
    memo_.DoSetText(text);
}

// --- TListBox ----------------------------------------------------------------

std::string TListBoxItems::Get(int index) const
{
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : std::string();
}

void TListBoxItems::Clear()
{
    Assign({});
}

void TListBoxItems::Add(const std::string& line)
{
    std::vector<std::string> lines = items_;
    lines.push_back(line);
    Assign(std::move(lines));
}

void TListBoxItems::Assign(std::vector<std::string> lines)
{
    // Kept in the order shown.
    if (list_.Sorted())
        SortListItems(lines);
    items_ = std::move(lines);
    list_.Fill(items_);
}

void TListBox::Fill(std::vector<std::string> items)
{
    if (sorted_)
        SortListItems(items);
    DoSetItems(items);
}

// --- TButton -----------------------------------------------------------------

void TButton::SetCaption(const std::string& caption)
{
    caption_ = caption;
    DoSetCaption();
}
