// The user's order of texts as Qt's collator gives it on Linux (ICU below
// it): the locale that the environment names for numbers (LC_ALL,
// LC_NUMERIC, LANG), compared at ICU's secondary strength (letter case
// ignored, accents not), with Unicode normalisation and no numeric order; in
// the "C" locale, or one ICU does not know, the plain comparison of
// case-folded UTF-16 text.
#include "localeorder.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The locale's name without its code set and modifier ("de_DE.UTF-8" is
// "de_DE"); empty for the "C" locale.
std::string LocaleName()
{
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = std::getenv(variable);
        if (name && *name)
            break;
    }
    if (!name || !*name)
        return {};
    std::string locale(name);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return {};
    // A language ICU does not know reads as "C".
    if (!*uloc_getISO3Language(locale.c_str()))
        return {};
    return locale;
}

// The simple case folding of the code unit at at, as Qt folds text to
// compare it: a surrogate pair folds as its code point, and the unit of the
// folded pair that stands where this one does is returned.
char16_t FoldedUnit(std::u16string_view text, std::size_t at)
{
    const char16_t unit = text[at];
    if (U16_IS_LEAD(unit) && at + 1 < text.size() && U16_IS_TRAIL(text[at + 1]))
        return U16_LEAD(u_foldCase(U16_GET_SUPPLEMENTARY(unit, text[at + 1]), U_FOLD_CASE_DEFAULT));
    if (U16_IS_TRAIL(unit) && at > 0 && U16_IS_LEAD(text[at - 1]))
        return U16_TRAIL(u_foldCase(U16_GET_SUPPLEMENTARY(text[at - 1], unit), U_FOLD_CASE_DEFAULT));
    if (U16_IS_SURROGATE(unit))
        return unit;
    return static_cast<char16_t>(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
}

int CompareFolded(std::u16string_view a, std::u16string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = int(FoldedUnit(a, i)) - int(FoldedUnit(b, i));
        if (difference != 0)
            return difference;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

struct LocaleTextOrder::Impl {
    UCollator* collator = nullptr;
};

LocaleTextOrder::LocaleTextOrder()
    : impl_(std::make_unique<Impl>())
{
    const std::string locale = LocaleName();
    if (locale.empty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        return;
    }
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    impl_->collator = collator;
}

LocaleTextOrder::~LocaleTextOrder()
{
    if (impl_->collator)
        ucol_close(impl_->collator);
}

int LocaleTextOrder::Compare(std::u16string_view a, std::u16string_view b) const
{
    if (a.empty())
        return b.empty() ? 0 : -1;
    if (b.empty())
        return 1;
    if (!impl_->collator)
        return CompareFolded(a, b);
    const UCollationResult order = ucol_strcoll(impl_->collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                static_cast<int32_t>(b.size()));
    return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
}
