#pragma once

#include "forms.h"
#include "graphiccontrols.h"
#include "windowedcontrols.h"

// The exit confirmation. Its answer goes to ExitAnswer; its captions are the
// menu texts as they were when it was created.
class TFormExit : public TForm {
public:
    TFormExit();

    TButton* ButtonYes;
    TButton* ButtonNo;
    TStaticText* TextSure;

    void ButtonYesClick(TObject* Sender);
    void ButtonNoClick(TObject* Sender);

private:
    void BuildLayout();
};
