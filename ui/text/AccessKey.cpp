// Captions with an access key.
#include "ui/text/AccessKey.h"

QString ShownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips a '&' and keeps the next character: "&&" gives '&', "&File" gives "File"; a '&' at
        // the end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
