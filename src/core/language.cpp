/*
 * Keeps one message language for the whole process: localized reads it on every call to pick a
 * message's Japanese or English text, so setMessageLanguage affects each later call.
 */
#include "core/language.h"

#include "core/amount.h"

#include <QByteArray>
#include <QList>

using namespace Qt::StringLiterals;

namespace {

// Japanese until setMessageLanguage runs.
Language chosen = Language::Japanese;

} // namespace

void setMessageLanguage(Language language) {
    chosen = language;
}

Language messageLanguage() {
    return chosen;
}

QString localized(const QString& japanese, const QString& english) {
    return chosen == Language::Japanese ? japanese : english;
}

QString countText(qint64 count) {
    // -1234 gives the digits "1234" and a negative flag, which leaves the sign to groupThousands.
    const QString digits = QString::number(count < 0 ? -count : count);
    return groupThousands(digits, count < 0);
}

QString countedEnglish(qint64 count, const QString& singular, const QString& plural) {
    return countText(count) + u' ' + (count == 1 ? singular : plural);
}

QString joinedNames(const QStringList& names) {
    // The Japanese list uses the ideographic comma, with no space after it.
    return names.join(localized(u"、"_s, u", "_s));
}

Language languageOfLocale() {
    QByteArray locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qgetenv(variable);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || locale == "C" || locale.startsWith("C.") || locale == "POSIX")
        return Language::English;
    // Empty entries, as in ":ja", are skipped; only the first named language decides.
    for (const QByteArray& language : qgetenv("LANGUAGE").split(':')) {
        if (!language.isEmpty())
            return language.startsWith("ja") ? Language::Japanese : Language::English;
    }
    return locale.startsWith("ja") ? Language::Japanese : Language::English;
}
