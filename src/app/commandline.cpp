/*
 * Turns the arguments left after Qt's own into a CommandLineAnswer. answerCommandLine sorts each
 * argument into an option or a file name, refusing empty and unknown ones at once, then checks the
 * counts before choosing among version, help and opening the window. ending and refusal build the
 * answers that end the program instead. withoutQtOptions strips Qt's options and their values, so
 * the result is known before any display is needed.
 */
#include "app/commandline.h"

#include "core/language.h"
#include "core/programinfo.h"

using namespace Qt::StringLiterals;

namespace {

QString usage() {
    return localized(u"使い方: pricotta [ファイル]\n        pricotta --help | --version\n"_s,
                     u"Usage: pricotta [FILE]\n       pricotta --help | --version\n"_s);
}

QString help() {
    return usage() +
           localized(u"買い物で見かけた値段を書き留める価格メモ帳です。"
                     u"ウィンドウを開き、ファイルを指定するとそのメモ帳を開きます。\n"
                     u"  ファイル   開くメモ帳 (*.txt)\n"
                     u"  --help     この説明を表示して終了します\n"
                     u"  --version  バージョンを表示して終了します\n"
                     u"Qt の標準のオプション (-style、-platform など) も使えます。\n"_s,
                     u"A notebook of shopping prices. Opens its window, with the notebook FILE if given.\n"
                     u"  FILE       the notebook to open (*.txt)\n"
                     u"  --help     show this text and exit\n"
                     u"  --version  show the version and exit\n"
                     u"Qt's standard options (-style, -platform, ...) are accepted too.\n"_s);
}

// Ends the program with `text` on standard output, or on standard error with a non-zero `exitCode`.
CommandLineAnswer ending(int exitCode, const QString& text) {
    CommandLineAnswer answer;
    answer.openWindow = false;
    answer.exitCode = exitCode;
    answer.text = text;
    // The text goes to standard error only for a non-zero code, so help and version print on
    // standard output while every refusal, which uses 2, goes to standard error.
    answer.toStandardError = exitCode != 0;
    return answer;
}

CommandLineAnswer refusal(const QString& complaint) {
    // For example "-x" gives "pricotta: unknown argument: -x", a line break and then the usage
    // text.
    return ending(2, u"pricotta: "_s + complaint + u'\n' + usage());
}

} // namespace

CommandLineAnswer answerCommandLine(const QStringList& arguments) {
    const QString unknown = localized(u"使えない引数です: "_s, u"unknown argument: "_s);
    QStringList options;
    QStringList files;
    bool onlyFiles = false;
    for (const QString& argument : arguments) {
        // An empty argument does not start with '-', so without this check it would count as a
        // file name.
        if (argument.isEmpty())
            return refusal(unknown);
        // A lone "-" is neither "--" nor a known option, so it falls to the refusal below unless
        // it comes after "--".
        if (onlyFiles || !argument.startsWith(u'-')) {
            files << argument;
        } else if (argument == u"--") {
            onlyFiles = true;
        } else if (argument == u"--version" || argument == u"--help") {
            options << argument;
        } else {
            return refusal(unknown + argument);
        }
    }
    // All file names together count as one here, so "--help a.txt" and "--help --help" both give 2
    // and are refused, while "a b" passes to the next check.
    if (options.size() + (files.isEmpty() ? 0 : 1) > 1)
        return refusal(localized(u"引数が多すぎます"_s, u"too many arguments"_s));
    if (files.size() > 1)
        return refusal(localized(u"開けるファイルは一つだけです"_s, u"only one file can be opened"_s));
    if (options == QStringList{u"--version"_s}) {
        const QString name = localized(u"Pricotta 価格メモ帳 バージョン "_s, u"Pricotta "_s);
        return ending(0, name + programVersion() + u'\n');
    }
    if (options == QStringList{u"--help"_s})
        return ending(0, help());
    CommandLineAnswer answer;
    if (!files.isEmpty())
        answer.fileToOpen = files.front();
    return answer;
}

QStringList withoutQtOptions(const QStringList& arguments) {
    // Those of QGuiApplication, QApplication and the X11 platform that take a value in the next
    // argument, and those that stand alone; Qt reads "--name" as "-name" too.
    static const QStringList withValue{
        u"platform"_s,    u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s, u"qwindowgeometry"_s,
        u"qwindowicon"_s, u"qwindowtitle"_s,       u"session"_s,       u"style"_s,  u"stylesheet"_s,
        u"display"_s,     u"geometry"_s,           u"title"_s,         u"icon"_s,   u"name"_s,
        u"visual"_s};
    static const QStringList alone{u"reverse"_s, u"widgetcount"_s, u"testability"_s, u"nograb"_s,
                                   u"dograb"_s};
    static const QStringList withEquals{u"style"_s, u"stylesheet"_s, u"qmljsdebugger"_s};
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            // The "--" itself is kept with everything after it, so answerCommandLine still reads
            // the later arguments as file names.
            left << arguments.mid(i);
            break;
        }
        // "--style" and "-style" both give "style".
        const QString name = argument.startsWith(u"--"_s) ? argument.mid(2) : argument.mid(1);
        const bool qtsOwn =
            argument.startsWith(u'-') &&
            (alone.contains(name) || (name.contains(u'=') && withEquals.contains(name.section(u'=', 0, 0))));
        // On the last argument the skipped value does not exist, and the loop simply ends.
        if (argument.startsWith(u'-') && withValue.contains(name))
            ++i; // its value, if there is one
        else if (!qtsOwn)
            left << argument;
    }
    return left;
}
