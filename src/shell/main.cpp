// The entry point: creates the three windows in their order and runs the menu.
#include "application.h"
#include "formabout.h"
#include "formexit.h"
#include "formmain.h"
#include "state.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The menu reads no command line: Qt gets only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    // Qt titles a window without a title after the application; the menu's
    // window has no title when its texts give none.
    QApplication::setApplicationName(QStringLiteral(" "));

    TApplication application;
    RunGuarded([&] {
        application.Initialize();
        application.CreateForm(FormMain);
        // The exit box copies the menu texts once, when it is built: it must
        // come after the menu window's start-up has set them.
        application.CreateForm(FormAbout);
        application.CreateForm(FormExit);
        application.Run();
    });
    return 0;
}
