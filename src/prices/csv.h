// Writing CSV as RFC 4180 describes it: fields separated by commas, records ended by CR LF, a field
// in double quotes when it holds a comma, a quote or a line break, a quote inside doubled. Reading
// is in csvreader.h.
#pragma once

#include "prices/utf8buffer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace csv {

void appendField(QString& out, QStringView field);
void appendField(Utf8Buffer& out, QStringView field);
// The fields, then CR LF.
void appendRecord(QString& out, const QStringList& fields);

} // namespace csv
