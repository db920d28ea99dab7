#pragma once

#include "application.h"
#include "tempfolder.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class TFormMain;

// A menu in a temporary current folder, with the error display, the sound
// output and the ending of the process replaced by recorders.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture();
    ~MenuFixture() override;

    // A complete small data folder: all files, 19 texts, three games.
    void WriteCollection();
    // Menu texts with every key set to "<key>!", so each is recognisable.
    void WriteMenuTexts();

    void CreateMainWindow();
    // The three windows in their order, as the program creates them.
    void CreateAllWindows();
    void Reveal();

    TempFolder folder;
    TApplication application;
    QStringList errors;
    QStringList sounds;
    QList<int> endings;
};

// Each test starts from the program's start values.
void ResetProgramState();

class TControl;
class TStrings;

// What the Qt widgets behind the controls show.
QStringList Lines(const TStrings& strings);
QRect Geometry(const TControl& control);
QPoint Position(const TControl& control);
QString ToolTip(const TControl& control);
