#include "formabout.h"

#include "datafolder.h"

TFormAbout::TFormAbout()
{
    BuildLayout();
}

void TFormAbout::FormCreate(TObject*)
{
    MemoAbout->Lines().LoadFromFile(QString::fromLatin1(DataFolder::AboutText));
}

void TFormAbout::Button1Click(TObject*)
{
    Close();
}
