// What every control keeps the same way on every system.
#include "control.h"

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    ShowHintState();
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    ShowHintState();
}
