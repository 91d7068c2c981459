// The arguments of pricotta-cli's commands: positionals, options given once each with a value or
// as a flag, and the usage errors for what a command does not take.
#pragma once

#include "prices/tableoutput.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

// The arguments of one command: positionals, and options given once each.
struct Arguments {
    QStringList positional;
    QHash<QString, QString> values; // by option name, e.g. "-o", "--format"
    QStringList flags;              // e.g. "--open"

    std::optional<QString> value(const QString& name) const {
        const auto it = values.constFind(name);
        return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
};

// As many positionals as are given (a list of names).
inline constexpr qsizetype AnyNumber = std::numeric_limits<qsizetype>::max();

// "。もしかして: a、b" when some candidates are close, else nothing.
QString guessed(const QString& wanted, const QStringList& candidates);

// The arguments, or a usage error for an unknown option, an option given twice or without its
// value, and for fewer than `least` or more than `most` positionals.
Arguments parseArguments(const QString& command, const QStringList& args, const QStringList& valueOptions,
                         const QStringList& flagOptions, qsizetype least, qsizetype most);
inline Arguments parseArguments(const QString& command, const QStringList& args,
                                const QStringList& valueOptions, const QStringList& flagOptions,
                                qsizetype positionals) {
    return parseArguments(command, args, valueOptions, flagOptions, positionals, positionals);
}

// A usage error unless `least` to `most` positionals are given.
void requirePositionals(const QString& command, const Arguments& a, qsizetype least, qsizetype most);

// The format --format names (text when not given); a usage error for another value.
OutputFormat outputFormat(const std::optional<QString>& value);
