// The baseline of startup_bench: about the least a Qt program can do to show
// one picture in a window. The menu's first splash frame is measured against
// this program's first frame.
//   minimal_splash PICTURE
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QLabel label;
    label.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    label.setAlignment(Qt::AlignCenter);
    label.show();
    return application.exec();
}
