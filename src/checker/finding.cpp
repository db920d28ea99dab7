/*
 * Names severities and counts findings by severity for CheckResult.
 */
#include "finding.h"

#include <algorithm>

const char* SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        return "note";
    }
    // A value the switch does not cover falls back to "note".
    return "note";
}

int CheckResult::Count(Severity severity) const
{
    return static_cast<int>(
        std::count_if(findings_.begin(), findings_.end(), [&](const Finding& f) { return f.severity == severity; }));
}
