/*
 * Decides Japanese or not with the same steps as languageOfLocale: true only for a locale or first
 * LANGUAGE entry starting with "ja", and never under C or POSIX.
 */
#include "core/messagelanguage.h"

#include <QByteArray>
#include <QList>

bool messagesInJapanese() {
    QByteArray locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qgetenv(variable);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || locale == "C" || locale.startsWith("C.") || locale == "POSIX")
        return false;
    for (const QByteArray& language : qgetenv("LANGUAGE").split(':')) {
        if (!language.isEmpty())
            return language.startsWith("ja");
    }
    return locale.startsWith("ja");
}
