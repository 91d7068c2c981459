// A small owner of one SQLite connection: opening, plain statements, transactions and the errors
// SQLite reports, as AppError. No mapping of tables to classes: the callers write their SQL.
#pragma once

#include "core/apperror.h"

#include <QString>

struct sqlite3;
class SqliteStatement;

// An error SQLite reported, with its primary result code (SQLITE_CORRUPT, SQLITE_BUSY, ...).
class SqliteError : public AppError {
  public:
    SqliteError(int code, const QString& message) : AppError(message), code_(code) {}
    int code() const { return code_; }
    // The file is no database, or a damaged one.
    bool isDamage() const;

  private:
    int code_;
};

class SqliteDatabase {
  public:
    // Opens the file, creating it when missing; throws SqliteError.
    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that return no rows we need.
    void execute(const char* sql);
    SqliteStatement prepare(const char* sql);
    // The first column of the first row of a one-value query such as "PRAGMA user_version".
    qint64 integer(const char* sql);
    QString text(const char* sql);

    sqlite3* handle() const { return db_; }
    // Throws the connection's last error when `code` is an error.
    void check(int code) const;

    // BEGIN IMMEDIATE on construction; ROLLBACK unless commit() was called.
    class Transaction {
      public:
        explicit Transaction(SqliteDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

      private:
        SqliteDatabase& db_;
        bool done_ = false;
    };

  private:
    sqlite3* db_ = nullptr;
};
