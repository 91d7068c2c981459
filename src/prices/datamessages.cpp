/*
 * Builds the messages that name a file, a line and a reason in the message language. refuseData
 * turns such a message into a thrown AppError. The other functions supply the standard reasons and
 * keep long user text short.
 */
#include "prices/datamessages.h"

#include "core/apperror.h"
#include "core/language.h"

using namespace Qt::StringLiterals;

QString atLine(const QString& file, qsizetype line, const QString& reason) {
    // Any line at or below zero leaves out the line part.
    if (line <= 0)
        return u"%1: %2"_s.arg(file, reason);
    return localized(u"%1 %2行目: %3"_s, u"%1 line %2: %3"_s).arg(file, QString::number(line), reason);
}

void refuseData(const QString& file, qsizetype line, const QString& reason) {
    throw AppError(atLine(file, line, reason));
}

QString nulByteRefusal(qint64 offset, const QString& consequence) {
    // The offset counts from zero but is shown from one, so offset 0 reads as byte 1; consequence
    // is inserted just before the final sentence.
    return localized(u"%1 バイト目に NUL 文字があり、それより後を読めません。%2このファイルは扱いません"_s,
                     u"byte %1 is a NUL character and nothing after it can be read; %2this file is refused"_s)
        .arg(QString::number(offset + 1), consequence);
}

QString emptyNameText() {
    return localized(u"商品名が空です"_s, u"the product name is empty"_s);
}

QString shortened(QStringView text) {
    constexpr qsizetype Shown = 60;
    if (text.size() <= Shown)
        return text.toString();
    qsizetype cut = Shown;
    // If the 60th UTF-16 unit opens a surrogate pair, cutting there would split the character, so
    // the cut moves back to 59; the count shown is in UTF-16 units.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.first(cut).toString() +
           localized(u"…（全 %1 文字）"_s, u"… (%1 characters in all)"_s).arg(text.size());
}

QString cannotOpen(const QString& path, const QString& reason) {
    return messageOf(errors::fileOpen(path, errors::sameReason(reason)));
}

QString messageOf(const AppError& error) {
    return localized(error.message(), error.englishMessage());
}
