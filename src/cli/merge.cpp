#include "cli/merge.h"

#include "cli/clierror.h"
#include "core/cp932.h"
#include "core/dates.h"
#include "core/language.h"
#include "prices/observations.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

bool sameAmountText(const QString& a, const QString& b) {
    const std::optional<Amount> x = readAmountText(a);
    const std::optional<Amount> y = readAmountText(b);
    if (x && y)
        return *x == *y;
    return a == b;
}

void writeSlots(QStringList& record, const QList<Observation>& observations, const QDate& today) {
    for (int j = 1; j <= PriceSlots; ++j) {
        const bool filled = j <= observations.size();
        record[RecordOffset::shop(j)] = filled ? observations[j - 1].shop : QString();
        record[RecordOffset::price(j)] = filled ? observations[j - 1].priceText : QString();
        record[RecordOffset::date(j)] = filled ? observations[j - 1].dateText : formatStoredDate(today);
    }
}

bool bringsNewObservation(const QList<Observation>& own, const QList<Observation>& incoming) {
    for (const Observation& o : incoming) {
        bool known = false;
        for (const Observation& k : own)
            known = known || sameObservation(o, k);
        if (!known)
            return true;
    }
    return false;
}

// Whether the notebook is written in code page 932 as it stands.
bool isCp932(const PriceBook& book) {
    bool ok = false;
    textfile::encodeCp932(book.textLines().joined(), &ok);
    return ok;
}

} // namespace

ProductView withCp932Twins(ProductView view) {
    view.name = textfile::withCp932Twins(view.name);
    view.standardPriceText = textfile::withCp932Twins(view.standardPriceText);
    view.memo = textfile::withCp932Twins(view.memo);
    for (Observation& o : view.observations) {
        o.shop = textfile::withCp932Twins(o.shop);
        o.priceText = textfile::withCp932Twins(o.priceText);
        o.dateText = textfile::withCp932Twins(o.dateText);
    }
    return view;
}

namespace {

QStringList withTwins(QStringList lines) {
    for (QString& line : lines)
        line = textfile::withCp932Twins(line);
    return lines;
}

// The target's products by name: exactly (after the code page 932 twins) and ignoring case. Each
// product takes at most one incoming product, and a product appended by the merge takes none: two
// products of one notebook are never merged into one.
class TargetNames {
  public:
    explicit TargetNames(const PriceBook& book) : taken_(book.productCount(), false) {
        for (qsizetype p = 0; p < book.productCount(); ++p) {
            const QString name = textfile::withCp932Twins(book.lineView(PriceBook::nameLine(p)));
            exact_[name] << p;
            folded_[name.toCaseFolded()] << p;
        }
    }

    // The product the name goes into: an exact match first, then one ignoring case; -1 for none.
    qsizetype take(const QString& name) {
        const QString key = textfile::withCp932Twins(name);
        qsizetype p = firstFree(exact_.value(key));
        if (p < 0)
            p = firstFree(folded_.value(key.toCaseFolded()));
        if (p >= 0)
            taken_[p] = true;
        return p;
    }

  private:
    qsizetype firstFree(const QList<qsizetype>& products) const {
        for (const qsizetype p : products) {
            if (!taken_[p])
                return p;
        }
        return -1;
    }

    QHash<QString, QList<qsizetype>> exact_;
    QHash<QString, QList<qsizetype>> folded_;
    QList<bool> taken_;
};

// The lines one after another with a line break after each (no line of a notebook holds one), to
// be cut into lines again once.
void addLine(QString& text, QStringView line) {
    text += line;
    text += u'\n';
}

} // namespace

QStringList mergeProducts(PriceBook& target, qsizetype count,
                          const std::function<IncomingProduct(qsizetype)>& incoming, const MergeSides& sides,
                          const QDate& today) {
    const bool cp932 = isCp932(target);
    const qsizetype ownCount = target.productCount();
    TargetNames names(target);
    // The records that change, by product, and the lines of the ones appended: the notebook is
    // rebuilt once at the end, since changing a line in place moves every line after it.
    QHash<qsizetype, QStringList> changed;
    QString appended;

    QStringList notes;
    for (qsizetype i = 0; i < count; ++i) {
        IncomingProduct in = incoming(i);
        if (cp932)
            in = IncomingProduct{withCp932Twins(std::move(in.view)), withTwins(std::move(in.record))};
        const qsizetype product = names.take(in.view.name);
        if (product < 0) {
            if (in.record.isEmpty()) {
                in.view.observations = newestFive(in.view.observations);
                in.record = recordLines(in.view, today);
            }
            for (const QString& line : std::as_const(in.record))
                addLine(appended, line);
            continue;
        }
        const qsizetype nameLine = PriceBook::nameLine(product);
        const ProductView own = viewProduct(target, nameLine, today);
        const QString& name = own.name;
        QStringList record;
        const auto edit = [&]() -> QStringList& {
            if (record.isEmpty())
                record = target.record(nameLine);
            return record;
        };
        if (own.standardPriceText.isEmpty()) {
            if (!in.view.standardPriceText.isEmpty())
                edit()[RecordOffset::StandardPrice] = in.view.standardPriceText;
        } else if (!in.view.standardPriceText.isEmpty() &&
                   !sameAmountText(own.standardPriceText, in.view.standardPriceText)) {
            notes << localized(
                         u"「%1」の標準価格が違います: %2 は %3、%4 は %5。%2 の値を残しました"_s,
                         u"the standard prices of \"%1\" differ: %3 in %2, %5 in %4; the one of %2 is kept"_s)
                         .arg(name, sides.target, own.standardPriceText, sides.incoming,
                              in.view.standardPriceText);
        }
        if (own.memo.isEmpty()) {
            if (!in.view.memo.isEmpty())
                edit()[RecordOffset::Memo] = in.view.memo;
        } else if (!in.view.memo.isEmpty() && own.memo != in.view.memo) {
            notes << localized(
                         u"「%1」のメモが違います: %2 は「%3」、%4 は「%5」。%2 の値を残しました"_s,
                         u"the memos of \"%1\" differ: \"%3\" in %2, \"%5\" in %4; the one of %2 is kept"_s)
                         .arg(name, sides.target, shortened(own.memo), sides.incoming,
                              shortened(in.view.memo));
        }
        if (bringsNewObservation(own.observations, in.view.observations))
            writeSlots(edit(), newestFive(own.observations + in.view.observations), today);
        if (!record.isEmpty())
            changed.insert(product, std::move(record));
    }
    if (changed.isEmpty() && appended.isEmpty())
        return notes;

    QString text;
    text.reserve(target.textLines().textSize() + target.count() + appended.size());
    addLine(text, target.lineView(0));
    for (qsizetype p = 0; p < ownCount; ++p) {
        const qsizetype nameLine = PriceBook::nameLine(p);
        const auto found = changed.constFind(p);
        for (int k = 0; k < RecordLines; ++k)
            addLine(text, found != changed.cend() ? QStringView((*found)[k]) : target.lineView(nameLine + k));
    }
    for (qsizetype i = PriceBook::nameLine(ownCount); i < target.count(); ++i)
        addLine(text, target.lineView(i));
    text += appended;
    appended = QString();
    target.assign(TextLines::fromText(std::move(text)));
    return notes;
}
