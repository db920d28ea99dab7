// The demo collection's stand-in installer: a small window that pretends to
// install for about four seconds, then closes and exits with 0. It writes
// nothing. The build copies it into every demo game's folder under the name
// the catalogue gives, and into menudata as the DirectX installer, so it
// tells what it installs from the folder it lies in.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int InstallMilliseconds = 4000;
constexpr int TickMilliseconds = 40;

// "games/lantern_keep" -> "Lantern Keep"; the data folder holds the
// DirectX installer.
QString WhatIsInstalled(const QString& folderName)
{
    if (folderName.compare(QStringLiteral("menudata"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DirectX (demo)");
    QStringList words;
    for (QString word : QString(folderName).replace(QLatin1Char('-'), QLatin1Char('_')).split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        words.append(word);
    }
    return words.isEmpty() ? QStringLiteral("the game") : words.join(QLatin1Char(' '));
}

QString StepText(int percent)
{
    if (percent < 30)
        return QStringLiteral("Copying files...");
    if (percent < 70)
        return QStringLiteral("Unpacking files...");
    if (percent < 95)
        return QStringLiteral("Creating shortcuts...");
    return QStringLiteral("Finishing...");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString name = WhatIsInstalled(QDir(QCoreApplication::applicationDirPath()).dirName());

    QWidget window;
    window.setWindowTitle(QStringLiteral("%1 Setup").arg(name));
    window.setFixedSize(380, 150);

    auto* heading = new QLabel(QStringLiteral("Installing %1").arg(name));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* step = new QLabel(StepText(0));
    auto* progress = new QProgressBar;
    progress->setRange(0, 100);
    progress->setValue(0);
    auto* note = new QLabel(QStringLiteral("This is a demo: nothing is written to your disk."));
    note->setEnabled(false);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->addWidget(heading);
    layout->addWidget(step);
    layout->addWidget(progress);
    layout->addWidget(note);

    QElapsedTimer elapsed;
    QTimer ticker;
    ticker.setInterval(TickMilliseconds);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] {
        const auto done = std::min<qint64>(elapsed.elapsed(), InstallMilliseconds);
        const int percent = static_cast<int>(done * 100 / InstallMilliseconds);
        progress->setValue(percent);
        step->setText(StepText(percent));
        if (done >= InstallMilliseconds) {
            ticker.stop();
            // Let the full bar be seen for a moment before closing.
            QTimer::singleShot(300, &app, &QApplication::quit);
        }
    });

    window.show();
    elapsed.start();
    ticker.start();
    app.exec();
    return 0;
}
