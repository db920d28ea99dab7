#include "logcapture.h"

#include <utility>

LogCapture::LogCapture(LogCategory category)
{
    SetLogSink([this, category](LogCategory lineCategory, const std::string& text) {
        if (lineCategory != category)
            return;
        const std::lock_guard lock(mutex_);
        lines_.push_back(text);
    });
}

LogCapture::~LogCapture()
{
    Stop();
}

void LogCapture::Stop()
{
    SetLogSink({});
}

std::vector<std::string> LogCapture::Lines() const
{
    const std::lock_guard lock(mutex_);
    return lines_;
}

std::string LogCapture::Text() const
{
    std::string text;
    for (const std::string& line : Lines())
        text += line + "\n";
    return text;
}

std::vector<std::string> LogCapture::Take()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}
