/*
 * Holds the message language in one file-wide variable, Japanese until setMessageLanguage changes
 * it, and picks each message's text or list separator from it.
 */
#include "cli/language.h"

using namespace Qt::StringLiterals;

namespace {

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

QString joinedNames(const QStringList& names) {
    return names.join(localized(u"、"_s, u", "_s));
}
