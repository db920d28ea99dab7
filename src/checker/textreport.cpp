#include "textreport.h"

#include "unicode.h"

#include <cstdio>
#include <map>
#include <vector>

namespace {

std::string Escape(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, value > 0xFF ? "\\u%04X" : "\\x%02X", value);
    return text;
}

std::string Plural(int count, const char* word)
{
    return std::to_string(count) + ' ' + word + (count == 1 ? "" : "s");
}

// Findings grouped by file, files in the order they were first met.
void AppendByFile(std::string& out, const std::vector<const Finding*>& findings, const std::string& indent)
{
    std::vector<std::string> files;
    std::map<std::string, std::vector<const Finding*>> byFile;
    for (const Finding* finding : findings) {
        auto& group = byFile[finding->file];
        if (group.empty())
            files.push_back(finding->file);
        group.push_back(finding);
    }
    for (const std::string& file : files) {
        out += indent + (file.empty() ? std::string("(the collection)") : ShownText(file)) + '\n';
        for (const Finding* finding : byFile[file]) {
            std::string severity = SeverityName(finding->severity);
            severity.resize(9, ' ');
            out += indent + "  " + severity + ShownText(finding->message) + "  [" + finding->what + "]\n";
        }
    }
}

} // namespace

std::string ShownText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, pos);
        if (!step.valid) {
            for (std::size_t i = 0; i < step.length; ++i)
                shown += Escape(static_cast<unsigned char>(text[pos + i]));
        } else if (step.codePoint < 0x20 || step.codePoint == 0x7F
                   || (step.codePoint >= 0x80 && step.codePoint <= 0x9F)) {
            shown += Escape(static_cast<unsigned>(step.codePoint));
        } else {
            shown.append(text, pos, step.length);
        }
        pos += step.length;
    }
    return shown;
}

std::string TextReport(const CheckResult& result, const std::string& folder)
{
    std::vector<const Finding*> collection;
    std::map<std::string, std::vector<const Finding*>> byGame;
    std::vector<const Finding*> notes;
    for (const Finding& finding : result.Findings()) {
        if (finding.severity == Severity::Note) {
            if (finding.what != "title")
                notes.push_back(&finding);
        } else if (finding.game.empty()) {
            collection.push_back(&finding);
        } else {
            byGame[finding.game].push_back(&finding);
        }
    }

    std::string out = "Collection in \"" + ShownText(folder) + "\"\n\n";
    if (!collection.empty()) {
        AppendByFile(out, collection, "");
        out += '\n';
    }

    if (!result.titles.empty()) {
        out += "Games, in the menu's order:\n";
        int entry = 0;
        for (const std::string& title : result.titles) {
            out += "  " + std::to_string(++entry) + ". " + ShownText(title) + '\n';
            // A title listed twice has its findings under its first entry.
            const auto it = byGame.find(title);
            if (it != byGame.end()) {
                AppendByFile(out, it->second, "       ");
                byGame.erase(it);
            }
        }
        out += '\n';
    }
    for (const auto& [game, findings] : byGame) {
        out += "  [" + ShownText(game) + "]\n";
        AppendByFile(out, findings, "       ");
    }

    for (const Finding* note : notes)
        out += ShownText(note->message) + '\n';

    const int errors = result.Count(Severity::Error);
    const int warnings = result.Count(Severity::Warning);
    if (errors == 0 && warnings == 0)
        out += "No errors, no warnings.\n";
    else
        out += Plural(errors, "error") + ", " + Plural(warnings, "warning") + ".\n";
    return out;
}
