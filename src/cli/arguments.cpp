/*
 * Splits one command's arguments into positionals, options with a value and flags, and stops with
 * a usage error for anything the command does not take. parseArguments walks the list once and
 * then hands the positional count to requirePositionals, which can also be called alone. guessed
 * adds close names to the message for an unknown option, and outputFormat turns the value of
 * --format into an OutputFormat.
 */
#include "cli/arguments.h"

#include "cli/clierror.h"
#include "cli/suggest.h"
#include "core/language.h"

using namespace Qt::StringLiterals;

// Empty when no candidate is close, so a caller can always append the result; it then supplies its
// own sentence break ahead of the suggestion.
QString guessed(const QString& wanted, const QStringList& candidates) {
    const QStringList close = closestNames(wanted, candidates);
    return close.isEmpty() ? QString() : localized(u"。"_s, u". "_s) + didYouMean(close);
}

Arguments parseArguments(const QString& command, const QStringList& args, const QStringList& valueOptions,
                         const QStringList& flagOptions, qsizetype least, qsizetype most) {
    Arguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        // A lone "-" is positional because it names a standard stream. After "--", every argument
        // is positional: "a -- -x" gives the positionals a and -x.
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-"_s) {
            parsed.positional << arg;
            continue;
        }
        if (arg == u"--"_s) {
            optionsEnded = true;
            continue;
        }
        std::optional<QString> inlineValue;
        // Only long options are split at "=": "--format=csv" becomes "--format" with the value
        // "csv", while "-o=x" stays whole and is rejected as unknown unless it is listed as it
        // stands.
        if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(u"--"_s) && eq > 0) {
            inlineValue = arg.mid(eq + 1);
            arg.truncate(eq);
        }
        if (valueOptions.contains(arg)) {
            if (parsed.values.contains(arg))
                usageError(localized(u"%1 が二度指定されています"_s, u"%1 is given twice"_s).arg(arg));
            if (!inlineValue) {
                if (i + 1 >= args.size())
                    usageError(
                        localized(u"%1 のあとに値が必要です"_s, u"%1 needs a value after it"_s).arg(arg));
                // The next argument is taken as the value even when it starts with "-", so "-o -x"
                // gives -o the value "-x".
                inlineValue = args[++i];
            }
            parsed.values.insert(arg, *inlineValue);
        } else if (flagOptions.contains(arg) && !inlineValue) {
            parsed.flags << arg;
        } else {
            usageError(localized(u"%1 に %2 というオプションはありません"_s, u"%1 has no option %2"_s)
                           .arg(command, shortened(arg)) +
                       guessed(arg, valueOptions + flagOptions));
        }
    }
    // The positionals are counted only after every option has been read, so an unknown option is
    // reported before a wrong count.
    requirePositionals(command, parsed, least, most);
    return parsed;
}

void requirePositionals(const QString& command, const Arguments& a, qsizetype least, qsizetype most) {
    const qsizetype given = a.positional.size();
    if (given >= least && given <= most)
        return;
    // Gives "2" when exactly two are needed. For a range it gives only the lower bound with "+",
    // so 1 to AnyNumber reads "1+".
    const QString wanted = least == most ? QString::number(least) : QString::number(least) + u'+';
    usageError(localized(u"%1 には %2 個のファイルを指定します（%3 個あります）"_s,
                         u"%1 takes %2 file name(s) (%3 given)"_s)
                   .arg(command, wanted, QString::number(given)));
}

OutputFormat outputFormat(const std::optional<QString>& value) {
    if (!value || *value == u"text"_s)
        return OutputFormat::Text;
    if (*value == u"csv"_s)
        return OutputFormat::Csv;
    if (*value == u"json"_s)
        return OutputFormat::Json;
    // badOptionValue does not return, so the function has no ending return.
    badOptionValue(u"--format"_s, u"text か csv か json "_s, u"text, csv or json"_s, *value);
}
