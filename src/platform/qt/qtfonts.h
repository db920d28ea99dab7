#pragma once

#include "fonts.h"
#include "frameworktypes.h"

#include <QColor>
#include <QFont>

// The layouts' fonts and colours as Qt's.
QFont ToQFont(const TFont& font);
QColor ToQColor(TColor color);

// Registers the stand-ins for the layouts' fonts; done once by the application.
void InstallFontSubstitutes();

// Reads the font database and finds the windows' main font and its
// stand-ins, for the whole process, so that the first text the windows
// measure waits less. Safe on a thread of its own once the substitutes are
// installed.
void PrepareLayoutFonts();
