#pragma once

#include <QFont>
#include <QString>

// A font named as the windows' layouts name it ("MS Sans Serif", "Arial") at a
// character height in pixels. Where the named font is missing a metric-compatible
// one stands in (Liberation Sans, else DejaVu Sans) at the same pixel size.
QFont LayoutFont(const QString& family, int pixelHeight, bool bold = false);

// Registers the stand-ins; done once by the application.
void InstallFontSubstitutes();
