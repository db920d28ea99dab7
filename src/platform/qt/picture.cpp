#include "picture.h"

#include "controlimpl.h"
#include "datafile.h"
#include "exception.h"
#include "firstframe.h"
#include "logging.h"
#include "native.h"
#include "picturechecks.h"
#include "text.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>

#include <exception>
#include <future>
#include <utility>

// A picture from memory (the program's own) is checked when it is loaded and
// decoded beside the GUI thread once the first frame is out: that frame does
// not wait for it, nor share the processor with it. Whoever needs it sooner
// decodes it at once.
struct TPicture::Impl {
    const QImage& Image();
    bool Decoding() const { return decoding.valid(); }

    QImage image;
    std::shared_future<QImage> decoding;
    QSize decodingSize;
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
    CheckPictureFile(name, bytes);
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
    if (Decoding()) {
        try {
            image = decoding.get();
        } catch (const std::exception& error) {
            // Its header was sound when it was loaded: shown empty, said in
            // the log (this runs while painting, where nothing may escape).
            MenuLog(LogCategory::Ui) << error.what();
        }
        decoding = {};
    }
    return image;
}

const QImage& NativeImage(const TPicture& picture)
{
    return picture.Native().Image();
}

bool IsDecoded(const TPicture& picture)
{
    return !picture.Native().Decoding();
}

bool IsOpaque(const TPicture& picture)
{
    const TPicture::Impl& impl = picture.Native();
    return !impl.Decoding() && !impl.image.isNull() && !impl.image.hasAlphaChannel();
}

TPicture::TPicture()
    : impl_(std::make_unique<Impl>())
{
}

TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& path)
{
    // The header is checked before the body is read.
    QImage image = ReadingFile(path, [&] {
        const std::string bytes = ReadDataFile(path, MaxPictureFileBytes, [&](std::string_view head, std::int64_t size) {
            CheckPictureHead(path, head, size);
        });
        return DecodePicture(bytes, path);
    });
    *impl_ = Impl();
    impl_->image = std::move(image);
    Changed();
}

void TPicture::LoadFromData(std::string_view bytes, const std::string& name)
{
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QSize size;
    {
        QBuffer buffer(&data);
        QImageReader reader;
        OpenPicture(reader, buffer, bytes, name);
        size = reader.size();
        if (!reader.canRead() || !size.isValid() || size.isEmpty())
            Fail(name, reader);
    }
    auto decode = [data, name] {
        return DecodePicture(std::string_view(data.constData(), static_cast<size_t>(data.size())), name);
    };
    // Whichever comes first runs the decoding: the pool or the picture's
    // first use; the other waits for it.
    std::shared_future<QImage> decoding = std::async(std::launch::deferred, decode).share();
    AfterFirstFrame([decoding] { QThreadPool::globalInstance()->start([decoding] { decoding.wait(); }); });
    *impl_ = Impl();
    impl_->decoding = std::move(decoding);
    impl_->decodingSize = size;
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    *impl_ = *source.impl_;
    Changed();
}

bool TPicture::Empty() const
{
    return impl_->image.isNull() && !impl_->Decoding();
}

int TPicture::Width() const
{
    return impl_->Decoding() ? impl_->decodingSize.width() : impl_->image.width();
}

int TPicture::Height() const
{
    return impl_->Decoding() ? impl_->decodingSize.height() : impl_->image.height();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
