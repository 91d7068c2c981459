/*
 * Holds one prepared statement tied to the SqliteDatabase that made it, whose check() turns each
 * failing call into a SqliteError. A caller binds values, steps through rows and reads the columns
 * of the current row, then resets the statement to run it again. Column reads only mean something
 * after step() has returned true.
 */
#include "prices/sqlitestatement.h"

#include "prices/sqlitedatabase.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(&db) {
    // Passing -1 makes SQLite read sql up to its terminating zero.
    db.check(sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(other.statement_) {
    // The source's handle is set to null so its destructor finalizes nothing: sqlite3_finalize
    // does nothing with a null statement.
    other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value) {
    db_->check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because utf8 is destroyed when
    // this method returns.
    db_->check(sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindText(int index, QByteArrayView utf8) {
    // The bytes are copied here too, so the caller's view only has to live through this call.
    db_->check(sqlite3_bind_text(statement_, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QByteArray& blob) {
    db_->check(sqlite3_bind_blob(statement_, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    db_->check(sqlite3_bind_null(statement_, index));
    return *this;
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    db_->check(code);
    // Errors throw, so a false result always means SQLITE_DONE.
    return code == SQLITE_ROW;
}

void SqliteStatement::run() {
    // Any rows are stepped past without being read. The reset afterwards keeps the bound values
    // for the next run.
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
}

qint64 SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QString SqliteStatement::text(int column) const {
    // The text pointer is taken before the byte count, the order SQLite needs for the count to
    // match the converted text. A NULL column gives an empty string.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(statement_, column));
}

QByteArrayView SqliteStatement::textBytes(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(utf8, sqlite3_column_bytes(statement_, column));
}

QByteArray SqliteStatement::blob(int column) const {
    // A NULL or empty blob gives an empty QByteArray.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
