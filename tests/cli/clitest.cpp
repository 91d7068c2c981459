/*
 * Helpers the command-line tests build on: runCommand calls runCli in the same process with a
 * fixed day, Japanese messages and a browser stub that records each path, while runProgram and
 * runProgramIn start the built program as a child process whose locale variables come only from
 * the test. utf8Lines and record build notebook text for the files those runs read.
 */
#include "clitest.h"

#include "core/language.h"
#include "notebook/pricebook.h"
#include "support/notebooklines.h"

#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

CliRun runCommand(const QStringList& arguments, const QString& browserFailure) {
    CliRun run;
    setMessageLanguage(Language::Japanese);
    CliEnvironment env;
    env.today = TestToday;
    env.temporaryFolder = QDir::tempPath();
    // The stub captures `run` by reference, so each path opened while runCli runs lands in the
    // returned record; every call answers browserFailure.
    env.openInBrowser = [&](const QString& path) {
        run.opened << path;
        return browserFailure;
    };
    run.status = runCli(arguments, env);
    run.out = env.out;
    run.err = QString::fromUtf8(env.err);
    return run;
}

QProcessEnvironment programEnvironment(const QStringList& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All four variables are removed first so the machine's locale cannot leak in;
    // {"LANG=ja_JP.UTF-8"} then leaves LANG as the only one set.
    for (const QString& variable : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s, u"LANGUAGE"_s})
        environment.remove(variable);
    for (const QString& setting : locale)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    return environment;
}

ProgramRun runProgram(const QStringList& arguments, const QString& outputFile, const QByteArray& input,
                      int waitSeconds, const QStringList& locale) {
    QProcess p;
    p.setProcessEnvironment(programEnvironment(locale));
    if (!outputFile.isEmpty())
        p.setStandardOutputFile(outputFile);
    p.start(QStringLiteral(PRICOTTA_CLI_PROGRAM), arguments);
    p.write(input);
    // Closing the write channel gives the program end of input after `input`, or at once when
    // `input` is empty.
    p.closeWriteChannel();
    // A timeout or a crash returns a default ProgramRun, whose status is -1.
    if (!p.waitForFinished(waitSeconds * 1000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

ProgramRun runProgramIn(const QString& folder, const QStringList& arguments, const QStringList& environment) {
    QProcess p;
    p.setProcessEnvironment(programEnvironment(environment));
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(PRICOTTA_CLI_PROGRAM), arguments);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray utf8Lines(const QStringList& lines) {
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QStringList record(const QString& name, const QString& standardPrice, const QList<Seen>& seen,
                   const QString& memo, const QString& emptySlotDate) {
    QStringList lines{name, standardPrice};
    // Slots past the given observations get an empty shop and price but still emptySlotDate, so
    // every record has the same number of lines.
    for (int j = 0; j < PriceSlots; ++j) {
        if (j < seen.size())
            lines << seen[j].shop << seen[j].price << seen[j].date;
        else
            lines << QString() << QString() << emptySlotDate;
    }
    lines << memo;
    return lines;
}
