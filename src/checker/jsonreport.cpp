#include "jsonreport.h"

#include "unicode.h"

#include <cstdio>

namespace {

void AppendFinding(std::string& out, const Finding& finding)
{
    out += "{\"severity\": " + JsonString(SeverityName(finding.severity));
    out += ", \"what\": " + JsonString(finding.what);
    out += ", \"file\": " + (finding.file.empty() ? std::string("null") : JsonString(finding.file));
    if (!finding.game.empty())
        out += ", \"game\": " + JsonString(finding.game);
    if (finding.line > 0)
        out += ", \"line\": " + std::to_string(finding.line);
    out += ", \"message\": " + JsonString(finding.message);
    if (!finding.suggestion.empty())
        out += ", \"suggestion\": " + JsonString(finding.suggestion);
    out += '}';
}

void AppendArray(std::string& out, const char* name, const CheckResult& result, Severity severity)
{
    out += "  " + JsonString(name) + ": [";
    bool first = true;
    for (const Finding& finding : result.Findings()) {
        if (finding.severity != severity)
            continue;
        out += first ? "\n    " : ",\n    ";
        AppendFinding(out, finding);
        first = false;
    }
    out += first ? "]" : "\n  ]";
}

} // namespace

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, pos);
        if (!step.valid) {
            out += "\\ufffd";
        } else if (step.codePoint == '"') {
            out += "\\\"";
        } else if (step.codePoint == '\\') {
            out += "\\\\";
        } else if (step.codePoint == '\n') {
            out += "\\n";
        } else if (step.codePoint < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(step.codePoint));
            out += escape;
        } else {
            out.append(text, pos, step.length);
        }
        pos += step.length;
    }
    return out + '"';
}

std::string JsonReport(const CheckResult& result)
{
    std::string out = "{\n";
    AppendArray(out, "errors", result, Severity::Error);
    out += ",\n";
    AppendArray(out, "warnings", result, Severity::Warning);
    out += ",\n";
    AppendArray(out, "notes", result, Severity::Note);
    out += "\n}\n";
    return out;
}
