/*
 * Builds the companion program's messages. usageError and badOptionValue throw a CliFailure with
 * exit status 2, and the other two functions only return text.
 */
#include "cli/clierror.h"

#include "core/apperror.h"
#include "core/language.h"

using namespace Qt::StringLiterals;

void usageError(const QString& reason) {
    // Every usage error ends with a line that points to --help.
    throw CliFailure(exitcode::Usage, reason + localized(u"\n使い方は pricotta-cli --help で表示します。"_s,
                                                         u"\nSee pricotta-cli --help for how to use it."_s));
}

void badOptionValue(const QString& option, const QString& allowedJapanese, const QString& allowedEnglish,
                    const QString& value) {
    usageError(localized(u"%1 は %2です（%3 は使えません）"_s, u"%1 takes %2 (not %3)"_s)
                   .arg(option, localized(allowedJapanese, allowedEnglish), shortened(value)));
}

QString cannotWriteStandardOutput(const QString& reason) {
    return localized(u"標準出力に書き込めません（%1）"_s, u"cannot write to standard output (%1)"_s)
        .arg(reason);
}

QString didYouMean(const QStringList& closeNames) {
    return localized(u"もしかして: %1"_s, u"Did you mean: %1"_s).arg(joinedNames(closeNames));
}
