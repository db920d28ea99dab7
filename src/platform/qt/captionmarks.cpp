#include "captionmarks.h"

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
    // In the mnemonic text every "&" comes before the character it marks,
    // which is a "&" where one shows.
    const QString marked = MnemonicText(caption);
    QString shown;
    shown.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i] == u'&' && ++i == marked.size())
            break;
        shown += marked[i];
    }
    return shown;
}
