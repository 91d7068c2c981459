// Marks the open notebook as held by this copy of the program, with a lock file beside it
// (".<name>.lock"), so that another copy opening the same notebook can say so.
#pragma once

#include "core/filelock.h"

class NotebookLock {
  public:
    // Gives up the lock held so far and takes the one of `path`. False when another running copy
    // holds it; a folder where no lock file can be made counts as held by nobody.
    bool take(const QString& path);
    void release() { lock_.release(); }

    static QString lockPathOf(const QString& path);

  private:
    FileLock lock_;
};
