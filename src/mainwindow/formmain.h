#pragma once

#include "forms.h"
#include "graphiccontrols.h"
#include "timer.h"
#include "windowedcontrols.h"

// The menu window: the game list, the selected game's details, the five
// actions, and the splash logo that covers it all for the first seconds.
class TFormMain : public TForm {
public:
    TFormMain();

    // The client area the window was drawn for: the backdrop's frame and
    // every control lie within it.
    static constexpr int kDesignedClientWidth = 635;
    static constexpr int kDesignedClientHeight = 457;

    // Controls, in the layout's declaration order.
    TMemo* MemoGame;
    TImage* ImageGame;
    TListBox* ListGame;
    TButton* ButtonExit;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* LabelSpaceValue;
    TLabel* LabelCatValue;
    TButton* ButtonInstallDirectX;
    TButton* ButtonInstallGame;
    TButton* ButtonHelp;
    TImage* ImageBackground;
    TImage* ImageInstall;
    TImage* ImageDirectx;
    TImage* ImageHelp;
    TImage* ImageExit;
    TImage* ImageAbout;
    TButton* ButtonAbout;
    TImage* ImageTarmisLogo;
    TTimer* TimerLogo;
    TImage* ImageBanner;
    TLabel* GameListLabel;

    // Start-up and reveal.
    void FormCreate(TObject* Sender);
    void TimerLogoTimer(TObject* Sender);

    // Selection.
    void ShowGameDetails(TObject* Sender);
    void ListGameClick(TObject* Sender);
    void ListGameDblClick(TObject* Sender);
    void ListGameKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void ListGameKeyPress(TObject* Sender, char32_t& Key);
    void ListGameKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void ListGameMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListGameMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ListGameMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The five actions, each on a push button and on a picture button.
    void ButtonInstallGameClick(TObject* Sender);
    void ImageInstallClick(TObject* Sender);
    void ButtonInstallDirectXClick(TObject* Sender);
    void ImageDirectxClick(TObject* Sender);
    void ButtonHelpClick(TObject* Sender);
    void ImageHelpClick(TObject* Sender);
    void ButtonAboutClick(TObject* Sender);
    void ImageAboutClick(TObject* Sender);
    void ButtonExitClick(TObject* Sender);
    void ImageExitClick(TObject* Sender);

private:
    void BuildLayout();
    void ApplyMenuTexts();
    void InstallGame();
    void InstallDirectX();
    void ShowHelp();
    void ShowAbout();
    void ConfirmExit();
};
