// Writes the measurements' data files for the scripts in bench/.
//   pricotta_benchdata notebook PRODUCTS PATH [SHOPS]  a notebook of PRODUCTS products, its prices at
//                                                      SHOPS shops (40 when not given)
//   pricotta_benchdata gained PRODUCTS PATH            that notebook where every tenth product
//                                                      gained a newer price
//   pricotta_benchdata list PRODUCTS ITEMS PATH        a shopping list of ITEMS of its products
//   pricotta_benchdata prices PRODUCTS ROWS PATH       a CSV of ROWS new prices of its products
//   pricotta_benchdata program FOLDER NEWEST           500 shops and a settings file with a full history
#include "benchdata.h"

#include "core/textfile.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    try {
        if (command == u"notebook" && (args.size() == 3 || args.size() == 4)) {
            const int shops = args.size() == 4 ? args[3].toInt() : 40;
            benchdata::writeBytes(args[2], benchdata::notebookBytes(args[1].toInt(), shops));
            return 0;
        }
        if (command == u"gained" && args.size() == 3) {
            const QStringList lines = benchdata::notebookLines(args[1].toInt());
            benchdata::writeBytes(args[2], benchdata::notebookBytes(benchdata::withNewerPrices(lines, 10)));
            return 0;
        }
        if (command == u"list" && args.size() == 4) {
            const QStringList lines = benchdata::notebookLines(args[1].toInt());
            textfile::writeFile(args[3], benchdata::productSample(lines, args[2].toInt()));
            return 0;
        }
        if (command == u"prices" && args.size() == 4) {
            const QStringList lines = benchdata::notebookLines(args[1].toInt());
            textfile::writeFile(args[3], benchdata::newPricesCsv(lines, args[2].toInt()));
            return 0;
        }
        if (command == u"program" && args.size() == 3) {
            benchdata::writeProgramFiles(args[1], args[2]);
            return 0;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    QTextStream(stderr)
        << "usage: pricotta_benchdata notebook PRODUCTS PATH [SHOPS] | gained PRODUCTS PATH\n"
           "       | list PRODUCTS ITEMS PATH | prices PRODUCTS ROWS PATH | program FOLDER NEWEST\n";
    return 2;
}
