#include "logging.h"

Q_LOGGING_CATEGORY(lcSound, "menu.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCatalogue, "menu.catalogue", QtWarningMsg)
Q_LOGGING_CATEGORY(lcProcess, "menu.process", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "menu.ui", QtWarningMsg)
