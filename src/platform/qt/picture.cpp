// The Qt side of pictures: the program's own pictures decoded beside the GUI
// thread, and the decoded image for painting.
#include "picture.h"

#include "controlimpl.h"
#include "decodedpicture.h"
#include "firstframe.h"
#include "native.h"
#include "pictureimpl.h"

#include <QByteArray>
#include <QImage>
#include <QThreadPool>

#include <future>
#include <utility>

namespace {

const QImage& ImageOf(const DecodedPicture* decoded)
{
    static const QImage none;
    return decoded ? decoded->image : none;
}

} // namespace

const QImage& NativeImage(const TPicture& picture)
{
    return ImageOf(picture.Native().Decoded());
}

bool IsDecoded(const TPicture& picture)
{
    return !picture.Native().Decoding();
}

bool IsOpaque(const TPicture& picture)
{
    const TPicture::Impl& impl = picture.Native();
    return !impl.Decoding() && impl.decoded && !impl.decoded->image.isNull() && !impl.decoded->image.hasAlphaChannel();
}

// A picture from memory (the program's own) is checked when it is loaded and
// decoded beside the GUI thread once the first frame is out: that frame does
// not wait for it, nor share the processor with it. Whoever needs it sooner
// decodes it at once.
void TPicture::LoadFromData(std::string_view bytes, const std::string& name)
{
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QSize size = CheckPictureData(bytes, name);
    auto decode = [data, name] {
        return DecodePicture(std::string_view(data.constData(), static_cast<size_t>(data.size())), name);
    };
    // Whichever comes first runs the decoding: the pool or the picture's
    // first use; the other waits for it.
    std::shared_future<std::shared_ptr<const DecodedPicture>> decoding =
        std::async(std::launch::deferred, decode).share();
    AfterFirstFrame([decoding] { QThreadPool::globalInstance()->start([decoding] { decoding.wait(); }); });
    *impl_ = Impl();
    impl_->decoding = std::move(decoding);
    impl_->decodingWidth = size.width();
    impl_->decodingHeight = size.height();
    Changed();
}
