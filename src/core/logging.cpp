#include "logging.h"

#include "logoutput.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

constexpr std::array<LogCategory, 4> AllCategories{LogCategory::Sound, LogCategory::Catalogue, LogCategory::Process,
                                                   LogCategory::Ui};

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\v\f";
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether pattern ("menu.ui", "menu.*", "*.ui", "*", with or without a
// level such as ".debug") names the category. A "*" elsewhere than at the
// start or the end makes the pattern match nothing, as in Qt.
bool PatternMatches(std::string_view pattern, std::string_view name)
{
    for (const std::string_view level : {".debug", ".info", ".warning", ".critical"}) {
        if (EndsWith(pattern, level)) {
            pattern.remove_suffix(level.size());
            break;
        }
    }
    bool prefix = false; // "menu.*"
    bool suffix = false; // "*.ui"
    if (!pattern.empty() && pattern.back() == '*') {
        prefix = true;
        pattern.remove_suffix(1);
    }
    if (!pattern.empty() && pattern.front() == '*') {
        suffix = true;
        pattern.remove_prefix(1);
    }
    if (pattern.find('*') != std::string_view::npos)
        return false;
    if (prefix && suffix)
        return name.find(pattern) != std::string_view::npos;
    if (prefix)
        return name.substr(0, pattern.size()) == pattern;
    if (suffix)
        return EndsWith(name, pattern);
    return name == pattern;
}

struct EnabledCategories {
    std::array<bool, AllCategories.size()> on{};

    EnabledCategories()
    {
        const char* rules = std::getenv("QT_LOGGING_RULES");
        if (!rules)
            return;
        for (const LogCategory category : AllCategories)
            on[static_cast<std::size_t>(category)] = LogRulesEnable(rules, LogCategoryName(category));
    }
};

const EnabledCategories& Enabled()
{
    static const EnabledCategories enabled;
    return enabled;
}

std::mutex sinkMutex;
LogSink sink;
std::atomic<bool> sinkSet{false};

} // namespace

const char* LogCategoryName(LogCategory category)
{
    switch (category) {
    case LogCategory::Sound:
        return "menu.sound";
    case LogCategory::Catalogue:
        return "menu.catalogue";
    case LogCategory::Process:
        return "menu.process";
    case LogCategory::Ui:
        return "menu.ui";
    }
    return "menu";
}

bool LogRulesEnable(std::string_view rules, std::string_view name)
{
    bool enabled = false;
    while (!rules.empty()) {
        const std::size_t end = rules.find_first_of(";\r\n");
        const std::string_view rule = Trimmed(rules.substr(0, end));
        rules = end == std::string_view::npos ? std::string_view() : rules.substr(end + 1);

        const std::size_t eq = rule.find('=');
        if (eq == std::string_view::npos || rule.find('=', eq + 1) != std::string_view::npos)
            continue;
        const std::string_view value = Trimmed(rule.substr(eq + 1));
        if (value != "true" && value != "false")
            continue;
        if (PatternMatches(Trimmed(rule.substr(0, eq)), name))
            enabled = value == "true";
    }
    return enabled;
}

bool LogEnabled(LogCategory category)
{
    return Enabled().on[static_cast<std::size_t>(category)];
}

void LogWrite(LogCategory category, std::string_view text)
{
    if (sinkSet.load(std::memory_order_acquire)) {
        const std::lock_guard lock(sinkMutex);
        if (sink) {
            sink(category, std::string(text));
            return;
        }
    }
    if (!LogEnabled(category))
        return;
    std::string line = LogCategoryName(category);
    line += ": ";
    line += text;
    line += '\n';
    WriteLogOutput(line);
}

void SetLogSink(LogSink newSink)
{
    const std::lock_guard lock(sinkMutex);
    sink = std::move(newSink);
    sinkSet.store(static_cast<bool>(sink), std::memory_order_release);
}

bool MenuLog::LogWanted(LogCategory category)
{
    return sinkSet.load(std::memory_order_acquire) || LogEnabled(category);
}
