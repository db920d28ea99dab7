// The exit confirmation's layout.
#include "formexit.h"

#include "fonts.h"

void TFormExit::BuildLayout()
{
    SetName("FormExit");
    SetCaption("Message Box");
    SetBorder(TBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
    // Sized by its client area, the one the outer size 232 x 121 gave on the
    // classic frame: the thicker frames and taller captions of today's
    // systems would take their room from the buttons.
    SetClientSize(224, 94);
    SetPosition(TPosition::poDefaultPosOnly);
    SetColor(clBtnFace);
    SetFont(LayoutFont("MS Sans Serif", 11, true));

    ButtonYes = new TButton(*this);
    ButtonYes->SetBounds(24, 56, 73, 25);
    ButtonYes->SetCaption("Yes");
    ButtonYes->OnClick = Bind(this, &TFormExit::ButtonYesClick);

    ButtonNo = new TButton(*this);
    ButtonNo->SetBounds(128, 56, 73, 25);
    ButtonNo->SetCaption("No");
    ButtonNo->OnClick = Bind(this, &TFormExit::ButtonNoClick);

    TextSure = new TStaticText(*this);
    TextSure->SetBounds(8, 24, 177, 17);
    TextSure->SetCaption("Are you sure you want to exit?");

    SetTabOrder({ButtonYes, ButtonNo, TextSure});
}
