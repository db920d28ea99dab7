// A collection made for Windows, used on Linux: the Linux menu starts its
// Windows installer through Wine. Run from the Windows build's tests
// (tests/e2e/run-under-wine), which name the Windows marker program
// (GAMEMENU_E2E_WINDOWS_MARKER), the Wine prefix and the runner
// (GAMEMENU_WINDOWS_RUNNER).
#include "collection.h"
#include "menufixture.h"
#include "program.h"

#include <QFile>

using namespace e2e;
using collection::kGames;

namespace {

class E2eWineRunner : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFailure())
            return;
        QFile marker(qEnvironmentVariable("GAMEMENU_E2E_WINDOWS_MARKER"));
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly))
            << "no Windows marker program (GAMEMENU_E2E_WINDOWS_MARKER: \"" << marker.fileName().toStdString() << "\")";
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("WINEPREFIX"));
        collection::Write(folder);
        // The first game's installer is a Windows program, as on a disc
        // made for Windows.
        folder.Write(QString::fromLatin1(kGames[0].folder) + QStringLiteral("/setup.exe"),
                     WindowsMarkerInstaller(marker.readAll(), collection::InstallMarker(kGames[0])));
        StartMenu();
    }
};

TEST_F(E2eWineRunner, InstallGameStartsAWindowsInstallerThroughWine)
{
    const auto window = RevealedMenu(collection::kTitle);
    ASSERT_TRUE(window);
    ASSERT_TRUE(session.Activate(*window));
    ASSERT_TRUE(session.Click(*window, layout::ListRow(0).center()));
    WaitForColour(*window, layout::kScreenshotPanel, kGames[0].colour);
    ASSERT_TRUE(session.Click(*window, layout::kInstallGame.center()));

    const QString marker = folder.Absolute(collection::InstallMarker(kGames[0]));
    // Wine may take a few seconds to start its first program in a prefix.
    ASSERT_TRUE(PollUntil([&] { return QFile::exists(marker); }, 60000))
        << "the Windows installer left no marker; the menu logged:\n"
        << menu->Log().toStdString();
    // It ran in the menu's folder, which Wine shows as drive Z:.
    const QString seen = QString::fromUtf8(folder.Read(collection::InstallMarker(kGames[0]))).trimmed();
    EXPECT_EQ(seen, QStringLiteral("Z:") + QString(FolderPath()).replace(QLatin1Char('/'), QLatin1Char('\\')));
    EXPECT_TRUE(menu->Log().contains(qEnvironmentVariable("GAMEMENU_WINDOWS_RUNNER"))) << menu->Log().toStdString();
    EXPECT_TRUE(menu->Running());

    EXPECT_EQ(CloseWithAltF4(*window), 0);
}

} // namespace
