// How the companion program stops: a failure carrying its exit status and the message it prints.
#pragma once

#include "prices/datamessages.h"

#include <QString>
#include <QStringList>
#include <exception>

class AppError;

namespace exitcode {
inline constexpr int Ok = 0;
inline constexpr int Refused = 1; // data refused, or a file that cannot be read or written
inline constexpr int Usage = 2;
} // namespace exitcode

class CliFailure : public std::exception {
  public:
    CliFailure(int exitCode, QString message) : exitCode_(exitCode), message_(std::move(message)) {}
    int exitCode() const { return exitCode_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return "pricotta-cli failure"; }

  private:
    int exitCode_;
    QString message_;
};

// Exit status 2, with the hint to the help.
[[noreturn]] void usageError(const QString& reason);

// Exit status 2: "--format は csv か json です（xml は使えません）", an option given a value it
// does not take; `allowed` says what it takes, in each language.
[[noreturn]] void badOptionValue(const QString& option, const QString& allowedJapanese,
                                 const QString& allowedEnglish, const QString& value);

// Standard output refused a write (`reason` from the system).
QString cannotWriteStandardOutput(const QString& reason);

// "もしかして: a、b" ("Did you mean: a, b") for the names close to a mistyped one.
QString didYouMean(const QStringList& closeNames);
