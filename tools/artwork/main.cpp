// Draws the menu's own pictures and writes them as PNG files into the folder
// named by the first argument, together with embedded_artwork.cpp: the same
// files as byte arrays, implementing src/shell/artwork.h, so that the program
// carries its pictures and draws nothing at start. With --icons it writes the
// program's icon at the sizes given instead, for the desktop. A build tool:
// the menu never runs it, and it needs Qt only where it runs.

#include "artworkdrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One picture as the program carries it.
struct Picture {
    QString file;      // the PNG file written beside the source
    std::string array; // the name of its bytes in the generated source
    QByteArray png;
};

QByteArray EncodePng(const QImage& image, const QString& name)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt maps quality 0 to zlib's strongest compression: the files are part
    // of the program, and encoding time does not matter at build time.
    writer.setQuality(0);
    if (!writer.write(image))
        throw Failure(QStringLiteral("cannot encode \"%1\": %2").arg(name, writer.errorString()).toStdString());
    return bytes;
}

std::vector<Picture> DrawPictures()
{
    std::vector<Picture> pictures;
    for (const ArtworkDrawing::ProgramPicture& picture : ArtworkDrawing::ProgramPictures()) {
        const QString file = QString::fromLatin1(picture.name).toLower() + QStringLiteral(".png");
        pictures.push_back({file, std::string(picture.name) + "Png", EncodePng(picture.image, file)});
    }
    return pictures;
}

void AppendArray(std::string& source, const Picture& picture)
{
    source += "const unsigned char " + picture.array + "[] = {";
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < picture.png.size(); ++i) {
        const auto byte = static_cast<unsigned char>(picture.png[i]);
        source += i % 16 == 0 ? "\n    " : " ";
        source += "0x";
        source += digits[byte >> 4];
        source += digits[byte & 0xf];
        source += ',';
    }
    source += "\n};\n\n";
}

const char* const SourceStart = R"(// Made by the artwork tool (tools/artwork) at build time: the menu's own
// pictures as PNG files. Change the drawing there, not this file.

#include "artwork.h"

#include <cstddef>

namespace {

)";

// The interface of artwork.h over the arrays, which are named after the
// drawing's pictures.
const char* const SourceEnd = R"(template <std::size_t Size>
std::string_view View(const unsigned char (&bytes)[Size])
{
    return {reinterpret_cast<const char*>(bytes), Size};
}

} // namespace

std::string_view BackdropPicture()
{
    return View(BackdropPng);
}

std::string_view ProductLogo()
{
    return View(ProductLogoPng);
}

std::string_view MakerLogo()
{
    return View(MakerLogoPng);
}

std::string_view PictureButton(PictureButtonKind kind)
{
    switch (kind) {
    case PictureButtonKind::InstallGame:
        return View(InstallGameButtonPng);
    case PictureButtonKind::InstallDirectX:
        return View(InstallDirectXButtonPng);
    case PictureButtonKind::Help:
        return View(HelpButtonPng);
    case PictureButtonKind::Exit:
        return View(ExitButtonPng);
    case PictureButtonKind::About:
        return View(AboutButtonPng);
    }
    return {};
}

std::vector<std::string_view> WindowIconPictures()
{
    return {View(Icon32Png), View(Icon16Png)};
}
)";

std::string EmbeddedSource(const std::vector<Picture>& pictures)
{
    std::string source = SourceStart;
    for (const Picture& picture : pictures)
        AppendArray(source, picture);
    return source + SourceEnd;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw Failure(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()).toStdString());
}

void MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw Failure(QStringLiteral("cannot create folder \"%1\"").arg(folder).toStdString());
}

void WriteEmbeddedPictures(const QString& out)
{
    MakeFolder(out);
    const std::vector<Picture> pictures = DrawPictures();
    for (const Picture& picture : pictures)
        WriteFile(out + QLatin1Char('/') + picture.file, picture.png);
    const std::string source = EmbeddedSource(pictures);
    WriteFile(out + QStringLiteral("/embedded_artwork.cpp"),
              QByteArray(source.data(), static_cast<qsizetype>(source.size())));
}

// The desktop's icons, iconSIZE.png, which the Linux package installs; the
// program itself carries only the window's two.
void WriteDesktopIcons(const QString& out, const QStringList& sizes)
{
    MakeFolder(out);
    for (const QString& text : sizes) {
        bool number = false;
        const int size = text.toInt(&number);
        if (!number || size < 16 || size > 256)
            throw Failure(QStringLiteral("icon size \"%1\" is not a number from 16 to 256").arg(text).toStdString());
        const QString file = QStringLiteral("icon%1.png").arg(size);
        WriteFile(out + QLatin1Char('/') + file, EncodePng(ArtworkDrawing::WindowIconPicture(size), file));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A build step needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    const bool icons = !args.isEmpty() && args.front() == QStringLiteral("--icons");
    if (icons)
        args.removeFirst();
    if (icons ? args.size() < 2 : args.size() != 1) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n       %s --icons OUTPUT-FOLDER SIZE...\n", argv[0], argv[0]);
        return 2;
    }
    try {
        const QString out = args.takeFirst();
        if (icons)
            WriteDesktopIcons(out, args);
        else
            WriteEmbeddedPictures(out);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "artwork tool: %s\n", failure.what());
        return 1;
    }
    return 0;
}
