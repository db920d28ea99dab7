#include "formlist.h"

#include "controlimpl.h"

std::vector<TForm::Impl*>& FormList()
{
    static std::vector<TForm::Impl*> forms;
    return forms;
}

TForm::Impl* FormOfWindow(HWND window)
{
    for (TForm::Impl* form : FormList())
        if (form->hwnd == window)
            return form;
    return nullptr;
}
