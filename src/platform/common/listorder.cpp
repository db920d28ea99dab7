#include "windowedcontrols.h"

#include "listorder.h"

void SortListItems(std::vector<std::string>& items)
{
    SortInListOrder(items);
}
