// A notebook read for the companions: the window's reader, its refusals named with the file and the
// line, and its products as the name lines of the records, each viewed as values when it is used.
#pragma once

#include "core/filestamp.h"
#include "notebook/pricebook.h"
#include "notebook/productview.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Warnings kept for records left out; the rest are only counted (a file of empty lines holds
// millions of nameless records, and the command line prints no more than this).
inline constexpr qsizetype MaxKeptWarnings = 100;

struct LoadedNotebook {
    QString path;
    PriceBook book;
    QList<qsizetype> nameLines; // the name lines of the whole records with a name, in notebook order
    QStringList warnings;       // records left out, for standard error: the first MaxKeptWarnings
    qsizetype moreWarnings = 0; // records left out beyond those
    bool cutShort = false;      // the last record is not whole: the command ends with status 1
    FileStamp stamp;            // what the file held, when read from a file
    QDate today;                // two-digit years of stored dates are read relative to it

    // Products are counted from 0 in notebook order.
    qsizetype productCount() const { return nameLines.size(); }
    qsizetype nameLine(qsizetype product) const { return nameLines[product]; }
    // The name without a copy; valid while the notebook lives unchanged.
    QStringView name(qsizetype product) const { return book.lineView(nameLines[product]); }
    // The product as values, read from its lines each time it is asked for.
    ProductView view(qsizetype product) const { return viewProduct(book, nameLines[product], today); }
};

enum class NotebookUse {
    Read,  // records that are not whole or have no name are left out with a warning
    Write, // such records refuse the notebook: it is to be written again, and nothing may be lost
};

// Throws AppError with the file and the line when the window would refuse the file or it cannot be
// read, and when a NUL byte ends its text early (naming the byte).
LoadedNotebook loadNotebook(const QString& path, const QDate& today, NotebookUse use);
// The same for bytes already read; `path` names them in messages.
LoadedNotebook loadNotebookBytes(const QString& path, QByteArrayView bytes, const QDate& today,
                                 NotebookUse use);

// Line numbers in messages count from 1, notebook line indexes from 0.
inline qsizetype lineNumber(qsizetype lineIndex) {
    return lineIndex + 1;
}
