#include "quoted.h"

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\0')
            quoted += "\\0";
        else
            quoted += c;
    }
    return quoted + '"';
}

std::string Quoted(const std::vector<std::string>& texts)
{
    std::string quoted = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            quoted += ", ";
        quoted += Quoted(texts[i]);
    }
    return quoted + ']';
}

std::string QuotedOnOneLine(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\\':
            quoted += '\\';
            quoted += c;
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\0':
            quoted += "\\0";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + '"';
}
