#pragma once

#include <string>
#include <string_view>

// The text a caption shows, its marks dropped, as Windows draws it: "&&"
// shows one "&", a single "&" marks the character after it and does not
// show, a "&" that ends the caption shows. What a screen reader reads.
std::string ShownCaption(std::string_view caption);
