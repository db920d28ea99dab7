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
#include <string_view>
#include <utility>
#include <vector>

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

namespace {

using Decoding = std::shared_future<std::shared_ptr<const DecodedPicture>>;

std::string_view ViewOf(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The decoding of a picture from memory, started beside the GUI thread once
// the first frame is out. Whichever comes first runs it: the pool or the
// picture's first use; the other waits for it.
Decoding DecodeAfterFirstFrame(const QByteArray& data, const std::string& name)
{
    auto decode = [data, name] {
        return DecodePicture(ViewOf(data), name);
    };
    Decoding decoding = std::async(std::launch::deferred, decode).share();
    AfterFirstFrame([decoding] { QThreadPool::globalInstance()->start([decoding] { decoding.wait(); }); });
    return decoding;
}

// The same bytes are decoded once, however many controls show them (the
// product logo is in two windows). The program's own pictures stay shown for
// the whole run, so keeping their decodings costs nothing more.
Decoding SharedDecoding(std::string_view bytes, const std::string& name)
{
    static std::vector<std::pair<QByteArray, Decoding>> known; // GUI thread only
    for (const auto& [data, decoding] : known)
        if (ViewOf(data) == bytes)
            return decoding;
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    Decoding decoding = DecodeAfterFirstFrame(data, name);
    known.emplace_back(std::move(data), decoding);
    return decoding;
}

} // namespace

// A picture from memory (the program's own) is checked when it is loaded and
// decoded beside the GUI thread once the first frame is out: that frame does
// not wait for it, nor share the processor with it. Whoever needs it sooner
// decodes it at once.
void TPicture::LoadFromData(std::string_view bytes, const std::string& name)
{
    const QSize size = CheckPictureData(bytes, name);
    Decoding decoding = SharedDecoding(bytes, name);
    *impl_ = Impl();
    impl_->decoding = std::move(decoding);
    impl_->decodingWidth = size.width();
    impl_->decodingHeight = size.height();
    Changed();
}
