// One prepared SQLite statement: values bound by position (from 1), rows stepped through, columns
// read by position (from 0). Finalized when it goes.
#pragma once

#include <QByteArray>
#include <QString>

class SqliteDatabase;
struct sqlite3_stmt;

class SqliteStatement {
  public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bind(int index, const QString& value);
    SqliteStatement& bind(int index, const QByteArray& blob);
    // Text already in UTF-8.
    SqliteStatement& bindText(int index, QByteArrayView utf8);
    SqliteStatement& bindNull(int index);

    // The next row: true while there is one. Throws SqliteError.
    bool step();
    // Runs the statement to its end and makes it ready to run again.
    void run();
    // Ready to run again; the values bound stay until bound again.
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;
    // The column's UTF-8 as it is, valid until the next step.
    QByteArrayView textBytes(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;

  private:
    SqliteDatabase* db_;
    sqlite3_stmt* statement_ = nullptr;
};
