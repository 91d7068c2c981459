// What the companion writes through links: a chain of links leads to the file at its end, and the
// links stay; another user's link in a shared sticky folder (such as /tmp) is refused, so that a
// planted link cannot point a report at one of the user's own files.
#include "clitest.h"
#include "support/notebooklines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString writeNotebook(TestDir& dir) {
    return dir.write(
        u"家計.txt"_s,
        cp932Lines(notebook({record(u"牛乳"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2016/05/01"_s}})})));
}

TEST(LinkWrite, AReportGoesThroughAChainOfLinksToTheFileAtItsEnd) {
    TestDir dir;
    const QString book = writeNotebook(dir);
    const QString file = dir.write(u"report.html"_s, "old");
    ASSERT_TRUE(QFile::link(u"report.html"_s, dir.file(u"second.html"_s)));
    ASSERT_TRUE(QFile::link(dir.file(u"second.html"_s), dir.file(u"first.html"_s)));
    const ProgramRun run = runProgram({u"report"_s, book, u"-o"_s, dir.file(u"first.html"_s)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file(u"first.html"_s)).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.file(u"second.html"_s)).isSymLink());
    EXPECT_TRUE(dir.read(u"report.html"_s).contains("牛乳"));
}

TEST(LinkWrite, AnotherUsersLinkInASharedStickyFolderIsRefused) {
    TestDir dir;
    const QString book = writeNotebook(dir);
    const QByteArray mine = "export PATH=$HOME/bin:$PATH\n";
    const QString victim = dir.write(u"bashrc"_s, mine);
    const QString shared = dir.file(u"shared"_s);
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString planted = shared + u"/report.html"_s;
    ASSERT_TRUE(QFile::link(victim, planted));
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    if (::lchown(QFile::encodeName(planted).constData(), other, other) != 0)
        GTEST_SKIP() << "giving the link to another user needs root";

    const ProgramRun run = runProgram({u"report"_s, book, u"-o"_s, planted});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(u"ほかのユーザーが共有フォルダーに置いたリンクです。"_s))
        << run.err.toStdString();
    EXPECT_EQ(dir.read(u"bashrc"_s), mine);
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
}

} // namespace
