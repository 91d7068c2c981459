// The floor of bench/companion: reads notebook files as the main window does (the bytes, decoding
// code page 932 or UTF-8, cutting into lines) and prints the lines read, so the reading stays.
//   pricotta_readfloor NOTEBOOK...
#include "notebook/notebookfile.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    qsizetype lines = 0;
    try {
        for (int i = 1; i < argc; ++i) {
            const NotebookRead read = readNotebookFile(QString::fromLocal8Bit(argv[i]));
            if (!read.book) {
                std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(read.refusal->text));
                return 1;
            }
            lines += read.book->count();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(lines));
    return 0;
}
