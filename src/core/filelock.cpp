#include "core/filelock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ < 0)
        return;
    // The file goes before its lock: a process starting meanwhile makes a new one.
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool FileLock::holds(const QString& path) const {
    return fd_ >= 0 && path_ == QFile::encodeName(path);
}

FileLock::Result FileLock::take(const QString& path) {
    release();
    const QByteArray name = QFile::encodeName(path);
    // Never waits on a pipe named like the lock, nor follows a link to make a file elsewhere; only a
    // regular file is a lock (and goes when it is released).
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::NoFile;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result::NoFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        path_ = name;
        return Result::Taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::NoFile;
}
