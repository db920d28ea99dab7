#include "accessibility.h"

#include "application.h"
#include "forms.h"
#include "text.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QFileInfo>

namespace {

// The application as screen readers name it: the main window's title, or
// the program's name where that title is empty. Qt's own would give the
// application's name, which stays blank so that an empty title shows empty.
class ApplicationAccessible final : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleApplication::text(t);
        const TForm* main = Application ? Application->MainForm() : nullptr;
        if (main && !main->Caption().empty())
            return ToQString(main->Caption());
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
};

QAccessibleInterface* BackendAccessible(const QString&, QObject* object)
{
    if (object == qApp)
        return new ApplicationAccessible;
    for (auto* kind : {LabelAccessible, ImageAccessible, FormAccessible})
        if (QAccessibleInterface* found = kind(object))
            return found;
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(BackendAccessible);
        return true;
    }();
    (void)installed;
}

void AnnounceApplicationName()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(qApp, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
