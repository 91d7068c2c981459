// The language of pricotta-cli's help and messages: Japanese under a Japanese locale, English
// otherwise. The program decides it once at start; the companion window keeps the default,
// Japanese. What the commands write as data (CSV, JSON, tables, reports) does not change with it.
#pragma once

#include <QString>
#include <QStringList>

enum class Language { Japanese, English };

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
