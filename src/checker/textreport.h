#pragma once

#include "finding.h"

#include <string>

// The report for a terminal: the menu's own files with their findings, then
// every game in the menu's order with its findings, grouped by file; the
// encodings; the count of errors and warnings. folder is shown as given.
std::string TextReport(const CheckResult& result, const std::string& folder);

// text as a terminal can show it safely: control characters and bytes that
// are not UTF-8 written as \xNN escapes.
std::string ShownText(const std::string& text);
