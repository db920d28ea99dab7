// Picture loading on arbitrary bytes, as a collection's BMP (or any other
// format Qt reads) would reach it: from a file, format told by the content.

#include "exception.h"
#include "firstframe.h"
#include "fuzzcheck.h"
#include "native.h"
#include "picture.h"
#include "picturechecks.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

namespace {

// The picture shown before the load: one pixel, as a PNG file in memory.
const QByteArray& EarlierPicture()
{
    static const QByteArray png = [] {
        QImage earlier(1, 1, QImage::Format_RGB32);
        earlier.fill(0x123456);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        earlier.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The image readers warn about every broken file; that is expected here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Qt takes options out of the arguments it is given; libFuzzer's own stay
    // untouched.
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* const app = new QGuiApplication(argc, argv);
    (void)app;
    // No window is ever shown here: let the moment that stands for the first
    // frame pass, so that pictures from memory are decoded as they would be
    // in a running program instead of piling up until the end.
    AfterFirstFrame([] {});
    QElapsedTimer waited;
    waited.start();
    while (!FirstFrameShown() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(QStringLiteral("picture"), data, size).toStdString();

    TPicture picture;
    picture.LoadFromData(std::string_view(EarlierPicture().constData(), static_cast<size_t>(EarlierPicture().size())),
                         "earlier.png");
    const QImage earlier = NativeImage(picture);
    int changes = 0;
    picture.OnChange = [&changes] { ++changes; };
    try {
        picture.LoadFromFile(path);
    } catch (const Exception& error) {
        FUZZ_CHECK(!error.Message().empty());
        FUZZ_CHECK(changes == 0);
        FUZZ_CHECK(NativeImage(picture) == earlier); // a failure leaves the picture as it was
        return 0;
    }
    FUZZ_CHECK(changes == 1);
    FUZZ_CHECK(!picture.Empty());
    FUZZ_CHECK(qint64(picture.Width()) * picture.Height() * 4 <= MaxPictureBytes);
    return 0;
}
