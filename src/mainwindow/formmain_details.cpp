// Selecting a title shows its details, read anew at every selection.
#include "formmain.h"

#include "composepath.h"
#include "gamecatalogue.h"
#include "gamekeys.h"
#include "state.h"
#include "stringlist.h"

void TFormMain::ShowGameDetails(TObject*)
{
    MemoGame->Lines().Clear();
    const int index = ListGame->ItemIndex();
    if (index < 0)
        return; // an empty list: nothing to show
    ReadGameRecord(ListGame->Items().Get(index));

    LabelSpaceValue->SetCaption(GameValues->Values(GameKey::Size));
    LabelCatValue->SetCaption(GameValues->Values(GameKey::Type));

    ComposePath(GameValues->Values(GameKey::Path), GameValues->Values(GameKey::Info));
    MemoGame->Lines().LoadFromFile(PathBufferText());

    ComposePath(GameValues->Values(GameKey::Path), GameValues->Values(GameKey::Pic));
    ImageGame->Picture().LoadFromFile(PathBufferText());
    // Screen readers call the screenshot by the game it shows.
    ImageGame->SetAccessibleName(ListGame->Items().Get(index));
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
void TFormMain::ListGameKeyDown(TObject*, std::uint16_t&, TShiftState) {}
void TFormMain::ListGameKeyPress(TObject*, char32_t&) {}
void TFormMain::ListGameKeyUp(TObject*, std::uint16_t&, TShiftState) {}
void TFormMain::ListGameMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFormMain::ListGameMouseMove(TObject*, TShiftState, int, int) {}
void TFormMain::ListGameMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
