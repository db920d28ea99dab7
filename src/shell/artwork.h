#pragma once

#include <QFont>
#include <QIcon>
#include <QPointF>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>

// The menu's own pictures, drawn in code so that the program carries no
// picture files of its own. Every picture is the same on every call.
// They draw text, so a QGuiApplication must exist before they are called.

// The main window's backdrop, 635 x 455: a dark field with five black panels
// framed by glowing blue lines, lying behind the window's controls.
QImage BackdropPicture();

// The frames of the backdrop's five panels, in the backdrop's coordinates:
// screenshot, description, game list (with its heading), banner, details.
// Each rectangle's outermost pixels are the frame line; all inside is black.
std::array<QRect, 5> BackdropPanels();

// The collection's product logo, 320 x 240: the placeholder in the
// screenshot area and the picture of the about box.
QImage ProductLogo();

// The maker's logo, 150 x 52.
QImage MakerLogo();

// A button picture of the given size reading text.
QImage PictureButton(const QString& text, int width, int height);

// The window's icon, at 32 x 32 and 16 x 16, in the sixteen classic colours.
QIcon WindowIcon();

// The icon's picture at one of its two sizes (32 or 16).
QImage WindowIconPicture(int size);

// Pieces the pictures are drawn with, shared with the demo collection's
// pictures so that they carry the same emblem and lettering.
class QPainter;
QFont Lettering(int pixelSize, bool bold, qreal spacing = 0);
void DrawEmblem(QPainter& painter, QPointF centre, qreal half);
