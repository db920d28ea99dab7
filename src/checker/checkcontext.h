#pragma once

#include "encodings.h"
#include "finding.h"
#include "quoted.h"

#include <string>

// What the checks of one collection share: where findings go, and the
// encodings of the text files read so far.
struct CheckContext {
    CheckResult& result;
    EncodingTally& encodings;

    void Report(Severity severity, std::string what, std::string file, std::string game, std::string message,
                int line = 0, std::string suggestion = {})
    {
        result.Add(Finding{severity, std::move(what), std::move(file), std::move(game), std::move(message), line,
                           std::move(suggestion)});
    }
};
