#include "prices/pricehistory.h"

#include "core/language.h"
#include "notebook/pricebook.h"
#include "notebook/productview.h"
#include "prices/sqlitestatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Each step brings the schema from the version before it to its own; a file of any earlier version
// goes through every later step in one transaction. Version 0 is an empty file.
const char* const SchemaSteps[PriceHistorySchemaVersion] = {
    R"sql(
CREATE TABLE notebook(
    id INTEGER PRIMARY KEY,
    path TEXT NOT NULL UNIQUE,
    fingerprint BLOB,  -- of the text last recorded: an unchanged notebook is not read again
    recorded INTEGER   -- when that recording was made, in seconds since 1970 UTC
) STRICT;
CREATE TABLE observation(
    notebook INTEGER NOT NULL REFERENCES notebook(id),
    name TEXT NOT NULL,
    shop TEXT NOT NULL,
    date TEXT NOT NULL,     -- YYYY-MM-DD
    price INTEGER NOT NULL, -- whole yen
    first_seen INTEGER NOT NULL, -- seconds since 1970 UTC, as recorded
    last_seen INTEGER,           -- the last recording that held it; NULL while the notebook holds it
    corrected INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY(notebook, name, shop, date, price)
) STRICT, WITHOUT ROWID;
)sql",
};

// Four lanes of the xxHash64 round over 8-byte words: several GB/s and the same on every run,
// unlike qHash, whose seed changes per process. The lines' lengths go in too, so that a moved line
// break changes it.
QByteArray fingerprint(const PriceBook& book) {
    constexpr quint64 P1 = 0x9E3779B185EBCA87ULL;
    constexpr quint64 P2 = 0xC2B2AE3D27D4EB4FULL;
    const auto round = [](quint64 acc, quint64 input) {
        acc += input * P2;
        acc = (acc << 31) | (acc >> 33);
        return acc * P1;
    };
    const QString& text = book.textLines().joined();
    const auto* bytes = reinterpret_cast<const char*>(text.constData());
    const qsizetype size = text.size() * qsizetype(sizeof(char16_t));
    quint64 lane[4] = {P1, P2, P1 ^ P2, ~P1};
    qsizetype at = 0;
    for (; at + 32 <= size; at += 32) {
        quint64 word[4];
        std::memcpy(word, bytes + at, 32);
        for (int i = 0; i < 4; ++i)
            lane[i] = round(lane[i], word[i]);
    }
    for (; at < size; ++at)
        lane[0] = round(lane[0], quint8(bytes[at]));
    const TextLines& lines = book.textLines();
    quint64 shape = quint64(lines.count());
    for (qsizetype i = 0; i < lines.count(); ++i)
        shape = round(shape, quint64(lines.line(i).size()));
    lane[1] = round(lane[1], shape);
    lane[2] = round(lane[2], quint64(size));
    QByteArray out(sizeof lane, Qt::Uninitialized);
    std::memcpy(out.data(), lane, sizeof lane);
    return out;
}

// A price of ten-thousandths of a yen as whole yen, halves away from zero.
qint64 wholeYen(Amount price) {
    const qint64 half = UnitsPerWhole / 2;
    return (price >= 0 ? price + half : price - half) / UnitsPerWhole;
}

// One observation as a key: name, shop, date, price in UTF-8, apart by a byte that UTF-8 never
// holds, so that any name splits back into its parts.
QByteArray observationKey(QByteArrayView name, QByteArrayView shop, QByteArrayView date, qint64 price) {
    QByteArray key;
    key.reserve(name.size() + shop.size() + date.size() + 24);
    key.append(name).append('\xff').append(shop).append('\xff').append(date).append('\xff');
    key.append(QByteArray::number(price));
    return key;
}
// The same without the price: what a corrected price shares with the one that replaced it.
QByteArrayView withoutPrice(const QByteArray& key) {
    return QByteArrayView(key).first(key.lastIndexOf('\xff'));
}

// "2026-01-05".
QByteArray isoDate(const QDate& date) {
    char text[16];
    const int size =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return QByteArray(text, size);
}

// A name beside `path` that no file has: history.sqlite.bad, then .bad.2, .bad.3, ...
QString setAsideName(const QString& path) {
    QString name = path + u".bad"_s;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = path + u".bad."_s + QString::number(n);
    return name;
}

} // namespace

PriceHistory::PriceHistory(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        open(path);
    } catch (const SqliteError& e) {
        if (!e.isDamage())
            throw;
        db_.reset();
        const QString aside = setAsideName(path);
        if (!QFile::rename(path, aside))
            throw AppError(localized(u"価格の履歴 %1 が壊れていて、脇に移すこともできません"_s,
                                     u"the price history %1 is damaged and cannot be moved aside"_s)
                               .arg(path));
        // The log and its index belong to the damaged file: the log goes with it, the index is
        // rebuilt from nothing.
        if (QFileInfo::exists(path + u"-wal"_s))
            QFile::rename(path + u"-wal"_s, aside + u"-wal"_s);
        QFile::remove(path + u"-shm"_s);
        open(path);
        notice_ = localized(u"価格の履歴 %1 が壊れていたので %2 に移し、新しく始めました"_s,
                            u"the price history %1 was damaged; it was moved to %2 and a new one started"_s)
                      .arg(path, aside);
    }
}

void PriceHistory::open(const QString& path) {
    db_.emplace(path);
    db_->execute("PRAGMA busy_timeout = 5000");
    const QString check = db_->text("PRAGMA quick_check");
    if (check != u"ok"_s)
        throw SqliteError(SQLITE_CORRUPT, check);
    db_->execute("PRAGMA journal_mode = WAL");
    db_->execute("PRAGMA synchronous = NORMAL");
    upgrade();
}

void PriceHistory::upgrade() {
    if (db_->integer("PRAGMA user_version") == PriceHistorySchemaVersion)
        return;
    SqliteDatabase::Transaction transaction(*db_);
    // Read again under the write lock: another program may have just brought the file up.
    const qint64 version = db_->integer("PRAGMA user_version");
    if (version == PriceHistorySchemaVersion)
        return;
    if (version < 0 || version > PriceHistorySchemaVersion)
        throw AppError(
            localized(u"価格の履歴はこのプログラムより新しい版で作られています（形式 %1）"_s,
                      u"the price history was made by a newer version of the program (schema %1)"_s)
                .arg(version));
    for (qint64 step = version; step < PriceHistorySchemaVersion; ++step)
        db_->execute(SchemaSteps[step]);
    db_->execute(
        QByteArray("PRAGMA user_version = " + QByteArray::number(PriceHistorySchemaVersion)).constData());
    transaction.commit();
}

int PriceHistory::schemaVersion() {
    return int(db_->integer("PRAGMA user_version"));
}

QString PriceHistory::notebookKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::optional<qint64> PriceHistory::notebookId(const QString& key) {
    SqliteStatement query = db_->prepare("SELECT id FROM notebook WHERE path = ?1");
    query.bind(1, key);
    return query.step() ? std::optional<qint64>(query.integer(0)) : std::nullopt;
}

bool PriceHistory::record(const QString& notebookPath, const PriceBook& book, const QDate& today,
                          const QDateTime& seenAt) {
    const QString key = notebookKey(notebookPath);
    const QByteArray print = fingerprint(book);
    {
        SqliteStatement known = db_->prepare("SELECT fingerprint FROM notebook WHERE path = ?1");
        known.bind(1, key);
        if (known.step() && known.blob(0) == print)
            return false;
    }

    SqliteDatabase::Transaction transaction(*db_);
    std::optional<qint64> id = notebookId(key);
    std::optional<qint64> previous;
    if (!id) {
        SqliteStatement add = db_->prepare("INSERT INTO notebook(path) VALUES(?1) RETURNING id");
        add.bind(1, key);
        add.step();
        id = add.integer(0);
    } else {
        SqliteStatement last = db_->prepare("SELECT recorded FROM notebook WHERE id = ?1");
        last.bind(1, *id);
        if (last.step() && !last.isNull(0))
            previous = last.integer(0);
    }

    // What the notebook held at its last recording, by key; what it still holds is taken out, and
    // what is left has left the notebook. A notebook recorded for the first time needs no keys.
    QSet<QByteArray> held;
    {
        SqliteStatement query = db_->prepare("SELECT name, shop, date, price FROM observation "
                                             "WHERE notebook = ?1 AND last_seen IS NULL");
        query.bind(1, *id);
        while (query.step())
            held.insert(
                observationKey(query.textBytes(0), query.textBytes(1), query.textBytes(2), query.integer(3)));
    }
    const bool compare = !held.isEmpty();

    const qint64 now = seenAt.toSecsSinceEpoch();
    SqliteStatement add = db_->prepare(
        "INSERT INTO observation(notebook, name, shop, date, price, first_seen) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(notebook, name, shop, date, price) DO UPDATE SET last_seen = NULL, corrected = 0");
    add.bind(1, *id).bind(6, now);
    QList<QByteArray> added; // the keys of observations new in this recording, when compared
    for (qsizetype p = 0; p < book.productCount(); ++p) {
        const ProductView product = viewProduct(book, PriceBook::nameLine(p), today);
        if (product.name.isEmpty())
            continue;
        const QByteArray name = product.name.toUtf8();
        add.bindText(2, name);
        for (const Observation& o : product.observations) {
            if (!o.price || !o.date)
                continue;
            const qint64 yen = wholeYen(*o.price);
            const QByteArray shop = o.shop.toUtf8();
            const QByteArray date = isoDate(*o.date);
            if (compare) {
                QByteArray key = observationKey(name, shop, date, yen);
                if (held.remove(key))
                    continue;
                added.append(std::move(key));
            }
            // Seen twice in one notebook, an observation meets itself and is left as it is.
            add.bindText(3, shop).bindText(4, date).bind(5, yen);
            add.run();
        }
    }

    if (!held.isEmpty()) {
        // Another price of the same product, shop and date came in as one went: a mended typo.
        QSet<QByteArrayView> replacedDays;
        for (const QByteArray& key : std::as_const(added))
            replacedDays.insert(withoutPrice(key));
        SqliteStatement leave = db_->prepare("UPDATE observation SET last_seen = ?6, corrected = ?7 "
                                             "WHERE notebook = ?1 AND name = ?2 AND shop = ?3 AND date = ?4 "
                                             "AND price = ?5");
        leave.bind(1, *id).bind(6, previous.value_or(now));
        for (const QByteArray& key : std::as_const(held)) {
            const QList<QByteArray> parts = key.split('\xff');
            leave.bindText(2, parts[0])
                .bindText(3, parts[1])
                .bindText(4, parts[2])
                .bind(5, parts[3].toLongLong());
            leave.bind(7, qint64(replacedDays.contains(withoutPrice(key)) ? 1 : 0));
            leave.run();
        }
    }

    SqliteStatement mark = db_->prepare("UPDATE notebook SET fingerprint = ?2, recorded = ?3 WHERE id = ?1");
    mark.bind(1, *id).bind(2, print).bind(3, now);
    mark.run();
    transaction.commit();
    return true;
}

QList<HistoryObservation> PriceHistory::observations(const QString& notebookPath,
                                                     const HistoryFilter& filter) {
    QList<HistoryObservation> found;
    const std::optional<qint64> id = notebookId(notebookKey(notebookPath));
    if (!id)
        return found;
    // ?4 is a name when names are given; the primary key serves both orders.
    static constexpr char Where[] =
        "SELECT name, shop, price, date, corrected FROM observation WHERE notebook = ?1 "
        "AND (?2 IS NULL OR date >= ?2) AND (?3 IS NULL OR shop = ?3) ";
    SqliteStatement all =
        db_->prepare(QByteArray(Where).append("ORDER BY name, shop, date, price").constData());
    SqliteStatement one =
        db_->prepare(QByteArray(Where).append("AND name = ?4 ORDER BY shop, date, price").constData());
    const auto collect = [&](SqliteStatement& query, const std::optional<QString>& name) {
        query.bind(1, *id);
        if (filter.since)
            query.bind(2, filter.since->toString(Qt::ISODate));
        if (filter.shop)
            query.bind(3, *filter.shop);
        if (name)
            query.bind(4, *name);
        while (query.step())
            found.append({query.text(0), query.text(1), query.integer(2),
                          QDate::fromString(query.text(3), Qt::ISODate), query.integer(4) != 0});
        query.reset();
    };
    if (filter.names.isEmpty())
        collect(all, std::nullopt);
    for (const QString& name : filter.names)
        collect(one, name);
    return found;
}

QStringList PriceHistory::productNames(const QString& notebookPath) {
    QStringList names;
    const std::optional<qint64> id = notebookId(notebookKey(notebookPath));
    if (!id)
        return names;
    SqliteStatement query =
        db_->prepare("SELECT DISTINCT name FROM observation WHERE notebook = ?1 ORDER BY name");
    query.bind(1, *id);
    while (query.step())
        names << query.text(0);
    return names;
}

bool PriceHistory::holdsProduct(const QString& notebookPath, const QString& name) {
    const std::optional<qint64> id = notebookId(notebookKey(notebookPath));
    if (!id)
        return false;
    SqliteStatement query =
        db_->prepare("SELECT 1 FROM observation WHERE notebook = ?1 AND name = ?2 LIMIT 1");
    query.bind(1, *id).bind(2, name);
    return query.step();
}

QList<DayPrice> PriceHistory::dayPrices(const QString& notebookPath) {
    QList<DayPrice> prices;
    const std::optional<qint64> id = notebookId(notebookKey(notebookPath));
    if (!id)
        return prices;
    // In the table's own order, so that nothing is sorted and a product's name is made once.
    SqliteStatement query = db_->prepare(
        "SELECT name, date, price FROM observation WHERE notebook = ?1 AND corrected = 0 ORDER BY name");
    query.bind(1, *id);
    QByteArray lastName;
    QString name;
    while (query.step()) {
        if (const QByteArrayView bytes = query.textBytes(0); bytes != lastName) {
            lastName = bytes.toByteArray();
            name = QString::fromUtf8(bytes);
        }
        const QByteArrayView date = query.textBytes(1); // YYYY-MM-DD
        if (date.size() != 10)
            continue;
        prices.append({name,
                       QDate(date.first(4).toInt(), date.sliced(5, 2).toInt(), date.sliced(8, 2).toInt()),
                       query.integer(2)});
    }
    return prices;
}

qint64 PriceHistory::relink(const QString& oldPath, const QString& newPath) {
    const QString newKey = notebookKey(newPath);
    SqliteDatabase::Transaction transaction(*db_);
    const std::optional<qint64> from = notebookId(notebookKey(oldPath));
    if (!from)
        return 0;
    const std::optional<qint64> to = notebookId(newKey);
    if (to == from)
        return 0;
    SqliteStatement count = db_->prepare("SELECT count(*) FROM observation WHERE notebook = ?1");
    count.bind(1, *from);
    count.step();
    const qint64 carried = count.integer(0);
    if (!to) {
        SqliteStatement move = db_->prepare("UPDATE notebook SET path = ?2 WHERE id = ?1");
        move.bind(1, *from).bind(2, newKey);
        move.run();
    } else {
        // Both paths have a history: one list, each observation once; the next recording of the
        // notebook says again which of them it holds.
        for (const char* sql :
             {"UPDATE OR IGNORE observation SET notebook = ?2 WHERE notebook = ?1",
              "DELETE FROM observation WHERE notebook = ?1", "DELETE FROM notebook WHERE id = ?1",
              "UPDATE notebook SET fingerprint = NULL WHERE id = ?2"}) {
            SqliteStatement step = db_->prepare(sql);
            step.bind(1, *from).bind(2, *to);
            step.run();
        }
    }
    transaction.commit();
    return carried;
}
