// The companions' reading of a notebook, the part of every command before it does its work: the
// prices layer's loadNotebook on the window's reader. bench/companion sets it against the floor
// (bench/readfloor.cpp). Prints the products read, so the reading stays.
//   pricotta_companionread NOTEBOOK
#include "prices/notebookinput.h"

#include "core/apperror.h"

#include <QDate>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    try {
        const LoadedNotebook nb =
            loadNotebook(QString::fromLocal8Bit(argv[1]), QDate::currentDate(), NotebookUse::Read);
        std::printf("%lld\n", static_cast<long long>(nb.book.productCount()));
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
