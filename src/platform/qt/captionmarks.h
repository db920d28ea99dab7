#pragma once

#include <QString>

#include <string_view>

// A caption as Qt's mnemonic text that shows what Windows shows for it:
// "&&" is one "&"; a single "&" is not shown and underlines the character
// after it, the first such character only (later marks are just dropped);
// a "&" that ends the caption is shown.
QString MnemonicText(std::string_view caption);

// The caption's text as it shows, its marks dropped: what a screen reader reads.
QString PlainCaption(std::string_view caption);
