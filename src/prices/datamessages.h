// The messages about data that the companions share: where in a file, what is wrong, in the
// message language (core/language.h).
#pragma once

#include <QString>
#include <QStringView>

class AppError;

// A text from the user or a file as a message shows it: at most 60 characters, a longer one cut
// with how long it was, so that a long input never fills the terminal.
QString shortened(QStringView text);

// "FILE 12行目: reason" ("FILE line 12: reason"), or "FILE: reason" when no line is named (line 0).
QString atLine(const QString& file, qsizetype line, const QString& reason);

// Refuses the data in FILE at LINE: throws AppError with atLine's text (exit status 1 in pricotta-cli).
[[noreturn]] void refuseData(const QString& file, qsizetype line, const QString& reason);
// "N バイト目に NUL 文字があり、それより後を読めません。<consequence>このファイルは扱いません":
// a file a NUL cuts short, whose part before it would lose data.
QString nulByteRefusal(qint64 offset, const QString& consequence);

// A product without a name, in a notebook or an imported row.
QString emptyNameText();

// "cannot open the file PATH: reason", in the file layer's own words in Japanese.
QString cannotOpen(const QString& path, const QString& reason);

// The message of an error from the notebook and file layers, whose texts are Japanese: in English
// where the message language is English and the error is one of the file errors whose system
// reason is known; else as it is.
QString messageOf(const AppError& error);
