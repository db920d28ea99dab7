// What a form does the same way on every system: it keeps its name, caption,
// limits, frame and position, owns what is built on it and keeps its
// controls in the layout's order, is placed once when first shown, logs its
// modal showings, and its closing ends its modal showing or, for the main
// window, the program.
#include "forms.h"

#include "control.h"
#include "logging.h"

#include <algorithm>

TPoint CentredOrigin(int workLeft, int workTop, int workWidth, int workHeight, int outerWidth, int outerHeight)
{
    // A window larger than the work area keeps its top-left corner, and so
    // its caption, on the work area: the user can still drag it.
    return TPoint{workLeft + std::max(0, (workWidth - outerWidth) / 2),
                  workTop + std::max(0, (workHeight - outerHeight) / 2)};
}

TForm::TForm()
    : impl_(DoCreateWindow(*this))
{
}

TForm::~TForm()
{
    // The controls' windows are children of the form's: they go first.
    controls_.clear();
    DestroyComponents();
}

void TForm::SetName(const std::string& name)
{
    name_ = name;
    DoSetName();
}

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    DoSetCaption();
}

void TForm::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    limits_ = TSizeLimits{minWidth, minHeight, maxWidth, maxHeight};
    DoSetConstraints();
}

void TForm::SetBorder(TBorderStyle style, TBorderIcons icons)
{
    borderStyle_ = style;
    borderIcons_ = icons;
    DoSetBorder();
}

void TForm::InsertComponent(TObject* component)
{
    components_.emplace_back(component);
}

void TForm::AddControl(TControl& control)
{
    controls_.push_back(&control);
    DoAddControl(control);
}

void TForm::RemoveControl(TControl& control)
{
    std::erase(controls_, &control);
    DoRemoveControl(control);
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
            DoCentreOnDesktop();
    }
    DoShow();
}

void TForm::ShowModal()
{
    MenuLog(LogCategory::Ui) << "modal box shown: " << name_;
    modal_ = true;
    DoShowModal();
    modal_ = false;
    MenuLog(LogCategory::Ui) << "modal box closed: " << name_;
}

void TForm::Close()
{
    if (modal_) {
        DoEndModal();
        return;
    }
    DoHide();
    if (closingEndsProgram_)
        closingEndsProgram_();
}
