// The exit confirmation, the about box and the help text.
#include "menufixture.h"

#include "formabout.h"
#include "formexit.h"
#include "formmain.h"
#include "native.h"
#include "sound.h"
#include "state.h"
#include "stringlist.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on a modal box once it is up; ShowModal returns when the box closes.
void WhileShown(TForm* box, std::function<void()> act)
{
    QWidget* window = NativeWidget(*box);
    QTimer::singleShot(0, window, [box, window, act] {
        QTRY_VERIFY_WITH_TIMEOUT(box->Visible(), 5000);
        // Offscreen, a window shown again is not activated by itself.
        window->activateWindow();
        (void)QTest::qWaitFor([box] { return box->Active(); }, 500);
        act();
    });
}

void SendFrameClose(TForm* box)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(NativeWidget(*box), &close);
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
    QStringList Memo() const { return Lines(FormMain->MemoGame->Lines()); }
};

TEST_F(Dialogs, ExitBoxIsBuiltWithTheMenuTextsOnce)
{
    TFormExit& box = *FormExit;
    EXPECT_EQ(box.Caption(), "Message Box");
    // Sized by its client area, which holds both buttons whole.
    EXPECT_EQ(QSize(box.ClientWidth(), box.ClientHeight()), QSize(224, 94));
    EXPECT_EQ(box.ButtonYes->Caption(), "question_yes!");
    EXPECT_EQ(box.ButtonNo->Caption(), "question_no!");
    EXPECT_EQ(box.TextSure->Caption(), "are_you_sure_you_want_to_exit!");
    EXPECT_EQ(Geometry(*box.ButtonYes), QRect(24, 56, 73, 25));
    EXPECT_EQ(Geometry(*box.ButtonNo), QRect(128, 56, 73, 25));
    EXPECT_EQ(Position(*box.TextSure), QPoint(8, 24));
    EXPECT_TRUE(NativeWidget(box)->font().bold());
    QuestionYes = "changed later";
    EXPECT_EQ(box.ButtonYes->Caption(), "question_yes!");
}

TEST_F(Dialogs, NoAndTheTitleBarCloseLeaveEverythingAsItWas)
{
    NativeList(*FormMain->ListGame)->setFocus();
    QTest::keyClick(NativeList(*FormMain->ListGame), Qt::Key_Down);
    const QStringList memoBefore = Memo();
    const std::string sizeBefore = FormMain->LabelSpaceValue->Caption();

    WhileShown(FormExit, [] { NativeButton(*FormExit->ButtonNo)->click(); });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(ExitAnswer, IDNO);
    WhileShown(FormExit, [] { SendFrameClose(FormExit); });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(ExitAnswer, IDNO);

    EXPECT_TRUE(endings.isEmpty());
    EXPECT_FALSE(FormExit->Visible());
    EXPECT_EQ(FormMain->ListGame->ItemIndex(), 1);
    EXPECT_EQ(Memo(), memoBefore);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), sizeBefore);
    // Only the Exit button plays the click cue; the box's own buttons are silent.
    EXPECT_EQ(sounds, QStringList({"./menudata/menuitem.wav", "./menudata/menuitem.wav"}));
}

TEST_F(Dialogs, EnterAtTheFirstOpeningAnswersYesAndEndsWithZero)
{
    WhileShown(FormExit, [] { QTest::keyClick(NativeWidget(*FormExit)->focusWidget(), Qt::Key_Return); });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(ExitAnswer, IDYES);
    EXPECT_EQ(endings, QList<int>({0}));
}

TEST_F(Dialogs, FocusReturnsToTheLastFocusedButtonAndEscapeDoesNothing)
{
    QWidget* focusedFirst = nullptr;
    WhileShown(FormExit, [&] {
        focusedFirst = NativeWidget(*FormExit)->focusWidget();
        QTest::keyClick(NativeButton(*FormExit->ButtonYes), Qt::Key_Tab);
        QTest::keyClick(NativeWidget(*FormExit)->focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(FormExit->Visible());
        SendFrameClose(FormExit);
    });
    FormMain->ImageExitClick(FormMain->ImageExit);
    EXPECT_EQ(focusedFirst, static_cast<QWidget*>(NativeButton(*FormExit->ButtonYes)));

    QWidget* focusedAgain = nullptr;
    WhileShown(FormExit, [&] {
        focusedAgain = NativeWidget(*FormExit)->focusWidget();
        QTest::keyClick(focusedAgain, Qt::Key_Space);
    });
    FormMain->ButtonExitClick(FormMain->ButtonExit);
    EXPECT_EQ(focusedAgain, static_cast<QWidget*>(NativeButton(*FormExit->ButtonNo)));
    EXPECT_EQ(ExitAnswer, IDNO);
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(MenuFixture, ExitBoxWithoutItsTextsHasBlankCaptionsYesStillLeft)
{
    WriteCollection();
    folder.Write("menudata/menu.ini", "[settings]\ntitle=T\n");
    CreateAllWindows();
    EXPECT_TRUE(FormExit->ButtonYes->Caption().empty());
    EXPECT_TRUE(FormExit->ButtonNo->Caption().empty());
    EXPECT_TRUE(FormExit->TextSure->Caption().empty());
    EXPECT_LT(FormExit->ButtonYes->Left(), FormExit->ButtonNo->Left());
}

TEST_F(Dialogs, AboutBoxShowsItsTextReadOnceAndOnlyOkClosesIt)
{
    TFormAbout& box = *FormAbout;
    EXPECT_EQ(box.Caption(), "About Vontra Collection");
    EXPECT_EQ(box.ClientWidth(), 375);
    EXPECT_EQ(box.ClientHeight(), 279);
    EXPECT_FALSE(box.Image1->Visible());
    EXPECT_TRUE(box.Image2->Visible());
    EXPECT_TRUE(NativeMemo(*box.MemoAbout)->isReadOnly());
    EXPECT_EQ(Lines(box.MemoAbout->Lines()), QStringList({"About this collection"}));

    folder.Write("menudata/menuabout.txt", "Changed while running\n");
    bool stayedUp = false;
    WhileShown(FormAbout, [&] {
        SendFrameClose(FormAbout);
        QTest::keyClick(NativeButton(*FormAbout->Button1), Qt::Key_Escape);
        stayedUp = FormAbout->Visible();
        NativeButton(*FormAbout->Button1)->click();
    });
    FormMain->ButtonAboutClick(FormMain->ButtonAbout);
    EXPECT_TRUE(stayedUp);
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(Lines(box.MemoAbout->Lines()), QStringList({"About this collection"}));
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
    EXPECT_EQ(Lines(FormAbout->MemoAbout->Lines()), QStringList({"MemoAbout"}));
}

TEST_F(Dialogs, HelpRereadsTheHelpTextAndChangesNothingElse)
{
    NativeList(*FormMain->ListGame)->setFocus();
    QTest::keyClick(NativeList(*FormMain->ListGame), Qt::Key_Down); // Mid Way
    ASSERT_EQ(Memo(), QStringList({"Mid description"}));
    const QImage screenshot = NativeImage(FormMain->ImageGame->Picture());

    folder.Write("menudata/menuhelp.txt", "Help changed\n");
    FormMain->ButtonHelpClick(FormMain->ButtonHelp);
    EXPECT_EQ(Memo(), QStringList({"Help changed"}));
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "3M");
    EXPECT_EQ(NativeImage(FormMain->ImageGame->Picture()), screenshot);
    EXPECT_EQ(GameValues->Values("type"), "Racing");
    EXPECT_EQ(FormMain->ListGame->ItemIndex(), 1);

    QListWidget* view = NativeList(*FormMain->ListGame);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1)).center());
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
    NativeButton(*FormMain->ButtonHelp)->click();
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
    NativeWidget(*FormAbout)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(*FormAbout)));
    TMemo* memo = FormAbout->MemoAbout;
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_GT(NativeMemo(*memo)->document()->firstBlock().layout()->lineCount(), 5);
    EXPECT_EQ(NativeMemo(*memo)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    NativeWidget(*FormAbout)->hide();
}
