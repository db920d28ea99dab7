// Selecting a title shows its details, read anew at every selection.
#include "formmain.h"

#include "composepath.h"
#include "gamecatalogue.h"
#include "state.h"
#include "stringlist.h"

void TFormMain::ShowGameDetails(TObject*)
{
    MemoGame->Lines().Clear();
    const int index = ListGame->ItemIndex();
    if (index < 0)
        return; // an empty list: nothing to show
    ReadGameRecord(ListGame->Items().Get(index));

    LabelSpaceValue->SetCaption(GameValues->Values(QStringLiteral("size")));
    LabelCatValue->SetCaption(GameValues->Values(QStringLiteral("type")));

    ComposePath(GameValues->Values(QStringLiteral("path")), GameValues->Values(QStringLiteral("info")));
    MemoGame->Lines().LoadFromFile(PathBufferText());

    ComposePath(GameValues->Values(QStringLiteral("path")), GameValues->Values(QStringLiteral("pic")));
    ImageGame->Picture().LoadFromFile(PathBufferText());
}

void TFormMain::ListGameClick(TObject* Sender)
{
    ShowGameDetails(Sender);
}

void TFormMain::ListGameDblClick(TObject* Sender)
{
    ShowGameDetails(Sender);
}

// Keys and the mouse in the list do only what the list itself does.
void TFormMain::ListGameKeyDown(TObject*, quint16&, TShiftState) {}
void TFormMain::ListGameKeyPress(TObject*, QChar&) {}
void TFormMain::ListGameKeyUp(TObject*, quint16&, TShiftState) {}
void TFormMain::ListGameMouseDown(TObject*, Qt::MouseButton, TShiftState, int, int) {}
void TFormMain::ListGameMouseMove(TObject*, TShiftState, int, int) {}
void TFormMain::ListGameMouseUp(TObject*, Qt::MouseButton, TShiftState, int, int) {}
