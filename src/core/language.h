// The language of the command lines' help and messages (pricotta and pricotta-cli): Japanese under
// a Japanese locale, English otherwise. Each program decides it once at start; the windows keep the
// default, Japanese. What the commands write as data (CSV, JSON, tables, reports) does not change with it.
#pragma once

#include <QString>
#include <QStringList>

enum class Language { Japanese, English };

// The language the user asks for in messages, the same for the window program's command line and
// for pricotta-cli: the locale variables read in the order gettext reads them. The messages'
// locale is the first set of LC_ALL, LC_MESSAGES and LANG; when it is C or POSIX (or none is
// set) messages are in English whatever LANGUAGE says; otherwise LANGUAGE's first language
// decides, and without one the locale does. Japanese is a name starting with "ja".
Language languageOfLocale();

void setMessageLanguage(Language language);
Language messageLanguage();

// One message in the language chosen: each message is written once, as its pair.
QString localized(const QString& japanese, const QString& english);

// A count in a message, its digits grouped by three as amounts are: 10,000.
QString countText(qint64 count);
// "1 product", "2 products": an English noun after a count; Japanese counts take no plural.
QString countedEnglish(qint64 count, const QString& singular, const QString& plural);

// Names listed in a message: "a、b" or "a, b".
QString joinedNames(const QStringList& names);
