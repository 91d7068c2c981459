/*
 * Locates the history database in a given folder and keeps the user's on/off choice there. The
 * history counts as off exactly when a history.off file exists in that folder, so switching on
 * removes the file and switching off creates it, making the folder first if needed.
 */
#include "prices/pricehistoryplace.h"

#include "core/apperror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace pricehistory {

namespace {
constexpr char16_t OffFileName[] = u"history.off";
}

QString databasePath(const QString& folder) {
    return folder + u"/history.sqlite"_s;
}

bool disabledByEnvironment() {
    return qEnvironmentVariable("PRICOTTA_HISTORY") == u"off"_s;
}

bool isSwitchedOn(const QString& folder) {
    return !QFileInfo::exists(folder + u'/' + QString::fromUtf16(OffFileName));
}

void switchOn(const QString& folder, bool on) {
    const QString path = folder + u'/' + QString::fromUtf16(OffFileName);
    if (on) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw errors::fileCreate(path, errors::systemReason(errno));
        return;
    }
    // A folder that cannot be made shows up as the open below failing, which then throws.
    QDir().mkpath(folder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw errors::fileCreate(path, errors::systemReason(errno));
    file.write("The price history is switched off: pricotta-cli history on\n");
}

} // namespace pricehistory
