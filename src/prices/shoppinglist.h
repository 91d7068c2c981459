// A shopping list: a text file with one product a line and an optional quantity after the name
// ("牛乳 1L ×2", "牛乳 1L x2"); blank lines and lines starting with '#' are skipped. Names match the
// notebook's products: an exact name first, then one that ignores letter case (the first of that name
// in notebook order, as the window finds it); a line that names no product is kept, as typed, with
// the closest names of the notebook.
#pragma once

#include "prices/notebookinput.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int MaxListQuantity = 999;

struct ListEntry {
    qsizetype product = -1; // index into the notebook's products
    int quantity = 1;
};

struct UnknownLine {
    qsizetype line = 0; // counted from 1
    QString text;       // the line as written, without the spaces around it
    QStringList closest;
};

struct ShoppingList {
    QList<ListEntry> entries; // in list order; a product named twice is one entry, quantities added
    QList<UnknownLine> unknown;
};

enum class ListNames {
    AsTyped,
    // The notebook is code page 932 (no byte-order mark): the list's look-alikes that code page 932
    // lacks ("〜" U+301C) are matched as the code page 932 character ("～" U+FF5E), as
    // textfile::withCp932Twins maps them.
    Cp932Twins,
};

// Whether a notebook's bytes, beginning with `head`, carry a byte-order mark: without one the
// notebook's encoding is code page 932 (TextEncoding::Cp932).
bool startsWithByteOrderMark(QByteArrayView head);
// The same for a notebook file: true when it is code page 932 (or cannot be read).
bool notebookFileIsCp932(const QString& path);

// The lines of the list (decoded text) matched against the products through hashes of the names
// and of the folded names.
ShoppingList readShoppingList(const QStringList& lines, const LoadedNotebook& notebook,
                              ListNames names = ListNames::AsTyped);

// Up to `count` product names nearest to `text`: names holding it or held by it first, then by
// edit distance ignoring letter case; none further off than half the longer text. Texts and names
// longer than 200 units are not compared (as suggest.h's closestNames).
QStringList closestNames(const QString& text, const LoadedNotebook& notebook, int count = 3);

// The lines of a list as the window saves it: the name, then " ×N" when more than one.
QStringList shoppingListLines(const QList<ListEntry>& entries, const LoadedNotebook& notebook);
