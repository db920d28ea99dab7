// A sorted list's order on Linux: the user's locale's collation, ignoring
// letter case, as Qt's collator gives it, ties broken by the plain text. The
// core's order agrees with Qt's collator in each locale of the table; the
// tests of every system are in listorder_titles_test.cpp.
#include "listorder.h"
#include "listsort.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Titles that locales order differently: letter case, accents, letters
// some alphabets put after "z", the dotless i, digits, punctuation, other
// scripts, a character beyond 16 bits, and the empty title.
const std::vector<std::string> Titles{
    "Zeta",        "zeta",       "Alpha",       "alpha",          "\xc3\x84rger",    "Arger",
    "\xc3\x85sa",  "Ostra",      "\xc3\x96stra", "Stra\xc3\x9f" "e", "Strasse",        "ch\xc3\xa2teau",
    "chateau",     "Chaos",      "Hotel",       "cz",             "\xc4\xb1lik",     "Ilik",
    "ilik",        "10 Lives",   "9 Lives",     "_under",         "-dash",           "(Paren)",
    "\xd0\x91\xd0\xb5\xd1\x82\xd0\xb0", "\xd0\xb0\xd0\xbb\xd1\x8c\xd1\x84\xd0\xb0",
    "\xe3\x81\x82\xe3\x81\x84", "\xe3\x82\xa2\xe3\x82\xa4", "\xf0\x9f\x98\x80 Smile", "\xef\xbd\x81wide",
    "",
};

// The order Qt's collator gives in locale, as the Qt backend sorted before.
std::vector<std::string> QtOrder(const char* locale)
{
    QCollator collator{QLocale(QString::fromLatin1(locale))};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::vector<std::string> items = Titles;
    std::stable_sort(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
        const QString qa = QString::fromStdString(a);
        const QString qb = QString::fromStdString(b);
        const int order = collator.compare(qa, qb);
        return order != 0 ? order < 0 : qa < qb;
    });
    return items;
}

// Sets LC_ALL while it lives.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const char* locale)
    {
        if (const char* was = std::getenv("LC_ALL"))
            previous_ = was;
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleEnvironment()
    {
        if (previous_)
            setenv("LC_ALL", previous_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    std::optional<std::string> previous_;
};

class ListOrderInLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(ListOrderInLocale, AgreesWithQtsCollator)
{
    const LocaleEnvironment environment(GetParam());
    std::vector<std::string> items = Titles;
    std::reverse(items.begin(), items.end());
    SortInListOrder(items);
    EXPECT_EQ(items, QtOrder(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Locales, ListOrderInLocale,
                         ::testing::Values("C", "POSIX", "C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "sv_SE.UTF-8",
                                           "tr_TR.UTF-8", "cs_CZ.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8",
                                           "fr_FR@euro", "da_DK.ISO-8859-1"),
                         [](const ::testing::TestParamInfo<const char*>& locale) {
                             std::string name = locale.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace

// The list sorts with the core's order (SortListItems passes it on), here in
// the locale of an English user.
void SortAsTheListDoes(std::vector<std::string>& items)
{
    const LocaleEnvironment environment("en_US.UTF-8");
    SortInListOrder(items);
}
