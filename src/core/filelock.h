// A lock on a file that lasts as long as this object or its process, whichever goes first. The
// lock is the kernel's (flock): a crashed process's locks go with it, so a file one left behind
// holds nothing, and taking a lock writes nothing and waits for no disk.
#pragma once

#include <QByteArray>
#include <QString>

class FileLock {
  public:
    enum class Result { Taken, HeldElsewhere, NoFile };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Gives up the lock held so far and locks `path`, making the file if there is none.
    // NoFile: no lock file could be made there (a read-only folder, one that is gone, a pipe or a
    // link of that name).
    Result take(const QString& path);
    // The lock goes, and its file with it when this copy made the file; a file of that name that
    // was there before (another program's, or one a crashed copy left) stays.
    void release();
    bool holds(const QString& path) const;

  private:
    int fd_ = -1;
    bool created_ = false;
    QByteArray path_;
};
