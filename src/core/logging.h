#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

// Logging for people who build collections, off by default. Each category is
// turned on with the same variable and rule syntax as Qt's logging rules, on
// every system: QT_LOGGING_RULES="menu.*=true" or "menu.process=true".
// Lines go to standard error as "menu.process: text" (and, on Windows, to the
// debugger's output as well).
enum class LogCategory { Sound, Catalogue, Process, Ui };

// The category's name: "menu.sound", "menu.catalogue", "menu.process", "menu.ui".
const char* LogCategoryName(LogCategory category);

// Whether lines of the category are written; the rules are read once.
bool LogEnabled(LogCategory category);

// Whether rules written as QT_LOGGING_RULES is ("menu.*=true;menu.sound=false",
// separated by ";" or line breaks; the last rule that matches wins) turn on
// the category named name. Each of Qt's levels (debug, info, warning,
// critical) stands for the one level of these logs.
bool LogRulesEnable(std::string_view rules, std::string_view name);

// Writes one line of the category when it is enabled.
void LogWrite(LogCategory category, std::string_view text);

// Tests capture the lines: while a sink is set, every line of every category,
// enabled or not, goes to it instead.
using LogSink = std::function<void(LogCategory category, const std::string& text)>;
void SetLogSink(LogSink sink);

// Builds one line with <<, written when it goes out of scope:
//   MenuLog(LogCategory::Ui) << "modal box shown: " << name;
class MenuLog {
public:
    explicit MenuLog(LogCategory category) : category_(category), active_(LogWanted(category)) {}
    ~MenuLog()
    {
        if (active_)
            LogWrite(category_, text_.str());
    }
    MenuLog(const MenuLog&) = delete;
    MenuLog& operator=(const MenuLog&) = delete;

    template <class T>
    MenuLog& operator<<(const T& value)
    {
        if (active_)
            text_ << value;
        return *this;
    }

private:
    // Enabled, or a sink is set.
    static bool LogWanted(LogCategory category);

    LogCategory category_;
    bool active_;
    std::ostringstream text_;
};
