#pragma once

#include <memory>
#include <string_view>

// The system's comparison of texts for the user, ignoring letter case: on
// Windows CompareStringW with the user's locale; elsewhere the collation of
// the locale the environment names (LC_ALL, LC_NUMERIC, LANG) through ICU,
// with the plain comparison of case-folded text in the "C" locale. Made
// once for a sort: it reads the locale when it is made.
class LocaleTextOrder {
public:
    LocaleTextOrder();
    ~LocaleTextOrder();
    LocaleTextOrder(const LocaleTextOrder&) = delete;
    LocaleTextOrder& operator=(const LocaleTextOrder&) = delete;

    // Below zero when a comes first, above zero when b does, zero when the
    // locale does not tell them apart.
    int Compare(std::u16string_view a, std::u16string_view b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
