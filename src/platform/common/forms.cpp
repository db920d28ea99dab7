// What a form does the same way on every system: it keeps its name, caption,
// limits, frame and position, owns what is built on it, is placed once when
// first shown, logs its modal showings, and its closing ends its modal
// showing or, for the main window, the program.
#include "forms.h"

#include "logging.h"

TPoint CentredOrigin(int workLeft, int workTop, int workWidth, int workHeight, int outerWidth, int outerHeight)
{
    return TPoint{workLeft + (workWidth - outerWidth) / 2, workTop + (workHeight - outerHeight) / 2};
}

void TForm::SetName(const std::string& name)
{
    name_ = name;
    NameWindow();
}

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    TitleWindow();
}

void TForm::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    limits_ = TSizeLimits{minWidth, minHeight, maxWidth, maxHeight};
    ApplyConstraints();
}

void TForm::SetBorder(TBorderStyle style, TBorderIcons icons)
{
    borderStyle_ = style;
    borderIcons_ = icons;
    ApplyBorder();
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

void TForm::Show()
{
    if (!placed_) {
        placed_ = true;
        if (position_ == TPosition::poDesktopCenter)
            CentreOnDesktop();
    }
    PutOnScreen();
}

int TForm::ShowModal()
{
    MenuLog(LogCategory::Ui) << "modal box shown: " << name_;
    modal_ = true;
    RunModal();
    modal_ = false;
    MenuLog(LogCategory::Ui) << "modal box closed: " << name_;
    return 2; // mrCancel: nobody uses it
}

void TForm::Close()
{
    if (modal_) {
        EndModal();
        return;
    }
    HideWindow();
    if (closingEndsProgram_)
        closingEndsProgram_();
}
