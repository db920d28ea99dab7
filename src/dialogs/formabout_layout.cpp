// The about box's layout.
#include "formabout.h"

#include "artwork.h"
#include "fonts.h"

void TFormAbout::BuildLayout()
{
    SetName("FormAbout");
    SetCaption("About Vontra Collection");
    SetBorder(TBorderStyle::bsDialog, 0);
    SetFrameCloses(false);
    SetClientSize(375, 279);
    SetPosition(TPosition::poDesktopCenter);
    SetColor(clBtnFace);
    SetFont(LayoutFont("MS Sans Serif", 11));

    Bevel1 = new TBevel(*this);
    Bevel1->SetBounds(8, 8, 361, 265);

    Image1 = new TImage(*this);
    Image1->SetBounds(16, 16, 97, 41);
    Image1->SetStretch(true);
    Image1->Picture().LoadFromData(MakerLogo(), "maker's logo");
    Image1->SetVisible(false);

    Image2 = new TImage(*this);
    Image2->SetBounds(16, 64, 97, 65);
    Image2->SetStretch(true);
    Image2->Picture().LoadFromData(ProductLogo(), "product logo");

    Button1 = new TButton(*this);
    Button1->SetBounds(288, 232, 73, 33);
    Button1->SetCaption("OK");
    Button1->OnClick = Bind(this, &TFormAbout::Button1Click);

    MemoAbout = new TMemo(*this);
    MemoAbout->SetBounds(120, 16, 241, 209);
    MemoAbout->SetColors(clActiveBorder, clWindowText);
    MemoAbout->SetVerticalScrollBar(false);
    MemoAbout->SetWordWrap(true);
    MemoAbout->Lines().Assign({"MemoAbout"});

    SetTabOrder({Button1, MemoAbout});
    OnCreate = Bind(this, &TFormAbout::FormCreate);
}
