#include "localeorder.h"

#include <windows.h>

struct LocaleTextOrder::Impl {};

LocaleTextOrder::LocaleTextOrder() = default;
LocaleTextOrder::~LocaleTextOrder() = default;

int LocaleTextOrder::Compare(std::u16string_view a, std::u16string_view b) const
{
    // A comparison that fails tells nothing: the plain text decides.
    const int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                                     static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                                     static_cast<int>(b.size()));
    if (order == CSTR_LESS_THAN)
        return -1;
    if (order == CSTR_GREATER_THAN)
        return 1;
    return 0;
}
