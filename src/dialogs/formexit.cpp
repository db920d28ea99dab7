#include "formexit.h"

#include "state.h"

TFormExit::TFormExit()
{
    BuildLayout();
    // Read once: later changes of the texts do not reach the box.
    ButtonYes->SetCaption(QuestionYes);
    ButtonNo->SetCaption(QuestionNo);
    TextSure->SetCaption(AreYouSureText);
}

void TFormExit::ButtonYesClick(TObject*)
{
    ExitAnswer = IDYES;
    Close();
}

void TFormExit::ButtonNoClick(TObject*)
{
    ExitAnswer = IDNO;
    Close();
}
