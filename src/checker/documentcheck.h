#pragma once

#include "checkcontext.h"
#include "installerdocument.h"

#include <string>

// An installer that is a document, not a program (a Windows Installer
// package, a shortcut): the menu starts nothing. Reports what the file is
// and how the menu can start what it stands for.
void ReportInstallerDocument(CheckContext& context, const std::string& name, const std::string& game,
                             const std::string& file, const InstallerDocument& document);
