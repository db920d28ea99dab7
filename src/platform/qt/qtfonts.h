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

// Finds the layouts' fonts and their stand-ins once, for the whole process,
// so that the first text the windows measure does not wait for it. Safe on a
// thread of its own once the substitutes are installed.
void PrepareLayoutFonts();
