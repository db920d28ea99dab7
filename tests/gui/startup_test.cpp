// The menu window's start-up sequence, its failures and the reveal.
#include "menufixture.h"

#include "formmain.h"
#include "sound.h"
#include "state.h"
#include "stringlist.h"

#include <QTimer>

namespace {

QStringList Items(const TListBox* list)
{
    return Lines(list->Items());
}

} // namespace

TEST_F(MenuFixture, StartupAppliesEveryMenuTextAndListsTitlesSortedWithoutDetails)
{
    WriteCollection();
    CreateMainWindow();
    TFormMain& w = *FormMain;

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(w.Caption(), "title!");
    EXPECT_EQ(w.ListGame->Hint(), "hint_lists_the_games_you_can_install!");
    EXPECT_EQ(w.MemoGame->Hint(), "hint_description_of_the_game!");
    EXPECT_EQ(w.ButtonAbout->Hint(), "hint_about!");
    EXPECT_EQ(w.ButtonInstallGame->Hint(), "hint_install_game!");
    EXPECT_EQ(w.ButtonExit->Hint(), "hint_exit!");
    EXPECT_EQ(w.ButtonHelp->Hint(), "hint_help!");
    EXPECT_EQ(w.ButtonInstallDirectX->Hint(), "hint_install_directx!");
    EXPECT_EQ(QuestionYes, "question_yes!");
    EXPECT_EQ(QuestionNo, "question_no!");
    EXPECT_EQ(AreYouSureText, "are_you_sure_you_want_to_exit!");
    EXPECT_EQ(w.ButtonAbout->Caption(), "about!");
    EXPECT_EQ(w.ButtonInstallGame->Caption(), "install_game!");
    EXPECT_EQ(w.ButtonExit->Caption(), "exit!");
    EXPECT_EQ(w.ButtonHelp->Caption(), "help!");
    EXPECT_EQ(w.ButtonInstallDirectX->Caption(), "install_directx!");
    EXPECT_EQ(w.Label1->Caption(), "space_required!");
    EXPECT_EQ(w.Label2->Caption(), "desc!");
    EXPECT_EQ(w.GameListLabel->Caption(), "game_list!");
    // Hints show as tooltips on the windowed controls only.
    EXPECT_EQ(ToolTip(*w.ButtonExit), "hint_exit!");
    EXPECT_TRUE(ToolTip(*w.ImageGame).isEmpty());

    EXPECT_EQ(Items(w.ListGame), QStringList({"Alpha Run", "Mid Way", "Zeta Quest"}));
    EXPECT_EQ(w.ListGame->ItemIndex(), 0);
    ASSERT_NE(GameValues, nullptr);
    EXPECT_EQ(GameValues->Count(), 0);
    EXPECT_EQ(w.LabelSpaceValue->Caption(), "0.0M");
    EXPECT_EQ(w.LabelCatValue->Caption(), "Type of Game");

    EXPECT_EQ(Lines(w.MemoGame->Lines()), QStringList({"Help line one", "Help line two"}));
    EXPECT_EQ(w.ClientWidth(), 635);
    EXPECT_EQ(w.ClientHeight(), 457);
    EXPECT_EQ(Geometry(*w.ImageTarmisLogo), QRect(0, 0, 640, 480));
    EXPECT_FALSE(w.ImageTarmisLogo->Picture().Empty());
    EXPECT_EQ(Geometry(*w.ImageBanner), QRect(370, 279, 150, 52));
    EXPECT_EQ(sounds, QStringList({"./menudata/introsplash.wav"}));
}

TEST_F(MenuFixture, IntroCuePlaysAfterTheSizeAndBeforeTheLogoIsLoaded)
{
    WriteCollection();
    struct Moment {
        QRect client;
        QRect logo;
        bool logoLoaded = true;
    } atCue;
    SetSoundRecorder([&](const std::string& name, unsigned flags) {
        const QString file = QString::fromStdString(name);
        sounds.append(file);
        EXPECT_EQ(flags, 0x22001u);
        if (FormMain && file.endsWith("introsplash.wav"))
            atCue = {QRect(0, 0, FormMain->ClientWidth(), FormMain->ClientHeight()),
                     Geometry(*FormMain->ImageTarmisLogo), !FormMain->ImageTarmisLogo->Picture().Empty()};
    });
    CreateMainWindow();
    // By the cue the logo's place covers the whole client area: moved to
    // the top-left corner, and no smaller than the window's inside.
    EXPECT_EQ(atCue.logo.topLeft(), QPoint(0, 0));
    EXPECT_TRUE(atCue.logo.contains(atCue.client))
        << "logo " << atCue.logo.width() << "x" << atCue.logo.height() << ", client area " << atCue.client.width()
        << "x" << atCue.client.height();
    EXPECT_FALSE(atCue.logoLoaded);
}

TEST_F(MenuFixture, ZetaWrittenBeforeAlphaListsAlphaFirstAndSelectsIt)
{
    WriteCollection();
    folder.Write("menudata/gamelistdb.ini", "[Zeta]\nsize=1\n[Alpha]\nsize=2\n[beta]\n");
    CreateMainWindow();
    EXPECT_EQ(Items(FormMain->ListGame), QStringList({"Alpha", "beta", "Zeta"}));
    EXPECT_EQ(FormMain->ListGame->ItemIndex(), 0);
    EXPECT_EQ(FormMain->LabelSpaceValue->Caption(), "0.0M");
}

TEST_F(MenuFixture, MenuTextsWithOnlyATitleBlankEveryOtherText)
{
    WriteCollection();
    folder.Write("menudata/menu.ini", "[settings]\ntitle=Only Title\nexit=\n");
    CreateMainWindow();
    TFormMain& w = *FormMain;
    EXPECT_EQ(w.Caption(), "Only Title");
    for (const TButton* button : {w.ButtonAbout, w.ButtonExit, w.ButtonHelp, w.ButtonInstallGame, w.ButtonInstallDirectX}) {
        EXPECT_TRUE(button->Caption().empty());
        EXPECT_TRUE(ToolTip(*button).isEmpty());
    }
    EXPECT_TRUE(w.Label1->Caption().empty());
    EXPECT_TRUE(w.Label2->Caption().empty());
    EXPECT_TRUE(w.GameListLabel->Caption().empty());
    EXPECT_TRUE(ToolTip(*w.ListGame).isEmpty());
    EXPECT_TRUE(ToolTip(*w.MemoGame).isEmpty());
    EXPECT_EQ(w.LabelSpaceValue->Caption(), "0.0M");
    EXPECT_EQ(w.LabelCatValue->Caption(), "Type of Game");
    EXPECT_TRUE(QuestionYes.empty() && QuestionNo.empty() && AreYouSureText.empty());
    EXPECT_TRUE(errors.isEmpty());
}

// One missing file at a time: what the window shows and which error appears.
struct MissingFileCase {
    const char* file;
    const char* errorNames; // part of the one error shown, or "" for none
    void (*check)(const TFormMain&, const QStringList& sounds);
};

class MissingFile : public MenuFixture, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingFile, HasItsOwnEffectAndTheRevealStillComes)
{
    const MissingFileCase& c = GetParam();
    WriteCollection();
    folder.Remove(c.file);
    CreateMainWindow();

    if (*c.errorNames) {
        ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_TRUE(errors[0].contains(c.errorNames)) << errors[0].toStdString();
    } else {
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    ASSERT_NE(GameValues, nullptr);
    ASSERT_NE(MenuSettings, nullptr);
    c.check(*FormMain, sounds);

    Reveal();
    EXPECT_FALSE(FormMain->ImageTarmisLogo->Visible());
    EXPECT_TRUE(FormMain->ListGame->Visible());
    EXPECT_EQ(sounds.last(), "./menudata/database1.wav");
}

INSTANTIATE_TEST_SUITE_P(
    StartupFailures, MissingFile,
    ::testing::Values(
        MissingFileCase{"menudata/gamelistdb.ini", "",
                        [](const TFormMain& w, const QStringList&) {
                            EXPECT_EQ(w.ListGame->Items().Count(), 0);
                            EXPECT_EQ(w.ListGame->ItemIndex(), -1);
                        }},
        MissingFileCase{"menudata/menu.ini", "",
                        [](const TFormMain& w, const QStringList&) {
                            EXPECT_TRUE(w.Caption().empty());
                            EXPECT_TRUE(w.ButtonExit->Caption().empty());
                            EXPECT_TRUE(w.Label1->Caption().empty());
                            EXPECT_TRUE(QuestionYes.empty());
                            EXPECT_EQ(w.ClientWidth(), 635);
                        }},
        MissingFileCase{"menudata/menuhelp.txt", "./menudata/menuhelp.txt",
                        [](const TFormMain& w, const QStringList& sounds) {
                            EXPECT_EQ(Lines(w.MemoGame->Lines()), QStringList({"MemoGame", " "}));
                            EXPECT_EQ(w.ClientWidth(), 635);
                            EXPECT_EQ(w.ClientHeight(), 457);
                            EXPECT_EQ(Position(*w.ImageTarmisLogo), QPoint(624, 440));
                            EXPECT_TRUE(w.ImageTarmisLogo->Picture().Empty());
                            EXPECT_TRUE(w.ImageBanner->Picture().Empty());
                            EXPECT_TRUE(sounds.isEmpty());
                            EXPECT_EQ(w.Caption(), "title!");
                        }},
        MissingFileCase{"menudata/introsplash.wav", "",
                        [](const TFormMain& w, const QStringList& sounds) {
                            EXPECT_EQ(sounds, QStringList({"./menudata/introsplash.wav"}));
                            EXPECT_FALSE(w.ImageBanner->Picture().Empty());
                        }},
        MissingFileCase{"menudata/tarmislogo640480.bmp", "./menudata/tarmislogo640480.bmp",
                        [](const TFormMain& w, const QStringList&) {
                            EXPECT_TRUE(w.ImageTarmisLogo->Picture().Empty());
                            EXPECT_TRUE(w.ImageBanner->Picture().Empty());
                            EXPECT_EQ(w.ClientWidth(), 635);
                        }},
        MissingFileCase{"menudata/tarmislogobanner.bmp", "./menudata/tarmislogobanner.bmp",
                        [](const TFormMain& w, const QStringList&) {
                            EXPECT_FALSE(w.ImageTarmisLogo->Picture().Empty());
                            EXPECT_TRUE(w.ImageBanner->Picture().Empty());
                        }},
        MissingFileCase{"menudata/database1.wav", "", [](const TFormMain&, const QStringList&) {}}));

TEST_F(MenuFixture, RevealShowsTheMenuThenPlaysItsCueAndStopsTheTimer)
{
    WriteCollection();
    CreateMainWindow();
    TFormMain& w = *FormMain;
    const std::vector<TControl*> revealed{w.MemoGame, w.ListGame, w.ButtonAbout, w.ButtonExit, w.ButtonHelp,
                                          w.ButtonInstallDirectX, w.ButtonInstallGame, w.GameListLabel};
    const std::vector<TControl*> pictureButtons{w.ImageInstall, w.ImageDirectx, w.ImageHelp, w.ImageExit,
                                                w.ImageAbout};
    for (TControl* control : revealed)
        EXPECT_FALSE(control->Visible());
    EXPECT_TRUE(w.ImageTarmisLogo->Visible());
    EXPECT_TRUE(w.TimerLogo->Enabled());
    EXPECT_EQ(w.TimerLogo->Interval(), 4000);

    bool allShownAtCue = false;
    SetSoundRecorder([&](const std::string& file, unsigned) {
        sounds.append(QString::fromStdString(file));
        allShownAtCue = std::all_of(revealed.begin(), revealed.end(), [](TControl* c) { return c->Visible(); }) &&
                        !w.ImageTarmisLogo->Visible() && w.TimerLogo->Enabled();
    });
    Reveal();
    EXPECT_TRUE(allShownAtCue);
    EXPECT_EQ(sounds.last(), "./menudata/database1.wav");
    EXPECT_FALSE(w.TimerLogo->Enabled());
    for (TControl* control : pictureButtons)
        EXPECT_FALSE(control->Visible());
}

TEST_F(MenuFixture, TheTimerRevealsOnceFourSecondsAfterTheWindowIsBuilt)
{
    WriteCollection();
    CreateMainWindow();
    QList<bool> revealedAt;
    QTimer::singleShot(3000, [&] { revealedAt.append(FormMain->ListGame->Visible()); });
    QTimer::singleShot(5000, [&] { revealedAt.append(FormMain->ListGame->Visible()); });
    QTimer::singleShot(9000, [&] { FormMain->Close(); });
    application.Run();
    EXPECT_EQ(revealedAt, QList<bool>({false, true}));
    EXPECT_EQ(sounds.count("./menudata/database1.wav"), 1);
}
