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
        // The splash logo is decoded beside the building of the windows,
        // which do not need it until the first frame.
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
