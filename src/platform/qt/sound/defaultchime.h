#pragma once

#include "pcmformat.h"

#include <QByteArray>

// The sound played in place of a wave file that is missing or cannot be
// decoded: a short two-note chime, made in code so that it needs no file.
QByteArray DefaultChime(const PcmFormat& format);
