#pragma once

#include "textfile.h"

#include <string>
#include <utility>
#include <vector>

class CheckResult;

// The encodings the collection's text files are written in. The menu reads
// each right, but a collection whose files differ was likely edited with
// different tools, and one of them may have saved what it showed wrongly.
class EncodingTally {
public:
    void Add(const std::string& file, TextEncoding encoding);

    // A note naming the encodings found and, when files other than plain
    // ASCII differ in encoding, a warning naming them.
    void Report(CheckResult& result) const;

private:
    std::vector<std::pair<std::string, TextEncoding>> files_;
};
