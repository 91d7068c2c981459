/*
 * Reads input given as "-" from the environment's standard input, or from an existing path that is
 * neither a regular file nor a folder, such as a named pipe, in 64 KiB reads.
 */
#include "cli/streaminput.h"

#include "cli/clierror.h"
#include "core/language.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

bool isStandardStream(const QString& path) {
    return path == u"-"_s;
}

QString inputName(const QString& path) {
    return isStandardStream(path) ? localized(u"標準入力"_s, u"standard input"_s) : path;
}

std::optional<QByteArray> readStreamInput(const QString& path, qint64 maxBytes, const CliEnvironment& env) {
    if (isStandardStream(path))
        return env.readIn ? env.readIn(maxBytes) : QByteArray();
    const QFileInfo info(path);
    if (!info.exists() || info.isFile() || info.isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw CliFailure(exitcode::Refused, cannotOpen(path, file.errorString()));
    QByteArray bytes;
    char buffer[65536];
    // Reading stops once more than maxBytes are held, so a result longer than maxBytes shows the
    // input was too large without reading it all.
    while (bytes.size() <= maxBytes) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw CliFailure(exitcode::Refused, cannotOpen(path, file.errorString()));
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}
