#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that is the process's current folder while it lives, so
// that "./menudata/..." names resolve inside it, as they do for the menu.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    QString Path() const { return dir_.path(); }
    QString Absolute(const QString& relative) const;

    // Writes bytes to a file relative to the folder, creating its folders.
    void Write(const QString& relative, const QByteArray& bytes) const;
    void Remove(const QString& relative) const;
    QByteArray Read(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A small valid picture of the given size and format (any Qt writes),
// filled with one colour (0xRRGGBB); empty when Qt cannot write the format.
QByteArray MakePicture(int width, int height, unsigned rgb, const char* format);
// A 24-bit BMP of one colour, as BmpFile (bmpfile.h) writes it.
QByteArray MakeBmp(int width, int height, unsigned rgb);

// A short valid wave file (16-bit PCM, mono).
QByteArray MakeWav(int milliseconds = 50);
