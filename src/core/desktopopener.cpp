#include "core/desktopopener.h"

#include "core/language.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>

using namespace Qt::StringLiterals;

// Passed to posix_spawnp so the opener inherits this process's environment, which it needs to
// reach the desktop session.
extern char** environ;

namespace {

constexpr int PollMilliseconds = 20;

OpenerOutcome failed(const QString& reason) {
    return {OpenerResult::Failed, reason};
}

} // namespace

OpenerOutcome openWithDesktop(const QString& path, int waitMs, const QString& opener) {
    const QByteArray file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    const QByteArray program = QFile::encodeName(opener);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(file.constData()), nullptr};
    const QString name = QFileInfo(opener).fileName();
    pid_t pid = 0;
    if (const int error = ::posix_spawnp(&pid, program.constData(), nullptr, nullptr, argv, environ);
        error != 0)
        return {OpenerResult::NotStarted, localized(u"%1 を起動できません（%2）"_s, u"cannot start %1 (%2)"_s)
                                              .arg(name, QString::fromLocal8Bit(std::strerror(error)))};
    // With the default 5000 ms wait this is at most 250 rounds. An interrupted waitpid still
    // counts as a round, because `continue` runs the increment.
    for (int waited = 0; waited < waitMs; waited += PollMilliseconds) {
        int status = 0;
        // With WNOHANG, 0 means still running, and the loop goes on to the pause.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return {OpenerResult::Opened, QString()}; // not ours to wait for; nothing says it failed
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return {OpenerResult::Opened, QString()};
            if (WIFEXITED(status))
                return failed(localized(u"%1 が終了コード %2 で終わりました"_s, u"%1 ended with status %2"_s)
                                  .arg(name, QString::number(WEXITSTATUS(status))));
            return failed(localized(u"%1 が異常終了しました"_s, u"%1 ended abnormally"_s).arg(name));
        }
        // 20 ms is 20,000,000 ns, which stays below the one-second limit of tv_nsec.
        const timespec pause{0, PollMilliseconds * 1000 * 1000L};
        ::nanosleep(&pause, nullptr);
    }
    // Still running: the browser it started runs in its place. Reaped whenever it ends.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return {OpenerResult::Opened, QString()};
}
