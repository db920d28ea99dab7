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
