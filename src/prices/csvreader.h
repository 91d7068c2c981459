// Reading CSV as RFC 4180 describes it, one record at a time, and the text of a CSV file from its
// bytes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace csv {

struct Record {
    qsizetype line = 0; // the line the record starts on, counted from 1
    QStringList fields;
};

// The records of a text one after another: a line break ends a record (CR LF, CR or LF) except
// inside quotes; a line break at the very end adds no record. Only the record at hand is kept, so
// that a large file takes no more memory than its text.
class Reader {
  public:
    explicit Reader(QStringView text) : text_(text) {}

    // The next record into `record`; false at the end of the text, or where it stops being CSV: a
    // quote inside an unquoted field, text after a closing quote, or a quote left open (errorLine
    // then says where).
    bool next(Record& record);

    const std::optional<qsizetype>& errorLine() const { return errorLine_; }
    const QString& errorReason() const { return errorReason_; }

  private:
    bool fail(qsizetype line, const QString& reason);
    void takeLineBreak();

    QStringView text_;
    qsizetype at_ = 0;
    qsizetype line_ = 1;
    std::optional<qsizetype> errorLine_;
    QString errorReason_;
};

// The text of a CSV file: UTF-8 or UTF-16 after a byte-order mark, unmarked UTF-8 when the bytes
// are valid UTF-8, otherwise code page 932.
QString decode(QByteArrayView bytes);

} // namespace csv
