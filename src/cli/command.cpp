/*
 * Runs pricotta-cli. runCli builds a Runner over a CliEnvironment, which finds the command in its
 * table by the first argument and passes the remaining arguments to that command's method. Each
 * command parses its options, checks its output paths against its inputs, reads notebooks and
 * texts through load and readText, and writes through out, writePlain, writeOutput or
 * saveNotebook. Failures are thrown as CliFailure, or as AppError. Runner::run catches them,
 * prints them through printError into the environment's error text and returns their exit status.
 */
#include "cli/command.h"

#include "cli/arguments.h"

#include "cli/clierror.h"
#include "cli/exporter.h"
#include "cli/helptext.h"
#include "cli/historycommand.h"
#include "cli/importer.h"
#include "cli/merge.h"
#include "cli/streaminput.h"
#include "cli/suggest.h"
#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/language.h"
#include "core/textfile.h"
#include "notebook/notebookfile.h"
#include "prices/cheapest.h"
#include "prices/csv.h"
#include "prices/csvreader.h"
#include "prices/notebookinput.h"
#include "prices/observations.h"
#include "prices/planformats.h"
#include "prices/report.h"
#include "prices/shoppinglist.h"
#include "prices/stale.h"
#include "prices/tableoutput.h"
#include "prices/textwidth.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The upper limit for --months: 1200 months is 100 years.
constexpr int MaxStaleMonths = 1200;
// The upper limit for --shops in plan.
constexpr int MaxPlanShops = 1000;

// A standard stream never matches a file. When both paths exist, their canonical paths are
// compared so that links and different spellings of the same path match; otherwise the absolute
// paths are compared.
bool sameFile(const QString& a, const QString& b) {
    if (isStandardStream(a) || isStandardStream(b))
        return false;
    const QFileInfo x(a);
    const QFileInfo y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

// Whether the file is a notebook, from its first bytes: its first line decides, so an earlier
// report, export or notebook of any size is not read whole to learn what it is. A first line longer
// than the bytes read is no magic line in any encoding.
bool startsAsNotebook(const QString& path) {
    constexpr qint64 HeadBytes = 4096;
    QFile file(path);
    // A file larger than a notebook may be, or one that cannot be opened, does not count as a
    // notebook.
    if (file.size() > MaxNotebookBytes || !file.open(QIODevice::ReadOnly))
        return false;
    return readNotebook(file.read(HeadBytes)).book.has_value();
}

// An export or report never lands on a notebook: -o takes a new file or one that is no notebook.
void checkPlainOutput(const QString& output, const QString& input) {
    // When the output is "-", no check is made.
    if (isStandardStream(output))
        return;
    if (sameFile(output, input))
        usageError(localized(u"出力先 %1 は読み込むノートと同じファイルです"_s,
                             u"the output %1 is the notebook being read"_s)
                       .arg(output));
    // Only an existing regular file is tested here. A new path or a folder passes, and a folder
    // then fails when it is written.
    if (QFileInfo(output).isFile() && startsAsNotebook(output))
        usageError(localized(u"出力先 %1 はノートです。ノートはこのコマンドで上書きしません"_s,
                             u"the output %1 is a notebook; this command does not write over a notebook"_s)
                       .arg(output));
}

// A notebook written by -o replaces only a notebook or an empty file, never other data.
void checkNotebookOutput(const QString& output) {
    if (isStandardStream(output))
        return;
    const QFileInfo info(output);
    // A missing file or an empty file passes, so a 0-byte file may be replaced by a notebook.
    if (info.exists() && info.isFile() && info.size() > 0 && !startsAsNotebook(output))
        usageError(
            localized(u"出力先 %1 はノートではありません。ノート以外のファイルは上書きしません"_s,
                      u"the output %1 is not a notebook; a file other than a notebook is not written over"_s)
                .arg(output));
}

void writeOutput(const QString& path, const QByteArray& bytes) {
    try {
        textfile::writeBytes(path, bytes);
    } catch (const AppError& e) {
        // A write failure becomes exit status 1, with the same message.
        throw CliFailure(exitcode::Refused, messageOf(e));
    }
}

// A notebook above the readers' limit would be refused by every reader, this program's included:
// refused before anything is written. Every byte is at most three, plus CR LF a line and a mark,
// so only a notebook near the limit is encoded to learn its size.
void checkNotebookSize(const QString& path, const PriceBook& book) {
    const TextLines& lines = book.textLines();
    // Worked example: 1000 characters on 10 lines give at most 3 × 1000 + 2 × 10 + 3 = 3023 bytes.
    // That is far below the limit, so nothing is encoded.
    if (3 * lines.textSize() + 2 * lines.count() + 3 <= MaxNotebookBytes)
        return;
    const qint64 size = notebookBytes(book).size();
    if (size > MaxNotebookBytes)
        throw CliFailure(
            exitcode::Refused,
            localized(u"%1: ノートが %2 バイトになり、ノートの上限 %3 バイト（64 MB）を超えます。"
                      u"どのプログラムも読めないので書きませんでした"_s,
                      u"%1: the notebook would be %2 bytes, above the notebooks' limit of %3 bytes "
                      u"(64 MB); no program could read it, so it was not written"_s)
                .arg(path, QString::number(size), QString::number(MaxNotebookBytes)));
}

void writeNotebook(const QString& path, const PriceBook& book) {
    // The size is checked before anything is written, so a notebook over the limit leaves the
    // target file as it was.
    checkNotebookSize(path, book);
    try {
        writeNotebookFile(path, book);
    } catch (const AppError& e) {
        throw CliFailure(exitcode::Refused, messageOf(e));
    }
}

// A command that read a notebook whose last record is cut short writes what it could and ends with
// status 1, so that a script notices the product left out.
int readStatus(const LoadedNotebook& nb) {
    return nb.cutShort ? exitcode::Refused : exitcode::Ok;
}

// The pages report --open writes without -o lie in a folder of the user's own under the temporary
// folder; each run removes the pages there that the browser has had an hour to read. Empty when
// the folder cannot be made, or is not the user's alone.
QString reportFolder(const QString& temporaryFolder) {
    // The folder name carries the user id, so each user gets a folder of their own under the same
    // temporary folder.
    const QString path = QDir(temporaryFolder).filePath(u"pricotta-cli-"_s + QString::number(::getuid()));
    const QFileDevice::Permissions own =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The result of mkdir is not checked here. A folder that could not be made fails the test that
    // follows.
    if (!QFileInfo::exists(path))
        QDir().mkdir(path, own);
    const QFileInfo info(path);
    // Refused when the path is a link or not a folder, when it is owned by someone else, or when
    // it has any permission outside the owner's read, write and execute.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid() ||
        (info.permissions() & ~(own | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)))
        return QString();
    constexpr qint64 PageLifeSeconds = 3600;
    // Old pages are found by their modification time. A page that cannot be removed is simply left
    // in place.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-PageLifeSeconds);
    for (const QFileInfo& page : QDir(path).entryInfoList({u"pricotta-report-*.html"_s}, QDir::Files)) {
        if (page.lastModified() < old)
            QFile::remove(page.filePath());
    }
    return path;
}

int monthsOption(const Arguments& a) {
    // DefaultStaleMonths is used when --months is not given.
    int months = DefaultStaleMonths;
    if (const std::optional<QString> text = a.value(u"--months"_s)) {
        bool ok = false;
        months = text->toInt(&ok);
        // toInt accepts a leading "+", so that case is refused separately. "+3", "-1", "1201" and
        // "x" all give the usage error.
        if (!ok || months < 0 || months > MaxStaleMonths || text->startsWith(u'+'))
            badOptionValue(u"--months"_s, u"0 から %1 までの整数"_s.arg(MaxStaleMonths),
                           u"a whole number from 0 to %1"_s.arg(MaxStaleMonths), *text);
    }
    return months;
}

// Holds the environment for a single run. Each command method either returns its exit status or
// throws a CliFailure.
class Runner {
  public:
    explicit Runner(CliEnvironment& env) : env_(env) {}

    int run(const QStringList& arguments);

  private:
    void printErr(const QString& text) { printError(env_, text); }
    // Each warning once (a product's own fields are read again for every one of its rows), the
    // first hundred of them, then how many more there are (`more` of them already left out).
    void warn(const QStringList& warnings, qsizetype more = 0) {
        constexpr qsizetype MaxWarnings = 100;
        QSet<QString> seen;
        for (const QString& w : warnings) {
            if (seen.contains(w))
                continue;
            seen.insert(w);
            // Example: 105 different warnings with more = 3 print the first 100, then add 5 to
            // more and end with "8 more".
            if (seen.size() > MaxWarnings)
                ++more;
            else
                printErr(localized(u"警告: "_s, u"warning: "_s) + w);
        }
        if (more > 0)
            printErr(localized(u"警告: ほかに %1 件あります"_s, u"warning: %1 more"_s).arg(countText(more)));
    }

    void out(QByteArrayView bytes) { printOutput(env_, bytes); }
    // A plain output (-o FILE, -o - or none) written whole, or to standard output.
    void writePlain(const std::optional<QString>& output, const QByteArray& bytes) {
        // With no -o, or with -o -, the bytes go to standard output.
        if (output && !isStandardStream(*output))
            writeOutput(*output, bytes);
        else
            out(bytes);
    }
    // A notebook given as a path, "-" or a pipe.
    LoadedNotebook load(const QString& path, NotebookUse use) {
        // When readStreamInput yields bytes, they are parsed under the input's display name;
        // otherwise the notebook is loaded from the file itself.
        if (const std::optional<QByteArray> bytes = readStreamInput(path, MaxNotebookBytes, env_))
            return loadNotebookBytes(inputName(path), *bytes, env_.today, use);
        return loadNotebook(path, env_.today, use);
    }
    // A text file (a CSV, a shopping list) given as a path, "-" or a pipe, within the size limit.
    QByteArray readText(const QString& path) {
        if (const std::optional<QByteArray> streamed =
                readStreamInput(path, textfile::DefaultMaxBytes, env_)) {
            // A stream longer than the limit is refused with status 1 rather than being cut short.
            if (streamed->size() > textfile::DefaultMaxBytes)
                throw CliFailure(exitcode::Refused,
                                 cannotOpen(inputName(path), localized(u"%1 バイトを超えています"_s,
                                                                       u"it is larger than %1 bytes"_s)
                                                                 .arg(textfile::DefaultMaxBytes)));
            return *streamed;
        }
        try {
            // Read errors on a file become status 1.
            return textfile::readBytes(path);
        } catch (const AppError& e) {
            throw CliFailure(exitcode::Refused, messageOf(e));
        }
    }
    // A notebook to -o or --into: a file, or standard output for "-".
    void saveNotebook(const QString& path, const PriceBook& book) {
        // A file target gets a short confirmation with the product count on the error stream,
        // which leaves standard output unused.
        if (!isStandardStream(path)) {
            writeNotebook(path, book);
            const qsizetype products = book.productCount();
            printErr(localized(u"%1 に書き込みました（商品 %2 件）"_s, u"wrote %1 (%2)"_s)
                         .arg(path, localized(countText(products),
                                              countedEnglish(products, u"product"_s, u"products"_s))));
            return;
        }
        // Standard output goes through the same size limit, and the message then names it as
        // "standard output".
        checkNotebookSize(localized(u"標準出力"_s, u"standard output"_s), book);
        out(notebookBytes(book));
    }
    // --shop naming no shop of the notebook is refused with the names closest to it.
    void checkShop(const LoadedNotebook& nb, const std::optional<QString>& shop);

    int exportCommand(const QStringList& args);
    int importCommand(const QStringList& args);
    int mergeCommand(const QStringList& args);
    int cheapestCommand(const QStringList& args);
    int staleCommand(const QStringList& args);
    int reportCommand(const QStringList& args);
    int planCommand(const QStringList& args);
    // history and index are run elsewhere, with the same arguments and environment.
    int historyCommand(const QStringList& args) { return runHistoryCommand(args, env_); }
    int indexCommand(const QStringList& args) { return runIndexCommand(args, env_); }

    CliEnvironment& env_;

    // The commands, in the order the help and the messages name them.
    struct CommandEntry {
        QStringView name;
        int (Runner::*run)(const QStringList& args);
    };
    // run compares the first argument exactly with these names. commandNames lists them in this
    // order in the messages.
    static constexpr CommandEntry CommandTable[] = {
        {u"export", &Runner::exportCommand}, {u"import", &Runner::importCommand},
        {u"merge", &Runner::mergeCommand},   {u"cheapest", &Runner::cheapestCommand},
        {u"stale", &Runner::staleCommand},   {u"report", &Runner::reportCommand},
        {u"plan", &Runner::planCommand},     {u"history", &Runner::historyCommand},
        {u"index", &Runner::indexCommand},
    };
    static QStringList commandNames() {
        QStringList names;
        for (const CommandEntry& entry : CommandTable)
            names << entry.name.toString();
        return names;
    }
};

int Runner::run(const QStringList& arguments) {
    try {
        // With no arguments, the usage error lists every command.
        if (arguments.isEmpty())
            usageError(localized(u"コマンドを指定して下さい（%1）"_s, u"give a command (%1)"_s)
                           .arg(commandNames().join(u", "_s)));
        const QString command = arguments.first();
        const QStringList rest = arguments.mid(1);
        // A -h or --help anywhere after the command wins over everything else: "export --bogus -h"
        // prints the help and exits with status 0.
        if (command == u"-h"_s || command == u"--help"_s || command == u"help"_s ||
            rest.contains(u"--help"_s) || rest.contains(u"-h"_s)) {
            env_.out += helpText().toUtf8();
            return exitcode::Ok;
        }
        if (command == u"--version"_s) {
            // The version comes from the PRICOTTA_CLI_VERSION macro at build time.
            env_.out += QByteArray("pricotta-cli " PRICOTTA_CLI_VERSION "\n");
            return exitcode::Ok;
        }
        for (const CommandEntry& entry : CommandTable) {
            if (command == entry.name)
                return (this->*entry.run)(rest);
        }
        // An unknown command is shortened in the message and followed by the closest command
        // names.
        usageError(localized(u"%1 というコマンドはありません"_s, u"there is no command %1"_s)
                       .arg(shortened(command)) +
                   guessed(command, commandNames()));
    } catch (const CliFailure& failure) {
        // Every failure is printed with the program's name in front, and its own exit status is
        // returned.
        printErr(u"pricotta-cli: "_s + failure.message());
        return failure.exitCode();
    } catch (const AppError& error) {
        // A run-time error not met above (the list error of a damaged notebook): data refused.
        printErr(u"pricotta-cli: "_s + messageOf(error));
        return exitcode::Refused;
    }
}

int Runner::exportCommand(const QStringList& args) {
    // export reads exactly one notebook.
    const Arguments a = parseArguments(u"export"_s, args, {u"--format"_s, u"--encoding"_s, u"-o"_s}, {}, 1);
    const QString format = a.value(u"--format"_s).value_or(u"csv"_s);
    if (format != u"csv"_s && format != u"json"_s)
        badOptionValue(u"--format"_s, u"csv か json "_s, u"csv or json"_s, format);
    const std::optional<QString> encodingName = a.value(u"--encoding"_s);
    // The default is UTF-8 with a mark. Encoding names are compared in lower case, so "SJIS"
    // selects Cp932.
    CsvEncoding encoding = CsvEncoding::Utf8WithMark;
    if (encodingName) {
        if (format == u"json"_s)
            usageError(localized(u"JSON はいつも UTF-8 です。--encoding は CSV にだけ使えます"_s,
                                 u"JSON is always UTF-8; --encoding is for CSV only"_s));
        const QString name = encodingName->toLower();
        if (name == u"cp932"_s || name == u"shift_jis"_s || name == u"sjis"_s)
            encoding = CsvEncoding::Cp932;
        else if (name != u"utf-8"_s && name != u"utf8"_s)
            badOptionValue(u"--encoding"_s, u"utf-8 か cp932 "_s, u"utf-8 or cp932"_s, *encodingName);
    }
    const std::optional<QString> output = a.value(u"-o"_s);
    const QString input = a.positional.first();
    // The output is checked before the notebook is read.
    if (output)
        checkPlainOutput(*output, input);

    const LoadedNotebook nb = load(input, NotebookUse::Read);
    ExportWarnings warnings(nb);
    // A file is written whole or not at all; standard output takes the rows as they are made.
    const bool toFile = output && !isStandardStream(*output);
    QByteArray bytes;
    const ByteSink sink = [&](QByteArrayView piece) {
        if (toFile)
            bytes += piece;
        else
            out(piece);
    };
    // Both exporters send their pieces through sink and add to warnings as they go.
    if (format == u"json"_s)
        exportJson(nb, sink, warnings);
    else
        exportCsv(nb, encoding, sink, warnings);
    // Warnings are printed only after all the rows have been made.
    warn(warnings.kept, warnings.more);
    if (toFile)
        writeOutput(*output, bytes);
    // The rows are written even when the last record was cut short, but the status is then 1.
    return readStatus(nb);
}

int Runner::importCommand(const QStringList& args) {
    const Arguments a = parseArguments(u"import"_s, args, {u"-o"_s, u"--into"_s}, {u"--check"_s}, 1);
    const std::optional<QString> output = a.value(u"-o"_s);
    const std::optional<QString> into = a.value(u"--into"_s);
    const bool check = a.flags.contains(u"--check"_s);
    // With --check, neither -o nor --into may be given. Without it, exactly one of them is needed:
    // "-o a --into b" and giving neither both fail.
    if (check ? output || into : output.has_value() == into.has_value())
        usageError(
            localized(u"import には -o ノート か --into ノート のどちらか一つ、または --check を指定します"_s,
                      u"import takes one of -o NOTEBOOK and --into NOTEBOOK, or --check"_s));
    const QString csvPath = a.positional.first();
    // --into is both read and written, so "-" cannot serve as its target.
    if (into && isStandardStream(*into))
        usageError(localized(u"--into には読み書きするノートのファイルを指定します（- は使えません）"_s,
                             u"--into takes the file of the notebook to read and write (not -)"_s));
    if (!check) {
        const QString target = output ? *output : *into;
        if (sameFile(csvPath, target))
            usageError(localized(u"CSV ファイル %1 にノートは書きません"_s,
                                 u"a notebook is not written to the CSV file %1"_s)
                           .arg(csvPath));
        // -o must name a notebook or an empty file. --into is not checked here, because load reads
        // it as a notebook.
        if (output)
            checkNotebookOutput(*output);
    }

    // The notebook to add to is read first, so that a change another program makes while the rows
    // are read (from a pipe, say) is seen before the notebook is written back.
    std::optional<LoadedNotebook> existing;
    if (into && !check)
        existing = load(*into, NotebookUse::Write);
    // The file's bytes and text last only while it is read: the products keep what they need.
    const ImportedProducts imported =
        importProducts(inputName(csvPath), csv::decode(readText(csvPath)), env_.today);
    // The CSV's warnings are printed before anything else, including the --check summary.
    warn(imported.warnings, imported.moreWarnings);
    // --check only prints the counts to standard output and writes no notebook.
    if (check) {
        const qsizetype products = imported.size();
        const qsizetype prices = imported.observationCount();
        out(localized(u"%1: 問題ありません（商品 %2 件、記録 %3 件）\n"_s, u"%1: no problems (%2, %3)\n"_s)
                .arg(inputName(csvPath),
                     localized(countText(products), countedEnglish(products, u"product"_s, u"products"_s)),
                     localized(countText(prices), countedEnglish(prices, u"price"_s, u"prices"_s)))
                .toUtf8());
        return exitcode::Ok;
    }
    const QString target = output ? *output : *into;

    PriceBook book;
    QStringList notes;
    if (output) {
        // A new notebook is one of code page 932 as far as its texts allow; its lines are made one
        // after another and cut into lines once.
        QString lines = QString::fromUtf16(MagicLine) + u'\n';
        for (qsizetype i = 0; i < imported.size(); ++i) {
            // Each imported product is turned into record lines dated today; the lines are added
            // after the magic line.
            for (const QString& line : recordLines(withCp932Twins(imported.product(i)), env_.today)) {
                lines += line;
                lines += u'\n';
            }
        }
        // The whole text is split into lines once, when it is assigned to the book.
        book.assign(TextLines::fromText(std::move(lines)));
    } else {
        // The existing notebook's book is moved in. mergeProducts adds the imported products to it
        // and returns notes that are printed as they are.
        book = std::move(existing->book);
        notes = mergeProducts(
            book, imported.size(),
            [&](qsizetype i) {
                return IncomingProduct{imported.product(i), {}};
            },
            {*into, csvPath}, env_.today);
    }
    for (const QString& n : notes)
        printErr(n);
    // If the --into file changed after it was read, the command stops with status 1 and writes
    // nothing.
    if (existing && existing->stamp.changedOn(*into))
        throw CliFailure(
            exitcode::Refused,
            localized(u"%1 は読み込んだ後にほかのプログラムで変更されました。上書きせずに終わります"_s,
                      u"%1 was changed by another program after it was read; it is left as it is"_s)
                .arg(*into));
    saveNotebook(target, book);
    return exitcode::Ok;
}

int Runner::mergeCommand(const QStringList& args) {
    // merge reads two notebooks and requires -o.
    const Arguments a = parseArguments(u"merge"_s, args, {u"-o"_s}, {}, 2);
    const std::optional<QString> output = a.value(u"-o"_s);
    if (!output)
        usageError(localized(u"merge には -o で書き込むノートを指定します"_s,
                             u"merge takes the notebook to write with -o"_s));
    const QString pathA = a.positional[0];
    const QString pathB = a.positional[1];
    // An output that is one of the two inputs may be written over. Any other output must be a
    // notebook or an empty file.
    if (!sameFile(*output, pathA) && !sameFile(*output, pathB))
        checkNotebookOutput(*output);

    // Standard input can supply only one of the two notebooks.
    if (isStandardStream(pathA) && isStandardStream(pathB))
        usageError(localized(u"標準入力（-）から読めるノートは一つです"_s,
                             u"only one notebook can be read from standard input (-)"_s));
    LoadedNotebook nbA = load(pathA, NotebookUse::Write);
    const LoadedNotebook nbB = load(pathB, NotebookUse::Write);
    // Records without a name are refused when the notebooks are read for writing; any left are
    // passed over as the reader does.
    const PriceBook& b = nbB.book;
    // named holds the name lines of B's products whose name is not empty; only those products are
    // merged.
    QList<qsizetype> named;
    named.reserve(b.productCount());
    for (qsizetype p = 0; p < b.productCount(); ++p) {
        if (!b.lineView(PriceBook::nameLine(p)).isEmpty())
            named << PriceBook::nameLine(p);
    }
    const QStringList notes = mergeProducts(
        nbA.book, named.size(),
        [&](qsizetype i) {
            // Each incoming product is B's view at that name line, paired with b.record of the
            // same line.
            return IncomingProduct{viewProduct(b, named[i], env_.today), b.record(named[i])};
        },
        {inputName(pathA), inputName(pathB)}, env_.today);
    for (const QString& n : notes)
        printErr(n);
    // A's book, which now holds B's merged products, is written to -o.
    saveNotebook(*output, nbA.book);
    return exitcode::Ok;
}

int Runner::cheapestCommand(const QStringList& args) {
    const Arguments a =
        parseArguments(u"cheapest"_s, args, {u"--shop"_s, u"--months"_s, u"--format"_s}, {}, 1);
    // The format and the months are checked before the notebook is read, so a bad value fails
    // before any reading.
    const OutputFormat format = outputFormat(a.value(u"--format"_s));
    const int months = monthsOption(a);
    const LoadedNotebook nb = load(a.positional.first(), NotebookUse::Read);
    warn(nb.warnings, nb.moreWarnings);
    // A --shop with no prices in the notebook stops the command with status 1 before any output.
    checkShop(nb, a.value(u"--shop"_s));
    // Prices older than the cut-off, counted back from today by months, are passed to
    // writeCheapest through oldPriceCutOff.
    writeCheapest(format, nb, a.value(u"--shop"_s), oldPriceCutOff(env_.today, months), env_.terminalColumns,
                  [&](QByteArrayView piece) { out(piece); });
    return readStatus(nb);
}

int Runner::staleCommand(const QStringList& args) {
    const Arguments a = parseArguments(u"stale"_s, args, {u"--months"_s, u"--shop"_s, u"--format"_s}, {}, 1);
    const OutputFormat format = outputFormat(a.value(u"--format"_s));
    const int months = monthsOption(a);
    const LoadedNotebook nb = load(a.positional.first(), NotebookUse::Read);
    warn(nb.warnings, nb.moreWarnings);
    checkShop(nb, a.value(u"--shop"_s));
    const QList<StaleProduct> stale = staleProducts(nb, months, a.value(u"--shop"_s));
    // This is the table form of writeOutput, which takes a format and rows, not the one that
    // writes bytes to a path.
    writeOutput(format, staleRows(nb, stale), env_.terminalColumns,
                [&](QByteArrayView piece) { out(piece); });
    return readStatus(nb);
}

int Runner::reportCommand(const QStringList& args) {
    const Arguments a = parseArguments(u"report"_s, args, {u"-o"_s}, {u"--open"_s}, 1);
    std::optional<QString> output = a.value(u"-o"_s);
    const bool open = a.flags.contains(u"--open"_s);
    const QString input = a.positional.first();
    if (output)
        checkPlainOutput(*output, input);

    // --open needs a file to open, so -o - is refused together with --open.
    if (open && output && isStandardStream(*output))
        usageError(localized(u"--open には -o でファイルを指定するか、-o を付けません"_s,
                             u"--open takes a file with -o, or no -o"_s));
    const LoadedNotebook nb = load(input, NotebookUse::Read);
    warn(nb.warnings, nb.moreWarnings);
    // The report is given the input's file name without its folder.
    const QByteArray html = reportHtml(nb, QFileInfo(inputName(input)).fileName(), env_.today);
    if (!open) {
        // Without --open, the page goes to the -o file or to standard output.
        writePlain(output, html);
        return readStatus(nb);
    }
    if (output) {
        writeOutput(*output, html);
    } else {
        // With no -o, the page is written to a temporary file in the private folder. Auto-removal
        // is off so that the page outlasts the run for the browser, and a later run's reportFolder
        // removes it after an hour.
        const QString folder = reportFolder(env_.temporaryFolder);
        QTemporaryFile file(QDir(folder).filePath(u"pricotta-report-XXXXXX.html"_s));
        file.setAutoRemove(false);
        // folder.isEmpty() is tested first, so nothing is opened in the current folder when no
        // private folder could be made.
        if (folder.isEmpty() || !file.open() || file.write(html) != html.size() || !file.flush())
            throw CliFailure(exitcode::Refused,
                             localized(u"レポートを一時フォルダー %1 に書けません（%2）"_s,
                                       u"cannot write the report to the temporary folder %1 (%2)"_s)
                                 .arg(env_.temporaryFolder, folder.isEmpty()
                                                                ? localized(u"専用のフォルダーを作れません"_s,
                                                                            u"cannot make a private folder"_s)
                                                                : file.errorString()));
        // output now names the temporary page, so the step below opens that page.
        output = file.fileName();
        file.close();
    }
    if (open) {
        // openInBrowser returns an empty text when it succeeds, and the reason otherwise.
        const QString failure = env_.openInBrowser(*output);
        if (!failure.isEmpty())
            throw CliFailure(exitcode::Refused,
                             localized(u"レポート %1 をブラウザーで開けませんでした: %2"_s,
                                       u"could not open the report %1 in the browser: %2"_s)
                                 .arg(*output, failure));
    }
    return exitcode::Ok;
}

int Runner::planCommand(const QStringList& args) {
    // plan reads a notebook and a shopping list, in that order.
    const Arguments a = parseArguments(
        u"plan"_s, args, {u"--shops"_s, u"--only"_s, u"--format"_s, u"--months"_s, u"-o"_s}, {}, 2);
    const QString format = a.value(u"--format"_s).value_or(u"text"_s);
    // The format defaults to text when --format is not given.
    if (!QStringList{u"text"_s, u"csv"_s, u"json"_s, u"html"_s}.contains(format))
        badOptionValue(u"--format"_s, u"text、csv、json、html のどれか"_s,
                       u"one of text, csv, json and html"_s, format);
    PlanOptions options;
    options.oldCutOff = oldPriceCutOff(env_.today, monthsOption(a));
    if (const std::optional<QString> text = a.value(u"--shops"_s)) {
        bool ok = false;
        const int shops = text->toInt(&ok);
        // The same rules as for --months: "+2", "0" and "1001" are refused.
        if (!ok || shops < 1 || shops > MaxPlanShops || text->startsWith(u'+'))
            badOptionValue(u"--shops"_s, u"1 から %1 までの整数"_s.arg(MaxPlanShops),
                           u"a whole number from 1 to %1"_s.arg(MaxPlanShops), *text);
        options.maxShops = shops;
    }
    if (const std::optional<QString> text = a.value(u"--only"_s)) {
        QStringList shops;
        // An ideographic comma also separates names, and blank parts are dropped: "A、B, ,C" gives
        // A, B and C.
        for (const QString& part : QString(*text).replace(u'、', u',').split(u','))
            if (!part.trimmed().isEmpty())
                shops << part.trimmed();
        if (shops.isEmpty())
            usageError(localized(u"--only には店名をコンマで区切って指定します"_s,
                                 u"--only takes shop names separated by commas"_s));
        options.onlyShops = shops;
    }
    const QString input = a.positional[0];
    const QString listPath = a.positional[1];
    const std::optional<QString> output = a.value(u"-o"_s);
    if (output) {
        checkPlainOutput(*output, input);
        // The output must also not be the shopping list.
        if (sameFile(*output, listPath))
            usageError(localized(u"出力先 %1 は買い物リストと同じファイルです"_s,
                                 u"the output %1 is the shopping list"_s)
                           .arg(*output));
    }
    // Only one of the two inputs may come from standard input.
    if (isStandardStream(input) && isStandardStream(listPath))
        usageError(localized(
            u"標準入力（-）から読めるのはノートか買い物リストのどちらか一つです"_s,
            u"only one of the notebook and the shopping list can be read from standard input (-)"_s));

    // A code page 932 notebook (no byte-order mark) matches the list's look-alikes as its own.
    bool cp932 = true;
    const LoadedNotebook nb = [&] {
        if (const std::optional<QByteArray> bytes = readStreamInput(input, MaxNotebookBytes, env_)) {
            // A streamed notebook counts as code page 932 unless its bytes start with a byte-order
            // mark.
            cp932 = !startsWithByteOrderMark(*bytes);
            return loadNotebookBytes(inputName(input), *bytes, env_.today, NotebookUse::Read);
        }
        // For a file, notebookFileIsCp932 decides.
        cp932 = notebookFileIsCp932(input);
        return loadNotebook(input, env_.today, NotebookUse::Read);
    }();
    warn(nb.warnings, nb.moreWarnings);
    const QString listName = inputName(listPath);
    const DecodedText listText = textfile::decode(readText(listPath));
    // The lines after a NUL would be left out of the plan without a word.
    if (listText.nulOffset >= 0)
        refuseData(
            listName, 0,
            nulByteRefusal(listText.nulOffset, localized(u"リストの品が欠けるので、"_s,
                                                         u"items of the list would be missing, so "_s)));
    const ShoppingList list =
        readShoppingList(listText.lines, nb, cp932 ? ListNames::Cp932Twins : ListNames::AsTyped);
    // Each list line with no matching product is reported together with the closest names. The
    // plan is still made, and the status becomes 1 at the end.
    for (const UnknownLine& u : list.unknown) {
        QString message =
            atLine(listName, u.line,
                   localized(u"「%1」はノートにない商品です"_s, u"\"%1\" is no product of the notebook"_s)
                       .arg(shortened(u.text)));
        if (!u.closest.isEmpty())
            message += u"\n  "_s + didYouMean(u.closest);
        printErr(message);
    }

    // A missing shop-order file is passed over without a word. An unreadable one only gives a
    // warning, and the plan keeps the order in which the prices name the shops.
    if (!env_.shopListFile.isEmpty() && QFileInfo(env_.shopListFile).isFile()) {
        try {
            options.shopList = textfile::readFile(env_.shopListFile, MaxShopListBytes).lines;
        } catch (const AppError& e) {
            warn({messageOf(e) + localized(u"（店の順は記録に現れた順にします）"_s,
                                           u" (the shops are taken in the order the prices name them)"_s)});
        }
    }
    if (options.onlyShops) {
        // Each --only shop that no price names gives a warning with close names, but the plan is
        // still made.
        const QStringList known = orderedShops(nb, {});
        for (const QString& shop : *options.onlyShops) {
            if (!known.contains(shop))
                warn({localized(u"--only の %1 はノートのどの価格の記録にもありません"_s,
                                u"%1 of --only is named by no price of the notebook"_s)
                          .arg(shortened(shop)) +
                      guessed(shop, known)});
        }
    }

    const ShoppingPlan plan = makePlan(nb, list, options);
    QByteArray bytes;
    if (format == u"csv"_s)
        bytes = planCsv(plan);
    else if (format == u"json"_s)
        bytes = planJson(plan);
    else if (format == u"html"_s)
        bytes = planHtml(plan, QFileInfo(inputName(input)).fileName());
    else
        bytes = planText(plan).toUtf8();
    writePlain(output, bytes);
    // Status 1 when any list line was unknown; otherwise the status of the notebook read.
    return list.unknown.isEmpty() ? readStatus(nb) : exitcode::Refused;
}

void Runner::checkShop(const LoadedNotebook& nb, const std::optional<QString>& shop) {
    if (!shop)
        return;
    QStringList shops;
    QSet<QStringView> seen;
    for (const qsizetype nameLine : nb.nameLines) {
        for (int slot = 1; slot <= PriceSlots; ++slot) {
            const QStringView o = nb.book.lineView(PriceBook::shopLine(nameLine, slot));
            // A slot whose shop and price are both empty holds no observation.
            if (o.isEmpty() && nb.book.lineView(PriceBook::priceLine(nameLine, slot)).isEmpty())
                continue; // no observation in the slot
            // The first match returns at once, so the shop list is gathered in full only when the
            // shop is missing.
            if (o == *shop)
                return;
            // Each shop name is kept once, in the order it first appears, as the candidates for
            // guessed.
            if (!o.isEmpty() && !seen.contains(o)) {
                seen.insert(o);
                shops << o.toString();
            }
        }
    }
    QString message = localized(u"%1 に店「%2」の記録はありません"_s, u"%1 has no price at the shop \"%2\""_s)
                          .arg(nb.path, shortened(*shop));
    const QString guess = guessed(*shop, shops);
    // The message ends with a suggestion when a name is close, otherwise with how many shops have
    // prices, and with neither when no shop is named.
    if (!guess.isEmpty())
        message += guess;
    else if (!shops.isEmpty())
        message +=
            localized(u"（記録のある店は %1 店）"_s, u" (%1)"_s)
                .arg(localized(countText(shops.size()),
                               countedEnglish(shops.size(), u"shop has prices"_s, u"shops have prices"_s)));
    // Status 1: the notebook lacks the shop, so the data refuses the request, not the usage.
    throw CliFailure(exitcode::Refused, message);
}

} // namespace

void printError(CliEnvironment& env, const QString& text) {
    // Each line of a message is passed through terminalSafe and ends with its own newline.
    for (const QString& line : text.split(u'\n'))
        env.err += terminalSafe(line).toUtf8() + '\n';
}

void printOutput(CliEnvironment& env, QByteArrayView bytes) {
    // Without a writeOut function, the output is gathered in env.out. When writeOut reports a
    // failure, the command ends with status 1.
    if (!env.writeOut) {
        env.out += bytes;
        return;
    }
    const QString failure = env.writeOut(bytes);
    if (!failure.isEmpty())
        throw CliFailure(exitcode::Refused, cannotWriteStandardOutput(failure));
}

int runCli(const QStringList& arguments, CliEnvironment& env) {
    // Each call builds a fresh Runner over the given environment.
    return Runner(env).run(arguments);
}
