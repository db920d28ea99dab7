#pragma once

#include <string>

// A font named as the windows' layouts name it ("MS Sans Serif", "Arial") at a
// character height in pixels. Where the named font is missing, the backend
// puts a metric-compatible one in its place at the same pixel size.
struct TFont {
    std::string family;
    int pixelHeight = 11;
    bool bold = false;
    bool operator==(const TFont&) const = default;
};

inline TFont LayoutFont(std::string family, int pixelHeight, bool bold = false)
{
    return TFont{std::move(family), pixelHeight, bold};
}
