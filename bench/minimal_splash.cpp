// The baselines of startup_bench: about the least a Qt program can do to show
// one picture in a window. The menu's first splash frame is measured against
// this program's first frame.
//   minimal_splash PICTURE [--controls]
// With --controls the picture covers, as the menu's logo does, controls of the
// kinds the menu's windows hold, with texts, built before the window is
// shown: four labels beneath the picture; hidden, a bold label, a text editor
// holding the help text, a list of titles and five push buttons; and two
// hidden dialogs with a text and buttons. What that costs is what Qt asks of
// any program that builds such windows before showing the first.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstring>
#include <memory>

namespace {

template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height, bool visible)
{
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    control->setVisible(visible);
    return control;
}

void BuildControls(QWidget& window)
{
    const char* const details[] = {"Space Required:", "0.0M", "Desc:", "Type of Game"};
    for (int i = 0; i < 4; ++i) {
        auto* label = Place<QLabel>(&window, 340 + (i % 2) * 100, 260 + (i / 2) * 20, 90, 16, true);
        label->setText(QString::fromLatin1(details[i]));
        label->adjustSize();
    }
    auto* heading = Place<QLabel>(&window, 8, 8, 100, 20, false);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(13);
    bold.setBold(true);
    heading->setFont(bold);
    heading->setText(QStringLiteral("Game List"));
    heading->adjustSize();

    auto* editor = Place<QPlainTextEdit>(&window, 340, 300, 280, 140, false);
    QFile help(QStringLiteral("./menudata/menuhelp.txt"));
    if (help.open(QIODevice::ReadOnly))
        editor->setPlainText(QString::fromLocal8Bit(help.readAll()));

    auto* list = Place<QListWidget>(&window, 8, 30, 310, 410, false);
    for (int i = 1; i <= 20; ++i)
        list->addItem(QStringLiteral("Game %1").arg(i));
    list->setCurrentRow(0);

    const char* const captions[] = {"Install Game", "Install DirectX", "Help", "About", "Exit"};
    for (int i = 0; i < 5; ++i)
        Place<QPushButton>(&window, 340 + i * 58, 420, 56, 25, false)->setText(QString::fromLatin1(captions[i]));
}

std::unique_ptr<QDialog> HiddenDialog(const char* text)
{
    auto dialog = std::make_unique<QDialog>();
    auto* label = Place<QLabel>(dialog.get(), 10, 10, 200, 40, true);
    label->setText(QString::fromLatin1(text));
    label->adjustSize();
    Place<QPushButton>(dialog.get(), 10, 60, 75, 25, true)->setText(QStringLiteral("Yes"));
    Place<QPushButton>(dialog.get(), 95, 60, 75, 25, true)->setText(QStringLiteral("No"));
    return dialog;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QString picturePath = QString::fromLocal8Bit(argv[1]);
    if (argc < 3 || std::strcmp(argv[2], "--controls") != 0) {
        QLabel label;
        label.setPixmap(QPixmap(picturePath));
        label.setAlignment(Qt::AlignCenter);
        label.show();
        return application.exec();
    }
    QWidget window;
    window.resize(635, 457);
    BuildControls(window);
    // Made after the controls, so that it lies above them.
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(picturePath));
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(window.rect());
    const std::unique_ptr<QDialog> about = HiddenDialog("A collection of games.\nVersion 1.0");
    const std::unique_ptr<QDialog> exitBox = HiddenDialog("Are you sure you want to exit?");
    window.show();
    return application.exec();
}
