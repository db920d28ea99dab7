#include "formabout.h"

#include "datafolder.h"

TFormAbout::TFormAbout()
{
    BuildLayout();
}

void TFormAbout::FormCreate(TObject*)
{
    MemoAbout->Lines().LoadFromFile(DataFolder::AboutText);
}

void TFormAbout::Button1Click(TObject*)
{
    Close();
}
