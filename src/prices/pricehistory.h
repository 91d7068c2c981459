// The price history: every observation (product, shop, whole-yen price, date) that a notebook ever
// held, kept per notebook path in one SQLite database of the user's, with when it was first seen
// and when it left the notebook. The notebook stays the authority; this only records it.
#pragma once

#include "prices/sqlitedatabase.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class PriceBook;

// The schema this program writes; older files are brought up to it when opened.
inline constexpr int PriceHistorySchemaVersion = 1;

struct HistoryObservation {
    QString name;
    QString shop;
    qint64 price = 0; // whole yen
    QDate date;
    bool corrected = false; // replaced in the notebook by another price of the same shop and date
};

struct HistoryFilter {
    QStringList names; // empty: every product
    std::optional<QDate> since;
    std::optional<QString> shop;
};

// A price seen of a product on a day: what the index rests on.
struct DayPrice {
    QString name;
    QDate date;
    qint64 price = 0;
};

class PriceHistory {
  public:
    // Opens the database at `path`, creating it and its folder when missing, and brings its schema
    // up to date. A damaged file is renamed aside (never deleted) and a fresh one started; notice()
    // then says so. Throws AppError when the database cannot be opened or written.
    explicit PriceHistory(const QString& path);

    // What the user is to be told once about this opening, or empty.
    const QString& notice() const { return notice_; }

    // Records what the notebook at `notebookPath` holds; `seenAt` is when it held it. Returns false
    // when the notebook is unchanged since its last recording (nothing is written). One transaction:
    // the history has the whole recording or none of it.
    bool record(const QString& notebookPath, const PriceBook& book, const QDate& today,
                const QDateTime& seenAt = QDateTime::currentDateTimeUtc());

    // Every price kept for the notebook, by product, shop and date, oldest first.
    QList<HistoryObservation> observations(const QString& notebookPath, const HistoryFilter& filter);
    // The names of the products the history holds for the notebook.
    QStringList productNames(const QString& notebookPath);
    bool holdsProduct(const QString& notebookPath, const QString& name);
    // Every price kept for the notebook but the corrected ones, by product.
    QList<DayPrice> dayPrices(const QString& notebookPath);

    // Carries the history of a notebook moved from `oldPath` to `newPath`; the number of
    // observations carried. What the new path already had is kept.
    qint64 relink(const QString& oldPath, const QString& newPath);

    // The schema's version as the file says.
    int schemaVersion();

    // The key a notebook is known by: its full path, links resolved where it exists.
    static QString notebookKey(const QString& path);

  private:
    void open(const QString& path);
    void upgrade();
    std::optional<qint64> notebookId(const QString& key);

    std::optional<SqliteDatabase> db_;
    QString notice_;
};
