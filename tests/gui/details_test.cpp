// Selecting a title and the details it shows.
#include "menufixture.h"

#include "datafile.h"
#include "formmain.h"
#include "native.h"
#include "state.h"
#include "stringlist.h"

#include <QListWidget>
#include <QTest>

namespace {

QColor CentreColour(TImage* image)
{
    return NativeWidget(*image)->grab().toImage().pixelColor(image->Width() / 2, image->Height() / 2);
}

} // namespace

class Details : public MenuFixture {
protected:
    void SetUp() override
    {
        WriteCollection();
        CreateMainWindow();
        Reveal();
        FormMain->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(*FormMain)));
        list = FormMain->ListGame;
        view = NativeList(*list);
        view->setFocus();
    }

    void ClickTitle(int row)
    {
        const QRect rect = view->visualItemRect(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void DoubleClickTitle(int row)
    {
        const QPoint at = view->visualItemRect(view->item(row)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    QStringList Memo() const { return Lines(FormMain->MemoGame->Lines()); }

    TListBox* list = nullptr;
    QListWidget* view = nullptr; // the list's widget
};

TEST_F(Details, ClickDoubleClickAndArrowsShowTheSelectedGame)
{
    // Sorted: Alpha Run, Mid Way, Zeta Quest.
    ClickTitle(1);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "3M");
    EXPECT_EQ(FormMain->LabelCatValue->Caption(), "Racing");
    EXPECT_EQ(Memo(), QStringList({"Mid description"}));
    EXPECT_EQ(CentreColour(FormMain->ImageGame), QColor(0x80, 0x40, 0x20)); // a PNG screenshot

    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "12.5M");
    EXPECT_EQ(Memo(), QStringList({"Zeta description"}));
    EXPECT_EQ(CentreColour(FormMain->ImageGame), QColor(0, 0, 255));

    DoubleClickTitle(0);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "700K");
    // A value holding "=" keeps it; a folder ending in "/" gives "//", which still names the file.
    EXPECT_EQ(FormMain->LabelCatValue->Caption(), "Action=Arcade");
    EXPECT_EQ(Memo(), QStringList({"Alpha description", "second line"}));
    EXPECT_EQ(CentreColour(FormMain->ImageGame), QColor(0, 255, 0));
    EXPECT_EQ(Geometry(*FormMain->ImageGame), QRect(24, 32, 320, 240));
    EXPECT_EQ(GameValues->Values("installer"), "setup");

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(sounds.count() == 2); // intro and reveal only: selecting is silent
    EXPECT_TRUE(endings.isEmpty());
}

// Every game's description is missing, so each run of the details shows one
// error: the errors count the runs.
TEST_F(Details, EachUserMoveRunsTheDetailsOnceAndCodeRunsNothing)
{
    for (const char* game : {"alpha", "mid", "zeta"})
        folder.Remove(QString("games/%1/about.txt").arg(game));

    struct Step {
        const char* what;
        std::function<void()> act;
        int runs;
        int rowAfter;
    };
    const std::vector<Step> steps{
        {"click", [&] { ClickTitle(1); }, 1, 1},
        {"click on the selected title", [&] { ClickTitle(1); }, 1, 1},
        {"double click", [&] { DoubleClickTitle(2); }, 2, 2},
        {"Up", [&] { QTest::keyClick(view, Qt::Key_Up); }, 1, 1},
        {"Home", [&] { QTest::keyClick(view, Qt::Key_Home); }, 1, 0},
        {"Home again moves nothing", [&] { QTest::keyClick(view, Qt::Key_Home); }, 0, 0},
        {"End", [&] { QTest::keyClick(view, Qt::Key_End); }, 1, 2},
        {"Page Up", [&] { QTest::keyClick(view, Qt::Key_PageUp); }, 1, 0},
        {"Page Down", [&] { QTest::keyClick(view, Qt::Key_PageDown); }, 1, 2},
        {"first letter", [&] { QTest::keyClicks(view, "m"); }, 1, 1},
        {"set from code", [&] { list->SetItemIndex(0); }, 0, 0},
    };
    for (const Step& step : steps) {
        errors.clear();
        step.act();
        EXPECT_EQ(errors.size(), step.runs) << step.what;
        EXPECT_EQ(list->ItemIndex(), step.rowAfter) << step.what;
    }
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(Details, TheSameTitleAgainReadsTheChangedFiles)
{
    ClickTitle(2);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "12.5M");
    folder.Write("menudata/gamelistdb.ini", "[Zeta Quest]\nsize=99M\ntype=Changed\npath=./games/zeta\ninfo=new.txt\npic=shot.bmp\n");
    folder.Write("games/zeta/new.txt", "New text\n");
    folder.Write("games/zeta/shot.bmp", MakeBmp(320, 240, 0xffffff));
    ClickTitle(2);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "99M");
    EXPECT_EQ(FormMain->LabelCatValue->Caption(), "Changed");
    EXPECT_EQ(Memo(), QStringList({"New text"}));
    EXPECT_EQ(CentreColour(FormMain->ImageGame), QColor(255, 255, 255));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(Details, AKeyTheGameLacksShowsEmptyNeverThePreviousGamesValue)
{
    folder.Write("menudata/gamelistdb.ini",
                 "[Alpha Run]\nsize=700K\ntype=Action\npath=./games/alpha\ninfo=about.txt\npic=shot.bmp\n"
                 "[Mid Way]\nsize=\npath=./games/mid\ninfo=about.txt\npic=shot.png\n");
    ClickTitle(0);
    EXPECT_EQ(FormMain->LabelCatValue->Caption(), "Action");
    ClickTitle(1);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "");
    EXPECT_EQ(FormMain->LabelCatValue->Caption(), "");
    EXPECT_EQ(GameValues->Values("type"), "");
    EXPECT_EQ(GameValues->Count(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(Details, AMissingDescriptionKeepsTheNewLabelsAndThePreviousScreenshot)
{
    ClickTitle(2); // Zeta: blue
    folder.Remove("games/alpha/about.txt");
    ClickTitle(0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("./games/alpha//about.txt")) << errors[0].toStdString();
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "700K");
    EXPECT_TRUE(Memo().isEmpty());
    EXPECT_EQ(CentreColour(FormMain->ImageGame), QColor(0, 0, 255));
    EXPECT_EQ(GameValues->Values("size"), "700K"); // Install Game acts on the new game
}

// Memory that runs out while a game's description is read (made to through
// the test seam) is that file's error, shown with its name; the menu goes on
// as for any unreadable file, and shows the game once memory is there.
TEST_F(Details, MemoryRunningOutWhileReadingIsThatFilesError)
{
    ClickTitle(2); // Zeta: blue
    folder.Write("games/alpha/about.txt", QByteArray(200'000, 'a'));
    SetFileMemoryLimitForTesting(150'000);
    ClickTitle(0);
    SetFileMemoryLimitForTesting(-1);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors[0].toStdString(), "Cannot read file \"./games/alpha//about.txt\": not enough memory");
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "700K");
    EXPECT_TRUE(Memo().isEmpty());
    errors.clear();
    ClickTitle(2);
    ClickTitle(0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(Memo().size(), 1);
}

TEST_F(Details, AScreenshotMissingOrNotAPictureKeepsThePreviousOne)
{
    ClickTitle(2); // Zeta: blue
    for (const QByteArray& content : {QByteArray(), QByteArray("this is text, not a picture\n")}) {
        errors.clear();
        if (content.isNull())
            folder.Remove("games/alpha/shot.bmp");
        else
            folder.Write("games/alpha/shot.bmp", content);
        ClickTitle(0);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("./games/alpha//shot.bmp")) << errors[0].toStdString();
        EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "700K");
        EXPECT_EQ(Memo(), QStringList({"Alpha description", "second line"}));
        EXPECT_EQ(CentreColour(FormMain->ImageGame), QColor(0, 0, 255));
    }
}

TEST_F(Details, ARecordWithoutPathComposesFromTheRootAndFailsCleanly)
{
    folder.Write("menudata/gamelistdb.ini", "[Alpha Run]\nsize=1M\ninfo=gm-no-such-description.txt\n");
    ClickTitle(0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("\"/gm-no-such-description.txt\"")) << errors[0].toStdString();
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "1M");
}

TEST_F(Details, AComposedPathOf255FitsAnd256IsRefusedNotCut)
{
    // "./games/<folder>/" + name: fill up to exactly 255 and 256 characters.
    const QString dir = "./games/" + QString(100, 'd');
    const QString fits = QString(255 - dir.size() - 1 - 4, 'n') + ".txt";
    const QString tooLong = "x" + fits;
    ASSERT_EQ((dir + "/" + fits).size(), 255);
    folder.Write(dir.mid(2) + "/" + fits, "Fits\n");
    folder.Write(dir.mid(2) + "/" + tooLong.left(tooLong.size() - 1), "Cut name must not be read\n");
    folder.Write("menudata/gamelistdb.ini", QString("[Alpha Run]\npath=%1\ninfo=%2\npic=%2\n[Mid Way]\npath=%1\ninfo=%3\n")
                                                .arg(dir, fits, tooLong)
                                                .toUtf8());
    ClickTitle(0);
    EXPECT_EQ(Memo(), QStringList({"Fits"}));
    ASSERT_EQ(errors.size(), 1); // the text is no picture
    errors.clear();
    ClickTitle(1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("longer than 255")) << errors[0].toStdString();
    EXPECT_TRUE(Memo().isEmpty());
}

TEST_F(MenuFixture, WithNoTitlesTheDetailsOnlyEmptyTheDescription)
{
    WriteCollection();
    folder.Remove("menudata/gamelistdb.ini");
    CreateMainWindow();
    FormMain->ShowGameDetails(FormMain->ListGame);
    EXPECT_TRUE(FormMain->MemoGame->Lines().Count() == 0);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "0.0M");
    EXPECT_EQ(GameValues->Count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}
