/*
 * Places a notebook's lock in a hidden file beside it, "dir/.name.lock". Any result but
 * HeldElsewhere counts as taken.
 */
#include "pricebook/notebooklock.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString NotebookLock::lockPathOf(const QString& path) {
    const QFileInfo file(path);
    return file.path() + u"/."_s + file.fileName() + u".lock"_s;
}

bool NotebookLock::take(const QString& path) {
    const QString lockPath = lockPathOf(path);
    if (lock_.holds(lockPath))
        return true;
    return lock_.take(lockPath) != FileLock::Result::HeldElsewhere;
}
