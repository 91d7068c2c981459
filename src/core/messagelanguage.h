// The language the user asks for in messages, the same for the window program's command line and
// for pricotta-cli: the locale variables read in the order gettext reads them. The messages'
// locale is the first set of LC_ALL, LC_MESSAGES and LANG; when it is C or POSIX (or none is
// set) messages are in English whatever LANGUAGE says; otherwise LANGUAGE's first language
// decides, and without one the locale does. Japanese is a name starting with "ja".
#pragma once

bool messagesInJapanese();
