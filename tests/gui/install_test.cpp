// Install Game and Install DirectX from the menu window.
#include "menufixture.h"

#include "formmain.h"
#include "native.h"
#include "state.h"
#include "stringlist.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// An installer that leaves one marker file per run, holding the name it was
// started by (written aside, then moved, so a marker is never seen half-written).
const QByteArray markerScript = "#!/bin/sh\necho \"$0\" > \"$PWD/.partial.$$\"\nmv \"$PWD/.partial.$$\" \"$PWD/started.$$\"\n";

QStringList Markers()
{
    return QDir(".").entryList({"started.*"}, QDir::Files);
}

bool WaitForMarkers(int count)
{
    return QTest::qWaitFor([count] { return Markers().size() >= count; }, 10000);
}

} // namespace

class Install : public MenuFixture {
protected:
    void SetUp() override
    {
        WriteCollection();
        WriteScript("games/zeta/setup.exe");
        WriteScript("games/alpha/setup.EXE"); // "setup" without extension finds the .EXE
        CreateMainWindow();
        Reveal();
        sounds.clear();
    }

    void WriteScript(const QString& relative)
    {
        folder.Write(relative, markerScript);
        QFile::setPermissions(folder.Absolute(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void Select(int row)
    {
        FormMain->ListGame->SetItemIndex(row);
        FormMain->ListGameClick(FormMain->ListGame);
    }
};

TEST_F(Install, BeforeAnySelectionNothingStarts)
{
    NativeButton(*FormMain->ButtonInstallGame)->click();
    QTest::qWait(300);
    EXPECT_TRUE(Markers().isEmpty());
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav"}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(Install, StartsTheSelectedGamesInstallerEachPressAndTheMenuStaysAsItWas)
{
    Select(2); // Zeta Quest: setup.exe
    const QStringList memo = Lines(FormMain->MemoGame->Lines());
    NativeButton(*FormMain->ButtonInstallGame)->click();
    FormMain->ImageInstallClick(FormMain->ImageInstall);
    ASSERT_TRUE(WaitForMarkers(2));
    for (const QString& marker : Markers())
        EXPECT_EQ(folder.Read(marker), "./games/zeta/setup.exe\n");

    EXPECT_EQ(FormMain->ListGame->ItemIndex(), 2);
    EXPECT_EQ(Lines(FormMain->MemoGame->Lines()), memo);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "12.5M");
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav", "./menudata/menuitem.wav"}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(Install, AnInstallerWithoutExtensionFindsTheExeInAnyLetterCase)
{
    Select(0); // Alpha Run: path "./games/alpha/", installer "setup"
    NativeButton(*FormMain->ButtonInstallGame)->click();
    ASSERT_TRUE(WaitForMarkers(1));
    // A script sees the file that was started as its $0.
    EXPECT_EQ(folder.Read(Markers().first()), "./games/alpha//setup.EXE\n");
}

TEST_F(Install, InstallDirectXStartsTheDataFoldersInstallerThenEndsWithZero)
{
    WriteScript("menudata/dxinstall.exe");
    NativeButton(*FormMain->ButtonInstallDirectX)->click();
    EXPECT_EQ(endings, QList<int>({0}));
    ASSERT_TRUE(WaitForMarkers(1));
    EXPECT_EQ(folder.Read(Markers().first()), "./menudata/dxinstall.exe\n");
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav"}));
}

TEST_F(Install, InstallDirectXEndsWithZeroAlsoWhenItsInstallerIsMissing)
{
    FormMain->ImageDirectxClick(FormMain->ImageDirectx);
    EXPECT_EQ(endings, QList<int>({0}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav"}));
}
