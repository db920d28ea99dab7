// The Windows list sorts by the system's comparison in the user's locale
// (English under the tests' Wine); listorder_titles_test.cpp holds its tests.
#include "listsort.h"

#include "windowedcontrols.h"

void SortAsTheListDoes(std::vector<std::string>& items)
{
    SortListItems(items);
}
