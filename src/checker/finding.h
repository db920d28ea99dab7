#pragma once

#include <string>
#include <vector>

// What the checker found, each with how much it matters to the collection's
// users.
enum class Severity {
    Error,   // the menu shows an error box, or does not start what it is asked to
    Warning, // it works, but probably not as the author meant
    Note,    // what was found
};

// "error", "warning", "note".
const char* SeverityName(Severity severity);

struct Finding {
    Severity severity = Severity::Note;
    std::string what;       // a stable code, such as "missing-file" or "unknown-key"
    std::string file;       // the file as the menu names it; empty when none
    std::string game;       // the game's title; empty when the finding belongs to no game
    std::string message;    // for people
    int line = 0;           // in file, 1-based; 0 when none
    std::string suggestion; // a known name meant instead, for "unknown-key"
};

// Every finding of one check, in the order found, and the games as the menu
// lists them.
class CheckResult {
public:
    void Add(Finding finding) { findings_.push_back(std::move(finding)); }
    const std::vector<Finding>& Findings() const { return findings_; }

    int Count(Severity severity) const;

    // The titles in the menu's order, a title written twice listed twice.
    std::vector<std::string> titles;

    // 0 when there is no error, 1 when there are.
    int ExitCode() const { return Count(Severity::Error) > 0 ? 1 : 0; }

private:
    std::vector<Finding> findings_;
};
