#include "tempfolder.h"

#include "bmpfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <stdexcept>
#include <string>

TempFolder::TempFolder()
    : previous_(QDir::currentPath())
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    QDir::setCurrent(dir_.path());
}

TempFolder::~TempFolder()
{
    QDir::setCurrent(previous_);
}

QString TempFolder::Absolute(const QString& relative) const
{
    return QDir(dir_.path()).filePath(relative);
}

void TempFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = Absolute(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void TempFolder::Remove(const QString& relative) const
{
    QFile::remove(Absolute(relative));
}

QByteArray TempFolder::Read(const QString& relative) const
{
    QFile file(Absolute(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray MakePicture(int width, int height, unsigned rgb, const char* format)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray MakeBmp(int width, int height, unsigned rgb)
{
    const std::string bytes = BmpFile(width, height, rgb);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray MakeWav(int milliseconds)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const auto v = static_cast<qint16>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
        data.append(static_cast<char>(v & 0xff));
        data.append(static_cast<char>((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        b[0] = static_cast<char>(v & 0xff);
        b[1] = static_cast<char>(v >> 8);
        return b;
    };
    QByteArray wav;
    wav += "RIFF" + le32(36 + data.size()) + "WAVE";
    wav += "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16);
    wav += "data" + le32(data.size()) + data;
    return wav;
}
