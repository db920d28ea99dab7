#pragma once

#include <string>
#include <string_view>
#include <vector>

// Ordered lines of UTF-8 text, as the window framework's string lists: a
// memo's lines, a list box's items, or a free-standing list of name=value lines.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // The line at index; the empty text outside the list.
    virtual std::string Get(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
    // Replaces every line at once.
    virtual void Assign(std::vector<std::string> lines) = 0;

    // Every line (for tests).
    std::vector<std::string> ToStringList() const;

    // The text after the first "=" of the first line whose part before that
    // "=" equals name, ignoring letter case; the empty text when none does.
    std::string Values(std::string_view name) const;

    // Replaces all lines with the file's lines; on failure throws Exception
    // and leaves the lines as they were.
    void LoadFromFile(const std::string& path);
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Get(int index) const override;
    void Clear() override { lines_.clear(); }
    void Add(const std::string& line) override { lines_.push_back(line); }
    void Assign(std::vector<std::string> lines) override { lines_ = std::move(lines); }

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Whether two UTF-8 texts are equal ignoring letter case, as the system's
// case-insensitive comparison of names.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
