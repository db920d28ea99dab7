// The picture's rules the backends share: loading a file (read, check,
// decode, see picturedecoder.h), what a picture keeps and tells. The
// backends load pictures from memory and draw them.
#include "pictureimpl.h"

#include "logging.h"

#include <exception>
#include <future>
#include <utility>

namespace {

// The one picture file being read ahead on a thread of its own, kept until
// the next file load.
struct PictureAhead {
    std::string path;
    std::future<std::shared_ptr<const DecodedPicture>> reading;
};

PictureAhead& Ahead()
{
    static PictureAhead ahead;
    return ahead;
}

std::shared_ptr<const DecodedPicture> TakePictureAhead(const std::string& path)
{
    PictureAhead taken = std::exchange(Ahead(), {});
    if (taken.path != path || !taken.reading.valid())
        return nullptr;
    try {
        return taken.reading.get();
    } catch (const std::exception&) {
        // The load reads the file again and reports what it finds then.
        return nullptr;
    }
}

} // namespace

void ReadPictureAhead(const std::string& path)
{
    try {
        Ahead() = {path, std::async(std::launch::async, [path] { return LoadPictureFile(path); })};
    } catch (const std::exception&) {
        // No thread to be had: the load reads the file itself.
        Ahead() = {};
    }
}

const DecodedPicture* TPicture::Impl::Decoded()
{
    if (Decoding()) {
        try {
            decoded = decoding.get();
        } catch (const std::exception& error) {
            // Its header was sound when it was loaded: shown empty, said in
            // the log (this runs while painting, where nothing may escape).
            MenuLog(LogCategory::Ui) << error.what();
        }
        decoding = {};
    }
    return decoded.get();
}

TPicture::TPicture()
    : impl_(std::make_unique<Impl>())
{
}

TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& path)
{
    std::shared_ptr<const DecodedPicture> decoded = TakePictureAhead(path);
    if (!decoded)
        decoded = LoadPictureFile(path);
    *impl_ = Impl();
    impl_->decoded = std::move(decoded);
    Changed();
}

bool TPicture::Empty() const
{
    return !impl_->decoded && !impl_->Decoding();
}

int TPicture::Width() const
{
    if (impl_->Decoding())
        return impl_->decodingWidth;
    return impl_->decoded ? PictureWidth(*impl_->decoded) : 0;
}

int TPicture::Height() const
{
    if (impl_->Decoding())
        return impl_->decodingHeight;
    return impl_->decoded ? PictureHeight(*impl_->decoded) : 0;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
