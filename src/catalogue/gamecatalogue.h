#pragma once

#include <string>

class TStrings;

// The names of all the catalogue's sections, the game titles, into titles.
void ReadGameTitles(TStrings& titles);

// The section named title, read anew from the catalogue, into GameValues.
void ReadGameRecord(const std::string& title);
