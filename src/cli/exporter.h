// Exporting a notebook: CSV (one row per observation) or JSON (products with their observations).
#pragma once

#include "prices/notebookinput.h"
#include "prices/table.h"

#include <QByteArray>
#include <QStringList>

// The warnings of an export: the notebook's, then those about values, each once. The first
// MaxKeptWarnings are kept and the rest counted, so that a notebook full of values that do not
// read holds no warning for each.
class ExportWarnings {
  public:
    explicit ExportWarnings(const LoadedNotebook& notebook)
        : kept(notebook.warnings), more(notebook.moreWarnings) {}
    void add(const QString& warning);
    // A product's own values are met again on each of its rows: their warnings are told once.
    void nextProduct() { product_.clear(); }

    QStringList kept;
    qsizetype more = 0;

  private:
    QStringList product_; // the warnings about the product being written
};

enum class CsvEncoding {
    Utf8WithMark, // what Japanese spreadsheets read without asking
    Cp932,
};

// Amounts in storage form, dates as stored (yyyy/MM/dd). A product without an observation gives
// one row with shop, price and date empty. Throws CliFailure (exit status 1) when code page 932
// is asked for and a value holds a character it cannot hold, naming the notebook line.
// The output is handed to `sink` in pieces as it is made (UTF-8), or whole (code page 932, which is
// known to encode only at the end).
void exportCsv(const LoadedNotebook& notebook, CsvEncoding encoding, const ByteSink& sink,
               ExportWarnings& warnings);

// UTF-8 without a mark. Amounts are whole numbers, dates yyyy-mm-dd; a price or date that does
// not read is null (and warned about).
void exportJson(const LoadedNotebook& notebook, const ByteSink& sink, ExportWarnings& warnings);
