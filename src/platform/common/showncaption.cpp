#include "showncaption.h"

std::string ShownCaption(std::string_view caption)
{
    std::string shown;
    shown.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            shown += caption[i];
        else if (i + 1 == caption.size() || caption[++i] == '&')
            shown += '&';
        else
            shown += caption[i];
    }
    return shown;
}
