#pragma once

#include "finding.h"

#include <string>

// The findings as one JSON object for machines: "errors", "warnings" and
// "notes", each an array of findings with "severity", "what", "file" (null
// when none), "game" (where there is one), "message", and "line" and
// "suggestion" where known.
std::string JsonReport(const CheckResult& result);

// text as a JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);
