// Dates of the notebook: written yyyy/MM/dd, read leniently as a locale date parser would.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Earliest and latest date a date picker holds.
inline constexpr int MinDateYear = 100;
inline constexpr int MaxDateYear = 9999;

// "2014/05/01"
QString formatStoredDate(const QDate& date);

// How a price's date is shown wherever the companions list prices: the stored form of the date when
// its text reads as one, else the text as stored.
QString shownDate(const std::optional<QDate>& date, const QString& stored);

// Reads "2014/05/01", "2014/5/1", "14/5/1" (a two-digit year lies within 50 years of `today`),
// with spaces around the numbers allowed. Throws errors::dateConversion for anything else,
// for a four-digit year below 100 and for dates a date picker cannot hold.
QDate parseStoredDate(QStringView text, const QDate& today);
