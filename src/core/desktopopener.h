// Opening a file with the desktop's program for it through xdg-open: the window's manual and
// read-me, the companions' report and plan pages.
#pragma once

#include <QString>

enum class OpenerResult {
    Opened,     // the opener reported success, or is still busy with the file after the wait
    Failed,     // the opener ended with an error: no program for the file, or it failed
    NotStarted, // there is no such opener
};

// How long the companions wait for xdg-open to hand a page to the browser: some back ends run the
// browser in the foreground, and after this long it counts as opened.
inline constexpr int BrowserWaitMs = 5000;

struct OpenerOutcome {
    OpenerResult result = OpenerResult::NotStarted;
    QString reason; // why the file was not opened, in the message language; empty when it was
};

// Runs `opener` with the file:// address of the file's absolute path (so that a name such as
// "--version" or "https:x" is never taken for an option or a web address) and waits up to `waitMs`
// for its exit status. An opener still running by then waits for the program it started: it counts
// as opened and is left running, also after this program ends.
OpenerOutcome openWithDesktop(const QString& path, int waitMs,
                              const QString& opener = QStringLiteral("xdg-open"));
