#include "listorder.h"

#include "localeorder.h"
#include "unicode.h"

#include <algorithm>
#include <utility>

namespace {

// The systems compare UTF-16 text; an invalid byte reads as U+FFFD.
std::u16string ToUtf16(std::string_view text)
{
    std::u16string wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, at);
        const char32_t c = step.valid ? step.codePoint : U'\xFFFD';
        if (c >= 0x10000) {
            wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<char16_t>(c);
        }
        at += step.length;
    }
    return wide;
}

} // namespace

void SortInListOrder(std::vector<std::string>& items)
{
    const LocaleTextOrder order;
    std::vector<std::pair<std::u16string, std::string>> keyed;
    keyed.reserve(items.size());
    for (std::string& item : items)
        keyed.emplace_back(ToUtf16(item), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int compared = order.Compare(a.first, b.first);
        return compared != 0 ? compared < 0 : a.first < b.first;
    });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[i].second);
}
