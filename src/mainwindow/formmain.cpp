// The menu window's start-up sequence and the reveal of its controls.
#include "formmain.h"

#include "datafolder.h"
#include "gamecatalogue.h"
#include "inifile.h"
#include "logging.h"
#include "menulayout.h"
#include "menutextkeys.h"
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
    ImageTarmisLogo->SetTop(MenuLayout::SplashTop);
    ImageTarmisLogo->SetLeft(MenuLayout::SplashLeft);

    PlayCue(DataFolder::IntroCue);
    ImageTarmisLogo->Picture().LoadFromFile(DataFolder::SplashLogo);
    ImageBanner->Picture().LoadFromFile(DataFolder::Banner);
}

void TFormMain::ApplyMenuTexts()
{
    // Every text of the window comes from the menu texts; a key that is
    // missing or empty gives the empty text all the same.
    auto text = [](const char* key) { return MenuSettings->Values(key); };
    SetCaption(text(MenuTextKey::Title));
    ListGame->SetHint(text(MenuTextKey::GameListHint));
    MemoGame->SetHint(text(MenuTextKey::DescriptionHint));
    ButtonAbout->SetHint(text(MenuTextKey::AboutHint));
    ButtonInstallGame->SetHint(text(MenuTextKey::InstallGameHint));
    ButtonExit->SetHint(text(MenuTextKey::ExitHint));
    ButtonHelp->SetHint(text(MenuTextKey::HelpHint));
    ButtonInstallDirectX->SetHint(text(MenuTextKey::InstallDirectXHint));
    QuestionYes = text(MenuTextKey::QuestionYes);
    QuestionNo = text(MenuTextKey::QuestionNo);
    AreYouSureText = text(MenuTextKey::AreYouSure);
    ButtonAbout->SetCaption(text(MenuTextKey::About));
    ButtonInstallGame->SetCaption(text(MenuTextKey::InstallGame));
    ButtonExit->SetCaption(text(MenuTextKey::Exit));
    ButtonHelp->SetCaption(text(MenuTextKey::Help));
    ButtonInstallDirectX->SetCaption(text(MenuTextKey::InstallDirectX));
    Label1->SetCaption(text(MenuTextKey::SpaceRequired));
    Label2->SetCaption(text(MenuTextKey::Desc));
    GameListLabel->SetCaption(text(MenuTextKey::GameList));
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
