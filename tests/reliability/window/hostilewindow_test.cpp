// Hostile files through the real main window, offscreen: with a special file or a huge list where
// the settings file, the shop list or the notebook should be, the window starts, tells the user
// what it cannot read, and closes.
#include "core/dispatch.h"
#include "support/qtprinters.h"
#include "support/testfiles.h"
#include "ui/mainwindow.h"
#include "ui/qtcontrols.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// tools/trials sets this for the full sizes, which take too long for every test run.
const int ListSize = qEnvironmentVariableIsSet("PRICOTTA_TRIALS") ? 100'000 : 20'000;

// Answers every message box with its default button as soon as it is up, and keeps its text.
class MessageBoxAnswerer {
  public:
    // Polls every 10 ms rather than waiting on a signal: a message box runs its own modal event
    // loop, and the timer still fires inside that loop, so boxes raised during construction or a
    // load get answered without blocking the test.
    MessageBoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Skips a box that is not shown yet; the next tick looks again, so each box's text is
            // taken only once it is up.
            if (!box || !box->isVisible())
                return;
            // Texts are kept in the order the boxes appeared, which is the order the tests compare
            // against.
            texts << box->text();
            // The default button when there is one; otherwise the box is rejected, as Esc would
            // do.
            if (QPushButton* answer = box->defaultButton())
                answer->click();
            else
                box->reject();
        });
        timer_.start(10);
    }
    QStringList texts;

  private:
    QTimer timer_;
};

void makeFifo(const QString& path) {
    // A named pipe is not a regular file, and opening one for reading waits for a writer, so the
    // window has to refuse it rather than read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a short write.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Builds prefix, number, suffix and CRLF for each line; for example ("K", "=1", 3) gives
// "K0=1\r\nK1=1\r\nK2=1\r\n".
QByteArray numberedLines(const QByteArray& prefix, const QByteArray& suffix, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += prefix + QByteArray::number(i) + suffix + "\r\n";
    return bytes;
}

TEST(HostileWindow, SpecialFilesForSettingsAndShopListAreReportedAndTheWindowCloses) {
    TestDir dir;
    const QString settings = dir.file(u"zorvan.ini"_s);
    const QString shops = dir.file(u"zorvan_店.txt"_s);
    makeFifo(settings);
    // A folder stands where the shop list's file should be.
    ASSERT_TRUE(QDir().mkdir(shops));
    // The answerer is made before the window, because the messages come while the window is built
    // and shown.
    MessageBoxAnswerer answerer;
    MainWindow window(dir.path());
    window.show();
    EXPECT_EQ(
        answerer.texts,
        (QStringList{u"ファイル %1 は開けません。 通常のファイルではありません。 "_s.arg(settings),
                     u"ファイル %1 は開けません。 フォルダーはファイルとして開けません。 "_s.arg(shops)}));
    answerer.texts.clear();
    // Closing succeeds, and since the messages were given at start-up, none is repeated.
    EXPECT_TRUE(window.close()); // told once, at start-up
    EXPECT_EQ(answerer.texts, QStringList());
}

TEST(HostileWindow, ASettingsFileTooLargeIsKeptAsideAndTheWindowCloses) {
    TestDir dir;
    const QString settings = dir.file(u"zorvan.ini"_s);
    // 150,000 lines of "K<n>=1\r\n": 750,000 bytes of fixed text plus 788,890 digits, with the
    // 8-byte header 1,538,898 bytes, over 1 << 20 = 1,048,576.
    const QByteArray huge = "[Form]\r\n" + numberedLines("K", "=1", 150'000);
    ASSERT_GT(huge.size(), 1 << 20);
    writeFile(settings, huge);
    MessageBoxAnswerer answerer;
    MainWindow window(dir.path());
    window.show();
    EXPECT_EQ(answerer.texts,
              QStringList{u"ファイル %1 は開けません。 ファイルが大きすぎます（1MBまで）。 \r\n\r\n"
                          u"このファイルは %1.bad に名前を変えて残し、新しい設定ファイルを作りました。"_s.arg(
                              settings)});
    answerer.texts.clear();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(answerer.texts, QStringList());
    // The set-aside copy keeps the original bytes unchanged.
    EXPECT_EQ(dir.read(u"zorvan.ini.bad"_s), huge);
    EXPECT_TRUE(QFile(settings).size() > 0); // the fresh file holds the window's place
}

TEST(HostileWindow, HugeListsLoadAndHostileNotebooksAreRefused) {
    TestDir dir;
    // Settings and shop list of ListSize lines each are within the limits, so they load with no
    // message.
    writeFile(dir.file(u"zorvan.ini"_s), "[Form]\r\n" + numberedLines("K", "=1", ListSize));
    writeFile(dir.file(u"zorvan_店.txt"_s), numberedLines("shop ", "", ListSize));
    const QString fifo = dir.file(u"fifo.txt"_s);
    makeFifo(fifo);
    const QString huge = dir.file(u"huge.txt"_s);
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("zorvandata\r\n"), 12);
        // Resizing pads the file with zero bytes up to 200 << 20 = 209,715,200 bytes, past the
        // notebook limit, while its first line stays the same as in a real notebook.
        ASSERT_TRUE(f.resize(200LL << 20));
    }
    MessageBoxAnswerer answerer;
    MainWindow window(dir.path());
    window.show();
    EXPECT_EQ(answerer.texts, QStringList());
    // Every shop line is loaded into the list.
    EXPECT_EQ(window.controls().items(u"CBO_MISE5"_s).size(), ListSize);

    for (const QString& path : {fifo, huge, dir.path()})
        dispatch(window.form().ui(), [&] { window.form().LoadPriceBook(path); });
    // One message per refused path, in the order tried; only the size message does not name the
    // file.
    EXPECT_EQ(answerer.texts,
              (QStringList{
                  u"ファイル %1 は開けません。 通常のファイルではありません。 "_s.arg(fifo),
                  u"ファイルが大きすぎます（64MBまで）"_s,
                  u"ファイル %1 は開けません。 フォルダーはファイルとして開けません。 "_s.arg(dir.path())}));
    // The title still shows the untitled notebook: no refused load replaced it.
    EXPECT_EQ(window.windowTitle(), u"Pricotta - 無題"_s);
    answerer.texts.clear();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(answerer.texts, QStringList());
}

TEST(HostileWindow, AbsurdNumbersInTheSettingsStillGiveAWindowThatCloses) {
    TestDir dir;
    // Zero and the int limits for the window's size and place.
    writeFile(dir.file(u"zorvan.ini"_s), "[Form]\r\nWIDTH=0\r\nHEIGHT=-2147483648\r\nTOP=2147483647\r\n"
                                         "LEFT=-2147483648\r\n");
    MessageBoxAnswerer answerer;
    MainWindow window(dir.path());
    window.show();
    // Even with a width of 0 and a height of INT_MIN the window gets a positive size.
    EXPECT_GT(window.width(), 0);
    EXPECT_GT(window.height(), 0);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(answerer.texts, QStringList());
}

} // namespace
