// Pictures decoded by the system's Windows Imaging Component (BMP, PNG, JPEG,
// GIF) after our own checks, held as 32-bit device-independent bitmaps.
#include "decodedpicture.h"

#include "exception.h"
#include "picturechecks.h"

#include <wincodec.h>

#include <cstdint>
#include <memory>
#include <string>

DecodedPicture::DecodedPicture(int w, int h)
    : width(w), height(h)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    handle.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

int PictureWidth(const DecodedPicture& picture)
{
    return picture.width;
}

int PictureHeight(const DecodedPicture& picture)
{
    return picture.height;
}

namespace {

// Releases a COM interface when it goes.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (pointer_)
            pointer_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    Interface** put() { return &pointer_; }

private:
    Interface* pointer_ = nullptr;
};

IWICImagingFactory* NewFactory()
{
    // The version-1 factory is the one every Windows from 7 on has.
    IWICImagingFactory* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&made))))
        return nullptr;
    return made;
}

// COM, readied on each thread that decodes pictures as that thread needs
// it. A thread that has no apartment yet joins the multithreaded one (the
// checker decodes on several threads at once), and leaves it when the
// thread ends; its imaging factory is kept until then. A thread that is in
// a single-threaded apartment already (the menu's window thread) keeps it:
// that apartment is its owner's, who may end it before the thread ends, so
// nothing made in it is kept beyond one picture.
class ThreadImaging {
public:
    ThreadImaging()
        // S_OK, or S_FALSE when the thread was in the multithreaded
        // apartment already (counted again all the same); RPC_E_CHANGED_MODE
        // when it is in a single-threaded one.
        : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
    {
    }
    ~ThreadImaging()
    {
        if (factory_)
            factory_->Release();
        if (joined_)
            CoUninitialize();
    }
    ThreadImaging(const ThreadImaging&) = delete;
    ThreadImaging& operator=(const ThreadImaging&) = delete;

    // A reference to an imaging factory, which the caller releases; nullptr
    // when the system has none.
    IWICImagingFactory* Factory()
    {
        if (!joined_)
            return NewFactory();
        if (!factory_)
            factory_ = NewFactory();
        if (factory_)
            factory_->AddRef();
        return factory_;
    }

private:
    bool joined_;
    IWICImagingFactory* factory_ = nullptr;
};

IWICImagingFactory* NewFactoryReference()
{
    thread_local ThreadImaging imaging;
    return imaging.Factory();
}

// The container format of each picture format the menu reads.
const GUID& ContainerFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp:
        return GUID_ContainerFormatBmp;
    case PictureFormat::Png:
        return GUID_ContainerFormatPng;
    case PictureFormat::Jpeg:
        return GUID_ContainerFormatJpeg;
    case PictureFormat::Gif:
    case PictureFormat::Unknown:
        break;
    }
    return GUID_ContainerFormatGif;
}

[[noreturn]] void Fail(const std::string& name, const std::string& reason, ErrorKind kind = ErrorKind::NotAPicture)
{
    throw Exception("Cannot load picture \"" + name + "\": " + reason, kind);
}

} // namespace

std::shared_ptr<const DecodedPicture> DecodePicture(std::string_view bytes, const std::string& name)
{
    CheckPictureFile(name, bytes);
    ComPtr<IWICImagingFactory> factory;
    *factory.put() = NewFactoryReference();
    if (!factory.get())
        Fail(name, "the system's picture decoders are not available", ErrorKind::Other);
    if (bytes.size() > MAXDWORD)
        Fail(name, "file too large", ErrorKind::TooLarge);

    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put()))
        || FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                               static_cast<DWORD>(bytes.size()))))
        Fail(name, "not enough memory", ErrorKind::OutOfMemory);
    // The system's own decoder of the file's container format (checked
    // above to be one the menu reads), never one that some installed codec
    // claims the file for.
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoder(ContainerFormat(DetectPictureFormat(bytes)), &GUID_VendorMicrosoftBuiltIn,
                                      decoder.put())))
        Fail(name, "Unsupported image format");
    if (FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))
        Fail(name, "Unable to read image data");
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)) || width == 0
        || height == 0)
        Fail(name, "Unable to read image data");
    CheckPictureSize(name, width, height);

    // Through the factory (COM), not windowscodecs' own export: the program
    // imports no DLL that is not one of the system's KnownDLLs.
    ComPtr<IWICFormatConverter> converted;
    if (FAILED(factory->CreateFormatConverter(converted.put()))
        || FAILED(converted->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                        0.0, WICBitmapPaletteTypeCustom)))
        Fail(name, "Unable to read image data");
    auto bitmap = std::make_shared<DecodedPicture>(static_cast<int>(width), static_cast<int>(height));
    if (!bitmap->handle)
        Fail(name, "not enough memory", ErrorKind::OutOfMemory);
    const UINT stride = width * 4;
    if (FAILED(converted->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bitmap->bits))))
        Fail(name, "Unable to read image data");
    const auto* pixels = static_cast<const std::uint8_t*>(bitmap->bits);
    for (std::size_t i = 3; i < std::size_t{stride} * height; i += 4)
        if (pixels[i] != 0xFF) {
            bitmap->transparent = true;
            break;
        }
    GdiFlush();
    return bitmap;
}


