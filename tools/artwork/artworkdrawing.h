#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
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

// The main window's backdrop: a dark field with five black panels framed by
// glowing blue lines, lying behind the window's controls. The window was
// designed on its top left 635 x 455 pixels; the field goes on to 660 x 500,
// the largest client area the window can take (its largest outer size with no
// frame at all), so that no size of the window shows anything beside it.
// Drawn at BackdropDesignedSize it is the designed picture, and a larger
// drawing's top left is that picture, pixel for pixel.
inline constexpr QSize BackdropDesignedSize(635, 455);
inline constexpr QSize BackdropSize(660, 500);
QImage BackdropPicture(QSize size = BackdropSize);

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

// The program's icon, in the sixteen classic colours: the window's at 32 and
// 16 pixels, the desktop's at those and larger sizes (16 to 256).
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
