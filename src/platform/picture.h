#pragma once

#include <QImage>
#include <QString>

#include <functional>

// A picture held by an image control. Loading reads the format from the
// file's content with Qt's image reader (BMP, PNG, JPEG, GIF, ...).
class TPicture {
public:
    // Pictures that would need more memory than this are refused.
    static constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;

    // Throws Exception naming the file and the reason; the picture is then
    // left as it was.
    void LoadFromFile(const QString& path);
    void Assign(const QImage& image);

    const QImage& Image() const { return image_; }
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // Called after every change; the owning control repaints and resizes.
    std::function<void()> OnChange;

private:
    QImage image_;
};

// Reads a picture file the way TPicture::LoadFromFile does.
QImage LoadPicture(const QString& path);
