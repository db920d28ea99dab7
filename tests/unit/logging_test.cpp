#include "logging.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct RulesCase {
    const char* rules;
    const char* category;
    bool enabled;
};

void PrintTo(const RulesCase& c, std::ostream* out)
{
    *out << '"' << c.rules << "\" for " << c.category;
}

class LogRulesTable : public ::testing::TestWithParam<RulesCase> {};

TEST_P(LogRulesTable, EnableCategoriesAsQtRulesDo)
{
    EXPECT_EQ(LogRulesEnable(GetParam().rules, GetParam().category), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogRulesTable,
    ::testing::Values(
        RulesCase{"", "menu.ui", false},
        RulesCase{"menu.*=true", "menu.ui", true},
        RulesCase{"menu.*=true", "menu.catalogue", true},
        RulesCase{"menu.ui=true", "menu.ui", true},
        RulesCase{"menu.ui=true", "menu.uix", false},
        RulesCase{"menu.ui=true", "menu.process", false},
        RulesCase{"menu.ui.info=true;menu.process.info=true", "menu.process", true},
        RulesCase{"menu.ui.info=true;menu.process.info=true", "menu.sound", false},
        RulesCase{"menu.sound.debug=true", "menu.sound", true},
        RulesCase{"menu.sound.warning=true", "menu.sound", true},
        RulesCase{"menu.sound.critical=true", "menu.sound", true},
        RulesCase{"*=true", "menu.ui", true},
        RulesCase{"*.debug=true", "menu.ui", true},
        RulesCase{"*.ui=true", "menu.ui", true},
        RulesCase{"*.ui=true", "menu.sound", false},
        RulesCase{"*cat*=true", "menu.catalogue", true},
        RulesCase{"menu.*.ui=true", "menu.ui", false}, // "*" in the middle matches nothing
        RulesCase{"menu.*=true;menu.sound=false", "menu.sound", false},
        RulesCase{"menu.*=true;menu.sound=false", "menu.ui", true},
        RulesCase{"menu.sound=false;menu.*=true", "menu.sound", true}, // the last matching rule wins
        RulesCase{"menu.*=true\nmenu.ui=false", "menu.ui", false},
        RulesCase{"menu.*=false\r\nmenu.ui=true\r\n", "menu.ui", true},
        RulesCase{" menu.ui = true ; ", "menu.ui", true},
        RulesCase{"menu.ui=yes", "menu.ui", false},
        RulesCase{"menu.ui=true=false", "menu.ui", false},
        RulesCase{"qt.*=true", "menu.ui", false}));

TEST(MenuLog, SinkReceivesEveryCategoryWhetherEnabledOrNot)
{
    std::vector<std::pair<LogCategory, std::string>> lines;
    SetLogSink([&](LogCategory category, const std::string& text) { lines.emplace_back(category, text); });
    MenuLog(LogCategory::Process) << "started " << 42 << ' ' << std::string("game.exe");
    LogWrite(LogCategory::Ui, "modal box shown");
    SetLogSink(nullptr);
    MenuLog(LogCategory::Ui) << "not captured";

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogCategory::Process);
    EXPECT_EQ(lines[0].second, "started 42 game.exe");
    EXPECT_EQ(lines[1].first, LogCategory::Ui);
    EXPECT_EQ(lines[1].second, "modal box shown");
    EXPECT_STREQ(LogCategoryName(LogCategory::Catalogue), "menu.catalogue");
}

} // namespace
