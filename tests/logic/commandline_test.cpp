// The command line: --version and --help answer and end, one file name opens that notebook, no
// argument opens the window alone, anything else is refused with exit 2; the read-me and the manual
// name the same version.
#include "app/commandline.h"
#include "core/language.h"
#include "core/programinfo.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The message language is global, so each case sets it before asking; every case here ends the
// program without opening the window, and exactly the cases with a nonzero exit code send their
// text to standard error.
TEST(CommandLine, AnswersVersionAndHelpAndRefusesTheRest) {
    const struct {
        QStringList arguments;
        bool japanese;
        int exitCode;
        // Only the beginning of the text is compared, so for example the usage lines that follow
        // an error need not be spelled out in full.
        QString start; // how the text begins
    } cases[] = {
        {{u"--version"_s}, false, 0, u"Pricotta "_s + programVersion() + u'\n'},
        {{u"--version"_s}, true, 0, u"Pricotta 価格メモ帳 バージョン "_s + programVersion() + u'\n'},
        {{u"--help"_s}, false, 0, u"Usage: pricotta [FILE]\n       pricotta --help | --version\n"_s},
        {{u"--help"_s}, true, 0, u"使い方: pricotta [ファイル]\n"_s},
        {{u"-v"_s}, false, 2, u"pricotta: unknown argument: -v\nUsage: pricotta"_s},
        {{u"a.txt"_s, u"-style"_s, u"fusion"_s}, false, 2, u"pricotta: unknown argument: -style\n"_s},
        {{u"--help"_s, u"-x"_s}, false, 2, u"pricotta: unknown argument: -x\n"_s},
        {{u"--version"_s, u"--help"_s}, false, 2, u"pricotta: too many arguments\n"_s},
        {{u"--help"_s, u"book.txt"_s}, false, 2, u"pricotta: too many arguments\n"_s},
        {{u"a.txt"_s, u"b.txt"_s}, false, 2, u"pricotta: only one file can be opened\n"_s},
        {{u"a.txt"_s, u"--"_s, u"-b.txt"_s}, true, 2, u"pricotta: 開けるファイルは一つだけです\n使い方"_s},
        {{u""_s}, false, 2, u"pricotta: unknown argument: \n"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString() + (c.japanese ? " (ja)" : ""));
        setMessageLanguage(c.japanese ? Language::Japanese : Language::English);
        const CommandLineAnswer answer = answerCommandLine(c.arguments);
        EXPECT_FALSE(answer.openWindow);
        EXPECT_EQ(answer.exitCode, c.exitCode);
        EXPECT_EQ(answer.toStandardError, c.exitCode != 0);
        EXPECT_TRUE(answer.text.startsWith(c.start)) << answer.text.toStdString();
        EXPECT_TRUE(answer.text.endsWith(u'\n'));
    }
    // The loop holds only EXPECT checks, so this line is always reached, and later tests in the
    // same process again get Japanese messages.
    setMessageLanguage(Language::Japanese);
}

// No argument gives an empty file name with the window still opened, and after "--" even "--help"
// or a name starting with a dash is taken as the file.
TEST(CommandLine, OneFileNameOpensThatNotebookInTheWindow) {
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{}, QString()},
        {{u"家計.txt"_s}, u"家計.txt"_s},
        {{u"/home/u/メモ帳 2024.txt"_s}, u"/home/u/メモ帳 2024.txt"_s},
        {{u"--"_s, u"-家計.txt"_s}, u"-家計.txt"_s},
        {{u"--"_s, u"--help"_s}, u"--help"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLineAnswer answer = answerCommandLine(c.arguments);
        EXPECT_TRUE(answer.openWindow);
        EXPECT_EQ(answer.fileToOpen, c.file);
        // Nothing is printed when the window opens, so the text stays empty.
        EXPECT_TRUE(answer.text.isEmpty());
    }
}

// What is judged before the application exists: Qt's options and their values are set aside,
// everything else is kept for the program to judge, and after "--" nothing is taken.
TEST(CommandLine, SetsQtsOwnOptionsAside) {
    // A Qt option that takes a value also removes the next argument, as "-qwindowtitle -x" removes
    // "-x", and "--style" counts the same as "-style". A trailing "-style" with no value is still
    // removed. "-reverse=1" is kept, as are "-platformx" and "platform", because only exact option
    // names, or a value-taking name with "=", are matched.
    const struct {
        QStringList arguments;
        QStringList left;
    } cases[] = {
        {{u"-platform"_s, u"offscreen"_s, u"a.txt"_s}, {u"a.txt"_s}},
        {{u"--style"_s, u"fusion"_s, u"-style=fusion"_s, u"-reverse"_s, u"--version"_s}, {u"--version"_s}},
        {{u"-display"_s, u":0"_s, u"-qwindowtitle"_s, u"-x"_s, u"--bogus"_s}, {u"--bogus"_s}},
        {{u"-stylesheet=a.qss"_s, u"-qmljsdebugger=port:1"_s, u"-widgetcount"_s}, {}},
        {{u"-reverse=1"_s, u"-style"_s}, {u"-reverse=1"_s}},
        {{u"a.txt"_s, u"--"_s, u"-platform"_s, u"x"_s}, {u"a.txt"_s, u"--"_s, u"-platform"_s, u"x"_s}},
        {{u"-"_s, u"--"_s, u""_s, u"-help"_s}, {u"-"_s, u"--"_s, u""_s, u"-help"_s}},
        {{u"platform"_s, u"-platformx"_s}, {u"platform"_s, u"-platformx"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The arguments that are not Qt's keep their order.
        EXPECT_EQ(withoutQtOptions(c.arguments), c.left);
    }
}

// The files are read as UTF-8 from the source tree's resources folder, and each must hold both the
// full-width version and the package file name built from the plain version.
TEST(ProgramVersion, TheReadMeAndTheManualNameTheBuildsVersion) {
    for (const QString& name : {u"お読み下さい.txt"_s, u"zorvan_00.html"_s}) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QStringLiteral(PRICOTTA_SOURCE_DIR) + u"/resources/"_s + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(programVersionFullWidth()));
        EXPECT_TRUE(text.contains(u"pricotta_"_s + programVersion() + u"_amd64.deb"_s));
    }
}

} // namespace
