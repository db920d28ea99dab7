#include "picture.h"

#include "datafile.h"
#include "exception.h"
#include "logging.h"
#include "native.h"
#include "picturechecks.h"
#include "text.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <utility>

// A picture from memory is decoded when it is first shown: the program's own
// pictures are checked when loaded but cost no time before the window's
// first frame, and those that stay hidden none at all.
struct TPicture::Impl {
    const QImage& Image();

    QImage image;
    QByteArray undecoded;
    QSize undecodedSize;
    std::string name;
};

namespace {

void Fail(const std::string& name, const QImageReader& reader)
{
    throw Exception("Cannot load picture \"" + name + "\": " + ToUtf8(reader.errorString()));
}

// Opens a reader on a whole picture file held in memory and checks what its
// header says; name stands for the file in errors.
void OpenPicture(QImageReader& reader, QBuffer& buffer, std::string_view bytes, const std::string& name)
{
    CheckBmpFile(name, bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(static_cast<int>(MaxPictureBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid())
        CheckPictureSize(name, size.width(), size.height());
}

QImage DecodePicture(std::string_view bytes, const std::string& name)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader;
    OpenPicture(reader, buffer, bytes, name);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        Fail(name, reader);
    return image;
}

} // namespace

const QImage& TPicture::Impl::Image()
{
    if (!undecoded.isEmpty()) {
        const QByteArray bytes = std::exchange(undecoded, QByteArray());
        try {
            image = DecodePicture(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), name);
        } catch (const Exception& error) {
            // Its header was sound when it was loaded: shown empty, said in the log.
            MenuLog(LogCategory::Ui) << error.what();
        }
    }
    return image;
}

const QImage& NativeImage(const TPicture& picture)
{
    return picture.Native().Image();
}

bool IsOpaque(const TPicture& picture)
{
    const TPicture::Impl& impl = picture.Native();
    return impl.undecoded.isEmpty() && !impl.image.isNull() && !impl.image.hasAlphaChannel();
}

TPicture::TPicture()
    : impl_(std::make_unique<Impl>())
{
}

TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& path)
{
    const std::string bytes = ReadDataFile(path, MaxPictureFileBytes);
    QImage image = DecodePicture(bytes, path);
    *impl_ = Impl();
    impl_->image = std::move(image);
    Changed();
}

void TPicture::LoadFromData(std::string_view bytes, const std::string& name)
{
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader;
    OpenPicture(reader, buffer, bytes, name);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        Fail(name, reader);
    *impl_ = Impl();
    impl_->undecoded = std::move(data);
    impl_->undecodedSize = size;
    impl_->name = name;
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    *impl_ = *source.impl_;
    Changed();
}

bool TPicture::Empty() const
{
    return impl_->image.isNull() && impl_->undecoded.isEmpty();
}

int TPicture::Width() const
{
    return impl_->undecoded.isEmpty() ? impl_->image.width() : impl_->undecodedSize.width();
}

int TPicture::Height() const
{
    return impl_->undecoded.isEmpty() ? impl_->image.height() : impl_->undecodedSize.height();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
