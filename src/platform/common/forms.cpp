// What a form does the same way on every system: it keeps its name and
// caption, owns what is built on it, runs its creation handler under the
// guard, and logs its modal showings.
#include "forms.h"

#include "application.h"
#include "logging.h"

void TForm::SetName(const std::string& name)
{
    name_ = name;
    ShowName();
}

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    ShowCaption();
}

void TForm::InsertComponent(TObject* component)
{
    components_.emplace_back(component);
}

void TForm::DestroyComponents()
{
    while (!components_.empty())
        components_.pop_back();
}

void TForm::RunCreateHandler()
{
    if (OnCreate)
        RunGuarded([this] { OnCreate(this); });
}

int TForm::ShowModal()
{
    MenuLog(LogCategory::Ui) << "modal box shown: " << name_;
    RunModal();
    MenuLog(LogCategory::Ui) << "modal box closed: " << name_;
    return 2; // mrCancel: nobody uses it
}
