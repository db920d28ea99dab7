#pragma once

#include "forms.h"
#include "graphiccontrols.h"
#include "windowedcontrols.h"

// The about box: the product logo and the about text, read once at start-up.
// OK is the only way to close it.
class TFormAbout : public TForm {
public:
    TFormAbout();

    TButton* Button1;
    TBevel* Bevel1;
    TImage* Image1;
    TImage* Image2;
    TMemo* MemoAbout;

    void Button1Click(TObject* Sender);
    void FormCreate(TObject* Sender);

private:
    void BuildLayout();
};
