// The exit confirmation, the about box and the help text.
#include "menufixture.h"

#include "formabout.h"
#include "formexit.h"
#include "formmain.h"
#include "sound.h"
#include "state.h"
#include "stringlist.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on a modal box once it is up; ShowModal returns when the box closes.
void WhileShown(TForm* box, std::function<void()> act)
{
    QTimer::singleShot(0, box, [box, act] {
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
        // Offscreen, a window shown again is not activated by itself.
        box->activateWindow();
        (void)QTest::qWaitFor([box] { return box->isActiveWindow(); }, 500);
        act();
    });
}

void SendFrameClose(TForm* box)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(box, &close);
}

} // namespace

class Dialogs : public MenuFixture {
protected:
    void SetUp() override
    {
        WriteCollection();
        CreateAllWindows();
        Reveal();
        FormMain->Show();
        sounds.clear();
    }
    QStringList Memo() const { return FormMain->MemoGame->Lines().ToStringList(); }
};

TEST_F(Dialogs, ExitBoxIsBuiltWithTheMenuTextsOnce)
{
    TFormExit& box = *FormExit;
    EXPECT_EQ(box.Caption(), "Message Box");
    EXPECT_EQ(box.Width(), 232);
    EXPECT_EQ(box.Height(), 121);
    EXPECT_EQ(box.ButtonYes->Caption(), "question_yes!");
    EXPECT_EQ(box.ButtonNo->Caption(), "question_no!");
    EXPECT_EQ(box.TextSure->Caption(), "are_you_sure_you_want_to_exit!");
    EXPECT_EQ(box.ButtonYes->geometry(), QRect(24, 56, 73, 25));
    EXPECT_EQ(box.ButtonNo->geometry(), QRect(128, 56, 73, 25));
    EXPECT_EQ(box.TextSure->pos(), QPoint(8, 24));
    EXPECT_TRUE(box.font().bold());
    QuestionYes = "changed later";
    EXPECT_EQ(box.ButtonYes->Caption(), "question_yes!");
}

TEST_F(Dialogs, NoAndTheTitleBarCloseLeaveEverythingAsItWas)
{
    FormMain->ListGame->setFocus();
    QTest::keyClick(FormMain->ListGame, Qt::Key_Down);
    const QStringList memoBefore = Memo();
    const QString sizeBefore = FormMain->LabelSpaceValue->Caption();

    WhileShown(FormExit, [] { FormExit->ButtonNo->click(); });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(ExitAnswer, IDNO);
    WhileShown(FormExit, [] { SendFrameClose(FormExit); });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(ExitAnswer, IDNO);

    EXPECT_TRUE(endings.isEmpty());
    EXPECT_FALSE(FormExit->isVisible());
    EXPECT_EQ(FormMain->ListGame->ItemIndex(), 1);
    EXPECT_EQ(Memo(), memoBefore);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), sizeBefore);
    // Only the Exit button plays the click cue; the box's own buttons are silent.
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav", "./menudata/menuitem.wav"}));
}

TEST_F(Dialogs, EnterAtTheFirstOpeningAnswersYesAndEndsWithZero)
{
    WhileShown(FormExit, [] { QTest::keyClick(FormExit->focusWidget(), Qt::Key_Return); });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(ExitAnswer, IDYES);
    EXPECT_EQ(endings, QList<int>({0}));
}

TEST_F(Dialogs, FocusReturnsToTheLastFocusedButtonAndEscapeDoesNothing)
{
    QWidget* focusedFirst = nullptr;
    WhileShown(FormExit, [&] {
        focusedFirst = FormExit->focusWidget();
        QTest::keyClick(FormExit->ButtonYes, Qt::Key_Tab);
        QTest::keyClick(FormExit->focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(FormExit->isVisible());
        SendFrameClose(FormExit);
    });
    FormMain->ImageExitClick(FormMain->ImageExit);
    EXPECT_EQ(focusedFirst, FormExit->ButtonYes);

    QWidget* focusedAgain = nullptr;
    WhileShown(FormExit, [&] {
        focusedAgain = FormExit->focusWidget();
        QTest::keyClick(focusedAgain, Qt::Key_Space);
    });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(focusedAgain, FormExit->ButtonNo);
    EXPECT_EQ(ExitAnswer, IDNO);
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(MenuFixture, ExitBoxWithoutItsTextsHasBlankCaptionsYesStillLeft)
{
    WriteCollection();
    folder.Write("menudata/menu.ini", "[settings]\ntitle=T\n");
    CreateAllWindows();
    EXPECT_TRUE(FormExit->ButtonYes->Caption().isEmpty());
    EXPECT_TRUE(FormExit->ButtonNo->Caption().isEmpty());
    EXPECT_TRUE(FormExit->TextSure->Caption().isEmpty());
    EXPECT_LT(FormExit->ButtonYes->x(), FormExit->ButtonNo->x());
}

TEST_F(Dialogs, AboutBoxShowsItsTextReadOnceAndOnlyOkClosesIt)
{
    TFormAbout& box = *FormAbout;
    EXPECT_EQ(box.Caption(), "About Vontra Collection");
    EXPECT_EQ(box.ClientWidth(), 375);
    EXPECT_EQ(box.ClientHeight(), 279);
    EXPECT_FALSE(box.Image1->Visible());
    EXPECT_TRUE(box.Image2->Visible());
    EXPECT_TRUE(box.MemoAbout->isReadOnly());
    EXPECT_EQ(box.MemoAbout->Lines().ToStringList(), QStringList({"About this collection"}));

    folder.Write("menudata/menuabout.txt", "Changed while running\n");
    bool stayedUp = false;
    WhileShown(FormAbout, [&] {
        SendFrameClose(FormAbout);
        QTest::keyClick(FormAbout->Button1, Qt::Key_Escape);
        stayedUp = FormAbout->isVisible();
        FormAbout->Button1->click();
    });
    FormMain->ButtonAboutClick(FormMain->ButtonAbout);
    EXPECT_TRUE(stayedUp);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.MemoAbout->Lines().ToStringList(), QStringList({"About this collection"}));
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav"}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MenuFixture, AMissingAboutTextIsShownOnceAndStartupGoesOn)
{
    WriteCollection();
    folder.Remove("menudata/menuabout.txt");
    CreateAllWindows();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("./menudata/menuabout.txt")) << errors[0].toStdString();
    ASSERT_NE(FormExit, nullptr);
    EXPECT_EQ(FormAbout->MemoAbout->Lines().ToStringList(), QStringList({"MemoAbout"}));
}

TEST_F(Dialogs, HelpRereadsTheHelpTextAndChangesNothingElse)
{
    FormMain->ListGame->setFocus();
    QTest::keyClick(FormMain->ListGame, Qt::Key_Down); // Mid Way
    ASSERT_EQ(Memo(), QStringList({"Mid description"}));
    const QImage screenshot = FormMain->ImageGame->Picture().Image();

    folder.Write("menudata/menuhelp.txt", "Help changed\n");
    FormMain->ButtonHelpClick(FormMain->ButtonHelp);
    EXPECT_EQ(Memo(), QStringList({"Help changed"}));
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "3M");
    EXPECT_EQ(FormMain->ImageGame->Picture().Image(), screenshot);
    EXPECT_EQ(GameValues->Values("type"), "Racing");
    EXPECT_EQ(FormMain->ListGame->ItemIndex(), 1);

    QTest::mouseClick(FormMain->ListGame->viewport(), Qt::LeftButton, {},
                      FormMain->ListGame->visualItemRect(FormMain->ListGame->item(1)).center());
    EXPECT_EQ(Memo(), QStringList({"Mid description"}));

    folder.Write("menudata/menuhelp.txt", "");
    FormMain->ImageHelpClick(FormMain->ImageHelp);
    EXPECT_TRUE(Memo().isEmpty());
    EXPECT_EQ(sounds.count("./menudata/menuitem.wav"), 2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Dialogs, AMissingHelpTextAtAPressIsShownOnceAndTheMemoKeepsItsText)
{
    folder.Remove("menudata/menuhelp.txt");
    FormMain->ButtonHelp->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("./menudata/menuhelp.txt"));
    EXPECT_EQ(Memo(), QStringList({"Help line one", "Help line two"}));
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav"}));
}

TEST_F(MenuFixture, ALongAboutTextWraps)
{
    WriteCollection();
    folder.Write("menudata/menuabout.txt", QByteArray("word ").repeated(200));
    CreateAllWindows();
    FormAbout->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormAbout));
    TMemo* memo = FormAbout->MemoAbout;
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_GT(memo->document()->firstBlock().layout()->lineCount(), 5);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    FormAbout->hide();
}
