#pragma once

#include <QLoggingCategory>

// Off by default; turn on with QT_LOGGING_RULES="menu.*=true".
Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
Q_DECLARE_LOGGING_CATEGORY(lcProcess)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
