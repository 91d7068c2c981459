#include "core/filelock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Never waits on a pipe named like the lock, nor follows a link to make a file elsewhere.
constexpr int OpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;

// Whether `path` still names the file open at `fd`: a copy releasing its lock removes the file,
// and one that opened it just before holds a lock on a file nobody else will find.
bool stillNamed(int fd, const QByteArray& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ < 0)
        return;
    // Only a file this copy made goes, and it goes while still locked: a copy that opens it meanwhile
    // finds, once it has the lock, that the path names another file or none, and tries again.
    if (created_)
        ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
    created_ = false;
    path_.clear();
}

bool FileLock::holds(const QString& path) const {
    return fd_ >= 0 && path_ == QFile::encodeName(path);
}

FileLock::Result FileLock::take(const QString& path) {
    release();
    const QByteArray name = QFile::encodeName(path);
    // A few rounds are enough: each one that fails saw another copy remove or make the file.
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool created = true;
        int fd = ::open(name.constData(), OpenFlags | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(name.constData(), OpenFlags);
            if (fd < 0 && errno == ENOENT)
                continue; // removed between the two opens
        }
        if (fd < 0)
            return Result::NoFile;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return Result::NoFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (created && error != EWOULDBLOCK)
                ::unlink(name.constData());
            ::close(fd);
            return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::NoFile;
        }
        if (!stillNamed(fd, name)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        created_ = created;
        path_ = name;
        return Result::Taken;
    }
    return Result::HeldElsewhere;
}
