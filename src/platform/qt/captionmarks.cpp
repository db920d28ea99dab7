#include "captionmarks.h"

#include "showncaption.h"
#include "text.h"

QString MnemonicText(std::string_view caption)
{
    const QString text = ToQString(caption);
    QString marked;
    marked.reserve(text.size() + 2);
    bool underlined = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            marked += text[i];
        } else if (i + 1 == text.size()) {
            marked += u"&&";
        } else if (text[i + 1] == u'&') {
            marked += u"&&";
            ++i;
        } else if (!underlined) {
            marked += u'&';
            underlined = true;
        }
    }
    return marked;
}

QString PlainCaption(std::string_view caption)
{
    return ToQString(ShownCaption(caption));
}
