/*
 * Runs every check of one collection against a single CheckContext, so all findings go to one
 * CheckResult and all text encodings to one tally. The checks run one after another, and their
 * findings are appended in that order. The encoding tally reports only at the end, after every
 * text file has been read.
 */
#include "collectioncheck.h"

#include "autoruncheck.h"
#include "checkcontext.h"
#include "collectionfolder.h"
#include "datafolder.h"
#include "filechecks.h"
#include "menutextscheck.h"
#include "programcheck.h"
#include "windowsname.h"

#include <system_error>

bool HasDataFolder()
{
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder answer false instead of
    // throwing.
    return std::filesystem::is_directory(Utf8Path(InCollectionFolder(ResolveWindowsName("./menudata"))), error);
}

CheckResult CheckCollection(const CheckProgress& progress)
{
    CheckResult result;
    EncodingTally encodings;
    CheckContext context{result, encodings};

    // In the order the menu meets them: start-up, the about box, the
    // reveal, the buttons, then the games.
    CheckMenuTexts(context);
    CheckTextFile(context, DataFolder::HelpText, {});
    CheckWaveFile(context, DataFolder::IntroCue);
    CheckPictureFile(context, DataFolder::SplashLogo, {}, 640, 480,
                     "it should cover the whole window during the splash");
    CheckPictureFile(context, DataFolder::Banner, {}, 150, 52, "it should fit its spot beside the game list");
    CheckTextFile(context, DataFolder::AboutText, {});
    CheckWaveFile(context, DataFolder::RevealCue);
    CheckWaveFile(context, DataFolder::ClickCue);
    CheckProgram(context, DataFolder::DirectXInstaller, {});
    CheckCatalogue(context, progress);
    // A disc's own start.
    CheckAutorun(context);

    // This must come after every check that reads text, or the encoding note would miss those
    // files.
    encodings.Report(result);
    return result;
}
