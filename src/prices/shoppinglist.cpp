#include "prices/shoppinglist.h"

#include "core/cp932.h"
#include "core/names.h"

#include <QFile>
#include <QHash>
#include <QMultiHash>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Longer texts are not compared for suggestions, as suggest.cpp caps them: a long line is no
// mistyped name, and the distance takes time with the product of the lengths.
constexpr qsizetype MaxCompared = 200;

// The products by name: an exact name first, then one that ignores letter case; each the first
// of that name in notebook order, as the window finds it. Hashes of the name (views into the
// notebook) and of the folded name, made when a name is first looked up ignoring case.
class NameIndex {
  public:
    explicit NameIndex(const LoadedNotebook& notebook) : notebook_(notebook) {
        exact_.reserve(notebook.productCount());
        for (qsizetype i = 0; i < notebook.productCount(); ++i) {
            const QStringView name = notebook.name(i);
            if (!exact_.contains(name))
                exact_.insert(name, i);
        }
    }

    qsizetype exact(QStringView name) const {
        const auto it = exact_.constFind(name);
        return it == exact_.cend() ? -1 : *it;
    }

    qsizetype ignoringCase(QStringView name) {
        if (folded_.isEmpty()) {
            folded_.reserve(notebook_.productCount());
            for (qsizetype i = 0; i < notebook_.productCount();
                 ++i) // several: the folding may differ from compare
                folded_.insert(notebook_.name(i).toString().toCaseFolded(), i);
        }
        qsizetype first = -1;
        const QString key = name.toString().toCaseFolded();
        const auto [begin, end] = folded_.equal_range(key);
        for (auto it = begin; it != end; ++it) {
            if (sameProductName(notebook_.name(*it), name) && (first < 0 || *it < first))
                first = *it;
        }
        return first;
    }

  private:
    const LoadedNotebook& notebook_;
    QHash<QStringView, qsizetype> exact_;
    QMultiHash<QString, qsizetype> folded_;
};

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return -1;
}

struct NameAndQuantity {
    QStringView name;
    int quantity = 1;
};

// "名前 ×3" and "名前 x3": the name and the quantity; nothing when the line ends in no quantity.
std::optional<NameAndQuantity> splitQuantity(QStringView line) {
    qsizetype i = line.size();
    int quantity = 0;
    int scale = 1;
    while (i > 0 && digitValue(line[i - 1]) >= 0 && line.size() - i < 4) {
        quantity += digitValue(line[i - 1]) * scale;
        scale *= 10;
        --i;
    }
    if (i == line.size() || i == 0 || (i > 0 && digitValue(line[i - 1]) >= 0))
        return std::nullopt;
    const QChar mark = line[i - 1];
    const bool letter = mark == u'x' || mark == u'X' || mark == u'ｘ' || mark == u'Ｘ';
    const bool sign = mark == u'×' || mark == u'*' || mark == u'＊';
    if (!letter && !sign)
        return std::nullopt;
    const QStringView before = line.first(i - 1);
    // A letter x counts only apart from the name: "Box2" stays a name.
    if (letter && (before.isEmpty() || !before.back().isSpace()))
        return std::nullopt;
    const QStringView name = before.trimmed();
    if (name.isEmpty() || quantity < 1 || quantity > MaxListQuantity)
        return std::nullopt;
    return NameAndQuantity{name, quantity};
}

// The edit distance of a text to many others: Myers' bit-parallel algorithm (Hyyrö's form for
// the whole texts) with the text as the pattern, up to 64 units; longer ones by the table.
class Distance {
  public:
    explicit Distance(const QString& pattern) : pattern_(pattern) {
        if (pattern.size() > 64 || pattern.isEmpty())
            return;
        for (qsizetype i = 0; i < pattern.size(); ++i)
            slot(pattern[i].unicode()).mask |= quint64(1) << i;
    }

    // The distance, or some number above `limit` once the distance must be above it.
    int operator()(const QString& text, int limit = std::numeric_limits<int>::max()) const {
        const qsizetype m = pattern_.size();
        if (m == 0)
            return int(text.size());
        if (m > 64)
            return table(text);
        const quint64 top = quint64(1) << (m - 1);
        quint64 pv = m == 64 ? ~quint64(0) : (top << 1) - 1;
        quint64 mv = 0;
        int score = int(m);
        int left = int(text.size());
        for (const QChar c : text) {
            // Each unit left lowers the distance by one at most.
            if (score - left > limit)
                return score - left;
            --left;
            const quint64 eq = mask(c.unicode());
            const quint64 xv = eq | mv;
            const quint64 xh = (((eq & pv) + pv) ^ pv) | eq;
            quint64 ph = mv | ~(xh | pv);
            quint64 mh = pv & xh;
            if (ph & top)
                ++score;
            else if (mh & top)
                --score;
            ph = (ph << 1) | 1;
            mh <<= 1;
            pv = mh | ~(xv | ph);
            mv = ph & xv;
        }
        return score;
    }

  private:
    struct Slot {
        char16_t unit = 0;
        bool used = false;
        quint64 mask = 0;
    };
    static constexpr size_t Slots = 128; // more than the 64 units of a pattern

    Slot& slot(char16_t unit) {
        size_t i = (unit * 2654435761u) % Slots;
        while (slots_[i].used && slots_[i].unit != unit)
            i = (i + 1) % Slots;
        slots_[i].used = true;
        slots_[i].unit = unit;
        return slots_[i];
    }
    quint64 mask(char16_t unit) const {
        size_t i = (unit * 2654435761u) % Slots;
        while (slots_[i].used) {
            if (slots_[i].unit == unit)
                return slots_[i].mask;
            i = (i + 1) % Slots;
        }
        return 0;
    }
    int table(const QString& b) const {
        const QString& a = pattern_;
        std::vector<int> row(size_t(b.size()) + 1);
        for (size_t j = 0; j < row.size(); ++j)
            row[j] = int(j);
        for (qsizetype i = 1; i <= a.size(); ++i) {
            int diagonal = row[0];
            row[0] = int(i);
            for (qsizetype j = 1; j <= b.size(); ++j) {
                const int above = row[size_t(j)];
                row[size_t(j)] =
                    std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        return row.back();
    }

    QString pattern_;
    std::array<Slot, Slots> slots_{};
};

// Which units a text holds, each as one of 64 bits: a text holds another only if its bits hold the
// other's.
quint64 unitBits(const QString& text) {
    quint64 bits = 0;
    for (const QChar c : text)
        bits |= quint64(1) << ((c.unicode() * 2654435761u) >> 26 & 63);
    return bits;
}

// The folded names of the products, made once for every line of a list.
class Suggester {
  public:
    explicit Suggester(const LoadedNotebook& notebook) : notebook_(notebook) {}

    QStringList closest(const QString& text, int count) {
        const QString wanted = text.toCaseFolded();
        if (wanted.isEmpty() || wanted.size() > MaxCompared)
            return {};
        if (const auto known = memo_.constFind(wanted); known != memo_.cend())
            return known->mid(0, count);
        if (folded_.isEmpty() && notebook_.productCount() > 0) {
            folded_.reserve(notebook_.productCount());
            for (qsizetype i = 0; i < notebook_.productCount(); ++i) {
                folded_ << notebook_.name(i).toString().toCaseFolded();
                bits_.push_back(unitBits(folded_.back()));
            }
        }
        const quint64 wantedBits = unitBits(wanted);
        struct Candidate {
            bool contains;
            int distance;
            qsizetype product;
        };
        const Distance distance(wanted);
        std::vector<Candidate> candidates;
        for (qsizetype i = 0; i < folded_.size(); ++i) {
            const QString& name = folded_[i];
            if (name.size() > MaxCompared)
                continue;
            const qsizetype limit = std::max(wanted.size(), name.size()) / 2;
            const quint64 bits = bits_[size_t(i)];
            const bool contains = name.size() >= wanted.size()
                                      ? (wantedBits & ~bits) == 0 && name.contains(wanted)
                                      : (bits & ~wantedBits) == 0 && wanted.contains(name);
            // The distance is at least the difference of the lengths.
            if (!contains && std::abs(wanted.size() - name.size()) > limit)
                continue;
            const int d = contains ? distance(name) : distance(name, int(limit));
            if (contains || d <= limit)
                candidates.push_back({contains, d, i});
        }
        std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
            if (a.contains != b.contains)
                return a.contains;
            if (a.distance != b.distance)
                return a.distance < b.distance;
            return productNameLess(notebook_.name(a.product).toString(),
                                   notebook_.name(b.product).toString());
        });
        QStringList closest;
        for (const Candidate& c : candidates) {
            const QString name = notebook_.name(c.product).toString();
            if (closest.size() == count)
                break;
            if (!std::any_of(closest.cbegin(), closest.cend(),
                             [&](const QString& n) { return sameProductName(n, name); }))
                closest << name;
        }
        memo_.insert(wanted, closest);
        return closest;
    }

  private:
    const LoadedNotebook& notebook_;
    QStringList folded_;
    std::vector<quint64> bits_;        // unitBits of each folded name
    QHash<QString, QStringList> memo_; // lines of the same name are common in a long list
};

} // namespace

bool startsWithByteOrderMark(QByteArrayView head) {
    return head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
}

bool notebookFileIsCp932(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return !startsWithByteOrderMark(file.read(3));
}

ShoppingList readShoppingList(const QStringList& lines, const LoadedNotebook& notebook, ListNames names) {
    NameIndex index(notebook);
    Suggester suggester(notebook);
    QHash<qsizetype, qsizetype> entryOf; // product → its entry
    ShoppingList list;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString text = lines[n].trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        // The forms the line is looked up by, in turn: as written (a name may begin or end with a
        // space in the notebook), without the spaces around it, without the quantity.
        const QString line = names == ListNames::Cp932Twins ? textfile::withCp932Twins(lines[n]) : lines[n];
        const QString trimmed = line.trimmed();
        const std::optional<NameAndQuantity> split = splitQuantity(trimmed);
        QList<NameAndQuantity> forms{{line, 1}, {trimmed, 1}};
        if (split)
            forms << *split;
        qsizetype product = -1;
        NameAndQuantity wanted{trimmed, 1};
        // An exact name before one that ignores letter case: of Ｔシャツ and ｔシャツ the one typed.
        for (const bool exact : {true, false}) {
            for (const NameAndQuantity& form : forms) {
                product = exact ? index.exact(form.name) : index.ignoringCase(form.name);
                if (product >= 0) {
                    wanted = form;
                    break;
                }
            }
            if (product >= 0)
                break;
        }
        if (product < 0) {
            const QString name = (split ? split->name : QStringView(trimmed)).toString();
            list.unknown.append({n + 1, text, suggester.closest(name, 3)});
            continue;
        }
        if (const auto same = entryOf.constFind(product); same != entryOf.cend()) {
            int& quantity = list.entries[*same].quantity;
            quantity = std::min(quantity + wanted.quantity, MaxListQuantity);
        } else {
            entryOf.insert(product, list.entries.size());
            list.entries.append({product, wanted.quantity});
        }
    }
    return list;
}

QStringList closestNames(const QString& text, const LoadedNotebook& notebook, int count) {
    return Suggester(notebook).closest(text, count);
}

QStringList shoppingListLines(const QList<ListEntry>& entries, const LoadedNotebook& notebook) {
    QStringList lines;
    for (const ListEntry& e : entries) {
        const QString name = notebook.name(e.product).toString();
        lines << (e.quantity > 1 ? u"%1 ×%2"_s.arg(name, QString::number(e.quantity)) : name);
    }
    return lines;
}
