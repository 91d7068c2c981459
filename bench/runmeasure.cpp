// Runs a command as a child process and prints what it cost, from wait4:
//   ELAPSED_S CPU_S PEAK_KIB EXIT
// wall-clock seconds, user + system CPU seconds, peak resident memory (ru_maxrss) and the exit
// status (128 + the signal when one ended it). The child's standard output goes to OUT; its
// standard error stays the runner's.
//   pricotta_runmeasure OUT COMMAND [ARGUMENT...]
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pricotta_runmeasure OUT COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const int out = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    const double start = now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::execvp(argv[2], argv + 2);
        std::fprintf(stderr, "%s: %s\n", argv[2], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 2;
        }
    }
    const double elapsed = now() - start;
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.4f %.4f %ld %d\n", elapsed, seconds(usage.ru_utime) + seconds(usage.ru_stime),
                usage.ru_maxrss, exit);
    return 0;
}
