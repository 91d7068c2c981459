#include "ui/desktop.h"

#include <QSettings>

using namespace Qt::StringLiterals;

QIcon programIcon() {
    // The PNGs the installation puts in the icon theme, built into the program: each is read
    // only when a size is asked for.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/pricotta_%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

void keepQtSettingsOutOfUserFolders() {
    // A folder below a file that is not a folder: Qt can neither read nor create anything there,
    // whoever runs the program. Only Qt's own settings use QSettings; ours are written by hand.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, u"/dev/null"_s);
}
