// The menu window's start-up sequence and the reveal of its controls.
#include "formmain.h"

#include "datafolder.h"
#include "gamecatalogue.h"
#include "inifile.h"
#include "logging.h"
#include "playcue.h"
#include "state.h"
#include "stringlist.h"

TFormMain::TFormMain()
{
    BuildLayout();
}

void TFormMain::FormCreate(TObject*)
{
    ReadGameTitles(ListGame->Items());
    ListGame->SetItemIndex(0);

    // Created before any step that can fail, so the other handlers always
    // find them.
    GameValues = new TStringList;
    MenuSettings = new TStringList;

    TIniFile(DataFolder::MenuTexts).ReadSectionValues(DataFolder::MenuTextsSection, *MenuSettings);
    ApplyMenuTexts();

    MemoGame->Lines().LoadFromFile(DataFolder::HelpText);

    // Sized by what it shows: the frames of today's systems are thicker than
    // those the window was first drawn on, and an outer size would cut the
    // buttons and the backdrop's frame.
    SetClientSize(kDesignedClientWidth, kDesignedClientHeight);
    ImageTarmisLogo->SetTop(0);
    ImageTarmisLogo->SetLeft(0);

    PlayCue(DataFolder::IntroCue);
    ImageTarmisLogo->Picture().LoadFromFile(DataFolder::SplashLogo);
    ImageBanner->Picture().LoadFromFile(DataFolder::Banner);
}

void TFormMain::ApplyMenuTexts()
{
    // Every text of the window comes from the menu texts; a key that is
    // missing or empty gives the empty text all the same.
    auto text = [](const char* key) { return MenuSettings->Values(key); };
    SetCaption(text("title"));
    ListGame->SetHint(text("hint_lists_the_games_you_can_install"));
    MemoGame->SetHint(text("hint_description_of_the_game"));
    ButtonAbout->SetHint(text("hint_about"));
    ButtonInstallGame->SetHint(text("hint_install_game"));
    ButtonExit->SetHint(text("hint_exit"));
    ButtonHelp->SetHint(text("hint_help"));
    ButtonInstallDirectX->SetHint(text("hint_install_directx"));
    QuestionYes = text("question_yes");
    QuestionNo = text("question_no");
    AreYouSureText = text("are_you_sure_you_want_to_exit");
    ButtonAbout->SetCaption(text("about"));
    ButtonInstallGame->SetCaption(text("install_game"));
    ButtonExit->SetCaption(text("exit"));
    ButtonHelp->SetCaption(text("help"));
    ButtonInstallDirectX->SetCaption(text("install_directx"));
    Label1->SetCaption(text("space_required"));
    Label2->SetCaption(text("desc"));
    GameListLabel->SetCaption(text("game_list"));
}

void TFormMain::TimerLogoTimer(TObject*)
{
    ImageTarmisLogo->SetVisible(false);
    for (TControl* control : std::initializer_list<TControl*>{MemoGame, ListGame, ButtonAbout, ButtonExit, ButtonHelp,
                                                              ButtonInstallDirectX, ButtonInstallGame, GameListLabel})
        control->SetVisible(true);
    PlayCue(DataFolder::RevealCue);
    TimerLogo->SetEnabled(false);
    MenuLog(LogCategory::Ui) << "menu revealed (client area " << ClientWidth() << " x " << ClientHeight()
                             << ", window " << Width() << " x " << Height() << ')';

    // Keyboard users can move through the games at once.
    if (Active())
        ListGame->SetFocus();
}
