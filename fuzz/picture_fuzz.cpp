// Picture loading on arbitrary bytes, as a collection's BMP (or any other
// format Qt reads) would reach it: from a file, format told by the content.

#include "exception.h"
#include "fuzzcheck.h"
#include "picture.h"

#include <QGuiApplication>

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("picture"), data, size);

    QImage earlier(1, 1, QImage::Format_RGB32);
    earlier.fill(0x123456);
    TPicture picture;
    picture.Assign(earlier);
    int changes = 0;
    picture.OnChange = [&changes] { ++changes; };
    try {
        picture.LoadFromFile(path);
    } catch (const Exception& error) {
        FUZZ_CHECK(!error.Message().isEmpty());
        FUZZ_CHECK(changes == 0);
        FUZZ_CHECK(picture.Image() == earlier); // a failure leaves the picture as it was
        return 0;
    }
    FUZZ_CHECK(changes == 1);
    FUZZ_CHECK(!picture.Empty());
    FUZZ_CHECK(qint64(picture.Width()) * picture.Height() * 4 <= TPicture::MaxPictureBytes);
    return 0;
}
