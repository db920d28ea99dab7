#pragma once

#include "fonts.h"
#include "frameworktypes.h"

#include <QColor>
#include <QFont>

// The layouts' fonts and colours as Qt's; a font the system lacks is given
// a metric-compatible stand-in of the same pixel size.
QFont ToQFont(const TFont& font);
QColor ToQColor(TColor color);
