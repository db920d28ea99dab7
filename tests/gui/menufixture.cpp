#include "menufixture.h"

#include "endprocess.h"
#include "formabout.h"
#include "formexit.h"
#include "formmain.h"
#include "menutexts.h"
#include "native.h"
#include "sound.h"
#include "state.h"
#include "stringlist.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstring>
#include <string>

QStringList Lines(const TStrings& strings)
{
    QStringList lines;
    for (const std::string& line : strings.ToStringList())
        lines.append(QString::fromStdString(line));
    return lines;
}

QRect Geometry(const TControl& control)
{
    return NativeWidget(control)->geometry();
}

QPoint Position(const TControl& control)
{
    return QPoint(control.Left(), control.Top());
}

QString ToolTip(const TControl& control)
{
    return NativeWidget(control)->toolTip();
}

void ResetProgramState()
{
    // The windows belong to the application, which destroys them.
    FormMain = nullptr;
    FormAbout = nullptr;
    FormExit = nullptr;
    delete GameValues;
    delete MenuSettings;
    GameValues = nullptr;
    MenuSettings = nullptr;
    std::memset(PathBuffer, 0, sizeof PathBuffer);
    ExitAnswer = IDNO;
    QuestionYes.clear();
    QuestionNo.clear();
    AreYouSureText.clear();
}

MenuFixture::MenuFixture()
{
    ResetProgramState();
    application.OnException = [this](const Exception& error) {
        errors.append(QString::fromStdString(error.Message()));
    };
    SetSoundRecorder([this](const std::string& file, unsigned) { sounds.append(QString::fromStdString(file)); });
    SetProcessEndHook([this](int status) { endings.append(status); });
}

MenuFixture::~MenuFixture()
{
    ResetProgramState();
    SetSoundRecorder({});
    SetProcessEndHook({});
}

void MenuFixture::WriteMenuTexts()
{
    QByteArray ini = "[settings]\n";
    for (const char* key : MenuTextKeys)
        ini += QByteArray(key) + "=" + key + "!\n";
    folder.Write("menudata/menu.ini", ini);
}

void MenuFixture::WriteCollection()
{
    WriteMenuTexts();
    folder.Write("menudata/gamelistdb.ini",
                 "[Zeta Quest]\nsize=12.5M\ntype=Puzzle\npath=./games/zeta\ninfo=about.txt\npic=shot.bmp\n"
                 "installer=setup.exe\n\n"
                 "[Alpha Run]\nsize=700K\ntype=Action=Arcade\npath=./games/alpha/\ninfo=about.txt\npic=shot.bmp\n"
                 "installer=setup\n\n"
                 "[Mid Way]\nsize=3M\ntype=Racing\npath=./games/mid\ninfo=about.txt\npic=shot.png\n");
    folder.Write("menudata/menuhelp.txt", "Help line one\r\nHelp line two\r\n");
    folder.Write("menudata/menuabout.txt", "About this collection\n");
    folder.Write("menudata/tarmislogo640480.bmp", MakeBmp(640, 480, 0xff0000));
    folder.Write("menudata/tarmislogobanner.bmp", MakeBmp(150, 52, 0xffff00));
    for (const char* cue : {"menudata/introsplash.wav", "menudata/database1.wav", "menudata/menuitem.wav"})
        folder.Write(cue, MakeWav());
    folder.Write("games/zeta/about.txt", "Zeta description\n");
    folder.Write("games/zeta/shot.bmp", MakeBmp(320, 240, 0x0000ff));
    folder.Write("games/alpha/about.txt", "Alpha description\nsecond line\n");
    folder.Write("games/alpha/shot.bmp", MakeBmp(320, 240, 0x00ff00));
    folder.Write("games/mid/about.txt", "Mid description\n");
    QImage png(320, 240, QImage::Format_RGB32);
    png.fill(QColor(0x80, 0x40, 0x20));
    png.save(folder.Absolute("games/mid/shot.png"), "PNG");
}

void MenuFixture::CreateMainWindow()
{
    application.CreateForm(FormMain);
}

void MenuFixture::CreateAllWindows()
{
    application.CreateForm(FormMain);
    application.CreateForm(FormAbout);
    application.CreateForm(FormExit);
}

void MenuFixture::Reveal()
{
    FormMain->TimerLogo->Fire();
}
