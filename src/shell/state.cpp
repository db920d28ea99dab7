#include "state.h"

TFormMain* FormMain = nullptr;
TFormAbout* FormAbout = nullptr;
TFormExit* FormExit = nullptr;

TStringList* GameValues = nullptr;
TStringList* MenuSettings = nullptr;

char PathBuffer[PathBufferSize] = {};

std::int32_t ExitAnswer = IDNO;

std::string QuestionYes;
std::string QuestionNo;
std::string AreYouSureText;
