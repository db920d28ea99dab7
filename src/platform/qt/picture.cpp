#include "picture.h"

#include "datafile.h"
#include "exception.h"
#include "native.h"
#include "picturechecks.h"
#include "text.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

struct TPicture::Impl {
    QImage image;
};

namespace {

// Decodes a whole picture file held in memory; name stands for the file in errors.
QImage DecodePicture(std::string_view bytes, const std::string& name)
{
    CheckBmpFile(name, bytes);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(static_cast<int>(MaxPictureBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid())
        CheckPictureSize(name, size.width(), size.height());
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw Exception("Cannot load picture \"" + name + "\": " + ToUtf8(reader.errorString()));
    return image;
}

} // namespace

const QImage& NativeImage(const TPicture& picture)
{
    return picture.Native().image;
}

TPicture::TPicture()
    : impl_(std::make_unique<Impl>())
{
}

TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& path)
{
    const std::string bytes = ReadDataFile(path, MaxPictureFileBytes);
    impl_->image = DecodePicture(bytes, path);
    Changed();
}

void TPicture::LoadFromData(std::string_view bytes, const std::string& name)
{
    impl_->image = DecodePicture(bytes, name);
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    impl_->image = source.impl_->image;
    Changed();
}

bool TPicture::Empty() const
{
    return impl_->image.isNull();
}

int TPicture::Width() const
{
    return impl_->image.width();
}

int TPicture::Height() const
{
    return impl_->image.height();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
