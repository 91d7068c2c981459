#include "cli/merge.h"

#include "cli/clierror.h"
#include "cli/textarena.h"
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

// The text with its code page 932 twins; a text without any is kept as it is, not copied.
void takeTwins(QString& text) {
    if (textfile::hasCp932Twin(text))
        text = textfile::withCp932Twins(text);
}

} // namespace

ProductView withCp932Twins(ProductView view) {
    takeTwins(view.name);
    takeTwins(view.standardPriceText);
    takeTwins(view.memo);
    for (Observation& o : view.observations) {
        takeTwins(o.shop);
        takeTwins(o.priceText);
        takeTwins(o.dateText);
    }
    return view;
}

namespace {

QStringList withTwins(QStringList lines) {
    for (QString& line : lines)
        takeTwins(line);
    return lines;
}

// The target's products by name: exactly (after the code page 932 twins) and ignoring case. Each
// product takes at most one incoming product, and a product appended by the merge takes none: two
// products of one notebook are never merged into one. The names are views into the notebook,
// which does not change until the merge is done; names ignoring case are found only once a name
// has no exact match.
class TargetNames {
  public:
    explicit TargetNames(const PriceBook& book)
        : taken_(book.productCount(), false), exactNext_(book.productCount(), -1) {
        keys_.reserve(book.productCount());
        for (qsizetype p = 0; p < book.productCount(); ++p) {
            const QStringView name = book.lineView(PriceBook::nameLine(p));
            keys_.append(textfile::hasCp932Twin(name) ? twins_.add(textfile::withCp932Twins(name)) : name);
        }
        // Each name's products in a chain from the first one on.
        for (qsizetype p = book.productCount() - 1; p >= 0; --p)
            chain(exact_, exactNext_, keys_[p], p);
    }

    // The product the name goes into: an exact match first, then one ignoring case; -1 for none.
    qsizetype take(const QString& name) {
        QString key = name;
        takeTwins(key);
        qsizetype p = firstFree(exact_.value(key, -1), exactNext_);
        if (p < 0) {
            findIgnoringCase();
            p = firstFree(folded_.value(key.toCaseFolded(), -1), foldedNext_);
        }
        if (p >= 0)
            taken_[p] = true;
        return p;
    }

  private:
    void findIgnoringCase() {
        if (!foldedNext_.isEmpty() || keys_.isEmpty())
            return;
        foldedNext_.fill(-1, keys_.size());
        for (qsizetype p = keys_.size() - 1; p >= 0; --p) {
            const QString folded = keys_[p].toString().toCaseFolded();
            const QStringView key = folded == keys_[p] ? keys_[p] : twins_.add(folded);
            chain(folded_, foldedNext_, key, p);
        }
    }

    // Puts product p first in the chain of `key`.
    static void chain(QHash<QStringView, qsizetype>& first, QList<qsizetype>& next, QStringView key,
                      qsizetype p) {
        next[p] = first.value(key, -1);
        first.insert(key, p);
    }

    qsizetype firstFree(qsizetype p, const QList<qsizetype>& next) const {
        for (; p >= 0; p = next[p]) {
            if (!taken_[p])
                return p;
        }
        return -1;
    }

    QList<bool> taken_;
    QList<QStringView> keys_; // each product's name with its twins
    TextArena twins_;         // the names that differ from the notebook's text
    QHash<QStringView, qsizetype> exact_;
    QList<qsizetype> exactNext_;
    QHash<QStringView, qsizetype> folded_;
    QList<qsizetype> foldedNext_;
};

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
    TextLines appended;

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
                appended.append(line);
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
    if (changed.isEmpty() && appended.count() == 0)
        return notes;

    // Built line by line into room for the notebook as it was, the records appended and a
    // character a line for what changed records add: growing the text would copy it whole.
    TextLines lines;
    lines.reserve(target.textLines().textSize() + target.count() + appended.textSize(),
                  target.count() + appended.count());
    lines.append(target.lineView(0));
    for (qsizetype p = 0; p < ownCount; ++p) {
        const qsizetype nameLine = PriceBook::nameLine(p);
        const auto found = changed.constFind(p);
        for (int k = 0; k < RecordLines; ++k)
            lines.append(found != changed.cend() ? QStringView((*found)[k]) : target.lineView(nameLine + k));
    }
    for (qsizetype i = PriceBook::nameLine(ownCount); i < target.count(); ++i)
        lines.append(target.lineView(i));
    for (qsizetype i = 0; i < appended.count(); ++i)
        lines.append(appended.line(i));
    appended = TextLines();
    target.assign(std::move(lines));
    return notes;
}
