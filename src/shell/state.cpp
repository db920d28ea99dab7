#include "state.h"

TFormMain* FormMain = nullptr;
TFormAbout* FormAbout = nullptr;
TFormExit* FormExit = nullptr;

TStringList* GameValues = nullptr;
TStringList* MenuSettings = nullptr;

char PathBuffer[PathBufferSize] = {};

std::int32_t ExitAnswer = IDNO;

QString QuestionYes;
QString QuestionNo;
QString AreYouSureText;
