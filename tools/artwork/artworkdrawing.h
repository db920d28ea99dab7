#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

// The drawing of the menu's own pictures. The artwork tool runs it at build
// time and embeds the results in the program; the demo generator shares its
// emblem and lettering. They draw text, so a QGuiApplication must exist
// before they are called; text makes them repeatable only as
// ProgramPictures() below says.
// A namespace of its own keeps these apart from the program's embedded
// pictures, which carry the same names.
class QPainter;

namespace ArtworkDrawing {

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

// The window's icon at one of its two sizes (32 or 16), in the sixteen
// classic colours.
QImage WindowIconPicture(int size);

// The pictures the program carries, drawn in one fixed order. Qt's text
// drawing depends slightly on the glyphs earlier drawing left in its caches,
// so the same calls in the same order in a fresh process give the same
// pixels: the artwork tool embeds these, and the tests compare with them.
struct ProgramPicture {
    const char* name; // Backdrop, ProductLogo, MakerLogo, <kind>Button, Icon32, Icon16
    QImage image;
};
std::vector<ProgramPicture> ProgramPictures();

// Pieces the pictures are drawn with, shared with the demo collection's
// pictures so that they carry the same emblem and lettering.
QFont Lettering(int pixelSize, bool bold, qreal spacing = 0);
void DrawEmblem(QPainter& painter, QPointF centre, qreal half);

} // namespace ArtworkDrawing
