// The program's command line, once Qt has taken its own options (-style, -platform, …): --version
// and --help answer with one short text and end the program, one file name opens that notebook
// in the window, no argument opens the window alone, and anything else is refused with the usage.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLineAnswer {
    bool openWindow = true;
    int exitCode = 0;
    QString text; // printed instead of opening the window, ending in a line break
    bool toStandardError = false;
    QString fileToOpen; // the notebook to open, as named; empty for none
};

// `arguments` without the program's name; the texts are in the message language (core/language.h).
// After "--" every argument is a file name, also one that begins with "-".
CommandLineAnswer answerCommandLine(const QStringList& arguments);

// `arguments` less the options Qt's application takes for itself (-platform offscreen, -style=fusion,
// --reverse, ...) with their values, up to a "--": what the program will be left with, known before
// anything needs a display.
QStringList withoutQtOptions(const QStringList& arguments);
