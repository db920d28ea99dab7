// The five actions. Each push button has a picture button on its spot doing
// the same; every one of them starts with the click cue.
#include "formmain.h"

#include "composepath.h"
#include "datafolder.h"
#include "endprocess.h"
#include "formabout.h"
#include "formexit.h"
#include "gamekeys.h"
#include "playcue.h"
#include "startprogram.h"
#include "state.h"
#include "stringlist.h"

void TFormMain::ButtonInstallGameClick(TObject*) { InstallGame(); }
void TFormMain::ImageInstallClick(TObject*) { InstallGame(); }
void TFormMain::ButtonInstallDirectXClick(TObject*) { InstallDirectX(); }
void TFormMain::ImageDirectxClick(TObject*) { InstallDirectX(); }
void TFormMain::ButtonHelpClick(TObject*) { ShowHelp(); }
void TFormMain::ImageHelpClick(TObject*) { ShowHelp(); }
void TFormMain::ButtonAboutClick(TObject*) { ShowAbout(); }
void TFormMain::ImageAboutClick(TObject*) { ShowAbout(); }
void TFormMain::ButtonExitClick(TObject*) { ConfirmExit(); }
void TFormMain::ImageExitClick(TObject*) { ConfirmExit(); }

void TFormMain::InstallGame()
{
    PlayCue(DataFolder::ClickCue);
    const std::string installer = GameValues->Values(GameKey::Installer);
    const std::string path = GameValues->Values(GameKey::Path);
    ComposePath(path, installer);
    const std::string program = PathBufferText();
    // A start that fails is only logged (menu.process): the menu goes on.
    (void)StartProgram(program, {program});
}

void TFormMain::InstallDirectX()
{
    PlayCue(DataFolder::ClickCue);
    const std::string program = DataFolder::DirectXInstaller;
    (void)StartProgram(program, {program});
    EndProcess(0);
}

void TFormMain::ShowHelp()
{
    PlayCue(DataFolder::ClickCue);
    MemoGame->Lines().LoadFromFile(DataFolder::HelpText);
}

void TFormMain::ShowAbout()
{
    PlayCue(DataFolder::ClickCue);
    FormAbout->ShowModal();
}

void TFormMain::ConfirmExit()
{
    PlayCue(DataFolder::ClickCue);
    FormExit->ShowModal();
    if (ExitAnswer == IDYES)
        EndProcess(0);
}
