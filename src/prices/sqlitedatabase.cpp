/*
 * Wraps one SQLite connection so that each failing call becomes a SqliteError carrying the primary
 * result code and SQLite's message. prepare() hands the connection to SqliteStatement, so
 * statement failures also go through check(). Transaction starts a write transaction when it is
 * built and rolls back when it is destroyed, unless commit() succeeded.
 */
#include "prices/sqlitedatabase.h"

#include "prices/sqlitestatement.h"

#include <QFile>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

bool SqliteError::isDamage() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

SqliteDatabase::SqliteDatabase(const QString& path) {
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // A failed sqlite3_open_v2 can still set a handle. Its message is then more specific than
        // the bare code's, and the handle must be closed before throwing.
        const QString message =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(code & 0xff, message);
    }
    // With extended codes off, results stay primary, so isDamage can compare directly with
    // SQLITE_CORRUPT and SQLITE_NOTADB.
    sqlite3_extended_result_codes(db_, 0);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(db_);
}

void SqliteDatabase::check(int code) const {
    // SQLITE_ROW and SQLITE_DONE are the successful results of a step, so only other codes throw.
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw SqliteError(code & 0xff, QString::fromUtf8(sqlite3_errmsg(db_)));
}

void SqliteDatabase::execute(const char* sql) {
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

SqliteStatement SqliteDatabase::prepare(const char* sql) {
    return SqliteStatement(*this, sql);
}

qint64 SqliteDatabase::integer(const char* sql) {
    SqliteStatement query = prepare(sql);
    // A query that returns no row gives 0, which cannot be told apart from a stored 0.
    return query.step() ? query.integer(0) : 0;
}

QString SqliteDatabase::text(const char* sql) {
    SqliteStatement query = prepare(sql);
    return query.step() ? query.text(0) : QString();
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& db) : db_(db) {
    db_.execute("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction() {
    // The result of ROLLBACK is ignored here, because a destructor must not throw.
    if (!done_)
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDatabase::Transaction::commit() {
    // If COMMIT throws, done_ stays false and the destructor rolls back.
    db_.execute("COMMIT");
    done_ = true;
}
