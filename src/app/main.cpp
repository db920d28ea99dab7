// The entry point: creates the three windows in their order and runs the menu.
#include "application.h"
#include "datafolder.h"
#include "formabout.h"
#include "formexit.h"
#include "formmain.h"
#include "librarysearch.h"
#include "picture.h"
#include "state.h"

// The menu reads no command line: main takes no arguments.
int main()
{
    // Before anything else: no DLL from the collection's folder.
    RestrictLibrarySearch();
    TApplication application;
    RunGuarded([&] {
        // Decoded now, beside the font set-up that the application's start
        // runs on a thread on Linux, instead of after it.
        ReadPictureAhead(DataFolder::SplashLogo);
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
