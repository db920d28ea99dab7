#pragma once

#include <cstdint>
#include <string>

class TFormMain;
class TFormAbout;
class TFormExit;
class TStringList;

// The program-wide state shared by the windows. Plain variables, reached
// directly; every run starts from the values given in state.cpp.
extern TFormMain* FormMain;
extern TFormAbout* FormAbout;
extern TFormExit* FormExit;

extern TStringList* GameValues;   // the selected game's record, name=value lines
extern TStringList* MenuSettings; // the menu texts, name=value lines

// One composed path and its terminating zero (see ComposePath).
inline constexpr int PathBufferSize = 256;
extern char PathBuffer[PathBufferSize];

// The exit box's answer: IDYES or IDNO.
inline constexpr std::int32_t IDYES = 6;
inline constexpr std::int32_t IDNO = 7;
extern std::int32_t ExitAnswer;

extern std::string QuestionYes;
extern std::string QuestionNo;
extern std::string AreYouSureText;
