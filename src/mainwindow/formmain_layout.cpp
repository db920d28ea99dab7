// The menu window's layout: its controls, their properties and the handlers
// bound to their events. Nothing here runs at start-up beyond building.
#include "formmain.h"

#include "artwork.h"
#include "fonts.h"
#include "menulayout.h"

namespace {

const TColor detailText = clLime;
const TColor detailBack = clBlack;

TFont SansSerif11() { return LayoutFont("MS Sans Serif", 11); }
TFont ArialBold(int pixels) { return LayoutFont("Arial", pixels, true); }

TLabel* DetailLabel(TForm* form, int left, int top, int width, int height, const std::string& caption)
{
    auto* label = new TLabel(*form);
    label->SetBounds(left, top, width, height);
    label->SetFont(SansSerif11());
    label->SetColors(detailBack, detailText);
    label->SetCaption(caption);
    return label;
}

TButton* ActionButton(TForm* form, int left, int top, int width, int height, const std::string& caption,
                      const std::string& hint)
{
    auto* button = new TButton(*form);
    button->SetBounds(left, top, width, height);
    button->SetFont(ArialBold(11));
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetVisible(false);
    return button;
}

// A picture button on the spot of the push button doing the same thing; it
// stays hidden for the whole run.
TImage* PictureButtonImage(TForm* form, int left, int top, int width, int height, PictureButtonKind kind,
                           const std::string& name)
{
    auto* image = new TImage(*form);
    image->SetBounds(left, top, width, height);
    image->SetAutoSize(true);
    image->Picture().LoadFromData(PictureButton(kind), name);
    image->SetVisible(false);
    image->SetDecorative(true);
    return image;
}

} // namespace

void TFormMain::BuildLayout()
{
    SetName("FormMain");
    SetClientSize(kDesignedClientWidth, kDesignedClientHeight);
    SetConstraints(160, 120, 660, 500);
    SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    SetPosition(TPosition::poDesktopCenter);
    SetColor(clBtnFace);
    SetFont(SansSerif11());
    SetIcon(WindowIconPictures());
    // The window's own hint ("Vontra Games Installer") is never shown: a form shows no hint.

    ImageBackground = new TImage(*this);
    ImageBackground->SetBounds(0, 0, 635, 457);
    ImageBackground->SetAlign(TAlign::alClient);
    ImageBackground->SetAutoSize(true);
    ImageBackground->Picture().LoadFromData(BackdropPicture(), "backdrop");
    ImageBackground->SetDecorative(true);

    ImageBanner = new TImage(*this);
    ImageBanner->SetBounds(370, 279, 150, 52);
    ImageBanner->SetAutoSize(true);
    ImageBanner->SetDecorative(true);

    ImageGame = new TImage(*this);
    ImageGame->SetBounds(MenuLayout::ScreenshotLeft, MenuLayout::ScreenshotTop, MenuLayout::ScreenshotWidth,
                        MenuLayout::ScreenshotHeight);
    ImageGame->SetAutoSize(true);
    ImageGame->SetCenter(true);
    ImageGame->SetStretch(true);
    ImageGame->SetHint("Screen shot of the game.");
    ImageGame->Picture().LoadFromData(ProductLogo(), "product logo");

    // Each label before its value: screen readers read them in this order.
    Label1 = DetailLabel(this, 376, 352, 80, 13, "Space Required:");
    LabelSpaceValue = DetailLabel(this, 464, 352, 24, 13, "0.0M");
    Label2 = DetailLabel(this, 376, 368, 28, 13, "Desc:");
    LabelCatValue = DetailLabel(this, 408, 368, 67, 13, "Type of Game");

    ImageInstall = PictureButtonImage(this, 536, 144, 86, 37, PictureButtonKind::InstallGame, "INSTALL GAME");
    ImageInstall->OnClick = Bind(this, &TFormMain::ImageInstallClick);
    ImageDirectx = PictureButtonImage(this, 368, 408, 86, 38, PictureButtonKind::InstallDirectX, "INSTALL DIRECTX");
    ImageDirectx->OnClick = Bind(this, &TFormMain::ImageDirectxClick);
    ImageHelp = PictureButtonImage(this, 480, 408, 58, 37, PictureButtonKind::Help, "HELP");
    ImageHelp->OnClick = Bind(this, &TFormMain::ImageHelpClick);
    ImageExit = PictureButtonImage(this, 560, 408, 58, 37, PictureButtonKind::Exit, "EXIT");
    ImageExit->OnClick = Bind(this, &TFormMain::ImageExitClick);
    ImageAbout = PictureButtonImage(this, 576, 8, 50, 26, PictureButtonKind::About, "ABOUT");
    ImageAbout->OnClick = Bind(this, &TFormMain::ImageAboutClick);

    ImageTarmisLogo = new TImage(*this);
    ImageTarmisLogo->SetBounds(624, 440, 637, 480);
    ImageTarmisLogo->SetAutoSize(true);
    ImageTarmisLogo->SetCenter(true);
    ImageTarmisLogo->SetAnchors(akLeft | akTop | akRight | akBottom);
    ImageTarmisLogo->SetDecorative(true);

    GameListLabel = new TLabel(*this);
    GameListLabel->SetBounds(368, 8, 64, 16);
    GameListLabel->SetFont(ArialBold(13));
    GameListLabel->SetColors(clBlack, clLime);
    GameListLabel->SetCaption("Game List");
    GameListLabel->SetVisible(false);

    MemoGame = new TMemo(*this);
    MemoGame->SetBounds(24, 296, 321, 145);
    MemoGame->SetFont(SansSerif11());
    MemoGame->SetColors(clBlack, clLime);
    MemoGame->SetBorder(false);
    MemoGame->SetVerticalScrollBar(true);
    MemoGame->SetWordWrap(true);
    MemoGame->SetDragMode(TDragMode::dmAutomatic);
    MemoGame->Lines().Assign({"MemoGame", " "});
    MemoGame->SetHint("Description of the game.");
    MemoGame->SetShowHint(true);
    MemoGame->SetVisible(false);

    ListGame = new TListBox(*this);
    ListGame->SetBounds(368, 32, 153, 225);
    ListGame->SetFont(SansSerif11());
    ListGame->SetColors(clBlack, clLime);
    ListGame->SetBorder(false);
    ListGame->SetItemHeight(13);
    ListGame->SetSorted(true);
    ListGame->Items().Assign({""});
    ListGame->SetHint("Lists the games that you can install.");
    ListGame->SetShowHint(true);
    ListGame->SetVisible(false);
    ListGame->OnClick = Bind(this, &TFormMain::ListGameClick);
    ListGame->OnDblClick = Bind(this, &TFormMain::ListGameDblClick);
    ListGame->OnKeyDown = Bind(this, &TFormMain::ListGameKeyDown);
    ListGame->OnKeyPress = Bind(this, &TFormMain::ListGameKeyPress);
    ListGame->OnKeyUp = Bind(this, &TFormMain::ListGameKeyUp);
    ListGame->OnMouseDown = Bind(this, &TFormMain::ListGameMouseDown);
    ListGame->OnMouseMove = Bind(this, &TFormMain::ListGameMouseMove);
    ListGame->OnMouseUp = Bind(this, &TFormMain::ListGameMouseUp);
    // The heading names the list for screen readers.
    GameListLabel->SetLabelFor(*ListGame);

    ButtonExit = ActionButton(this, 560, 408, 57, 33, "Exit", "Exits back to Windows.");
    ButtonExit->OnClick = Bind(this, &TFormMain::ButtonExitClick);
    ButtonInstallDirectX = ActionButton(this, 368, 408, 105, 33, "Install DirectX",
                                        "Installs DirectX on your system.");
    ButtonInstallDirectX->OnClick = Bind(this, &TFormMain::ButtonInstallDirectXClick);
    ButtonInstallGame = ActionButton(this, 534, 136, 94, 33, "Install Game",
                                     "Installs the selected game.");
    ButtonInstallGame->OnClick = Bind(this, &TFormMain::ButtonInstallGameClick);
    ButtonHelp = ActionButton(this, 480, 408, 73, 33, "Help", "Help");
    ButtonHelp->OnClick = Bind(this, &TFormMain::ButtonHelpClick);
    ButtonAbout = ActionButton(this, 560, 16, 65, 25, "About", "");
    ButtonAbout->OnClick = Bind(this, &TFormMain::ButtonAboutClick);

    TimerLogo = new TTimer(*this);
    TimerLogo->SetInterval(4000);
    TimerLogo->SetEnabled(true);
    TimerLogo->OnTimer = Bind(this, &TFormMain::TimerLogoTimer);

    SetTabOrder({MemoGame, ListGame, ButtonExit, ButtonInstallDirectX, ButtonInstallGame, ButtonHelp, ButtonAbout});
    OnCreate = Bind(this, &TFormMain::FormCreate);
}
