/*
 * Reads the export's JSON by recursive descent over a QStringView, moving one position, at_,
 * forward, and hands a product's rows to the caller as soon as that product's object is read.
 * rows() takes the top object and its "products" member. products() reads each product through
 * object(), which collects the product's fields and, one level down, its observations. It then
 * copies the product's fields into each observation row. Every other member goes through value(),
 * which checks its syntax, key uniqueness and depth but keeps nothing. The first fault gives
 * false; rows already handed over stay handed over.
 */
#include "cli/jsonrows.h"

#include <QList>
#include <QSet>
#include <QString>
#include <cctype>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Fields of a product or observation are read at depth 1 and each enclosing array or object adds
// 1, so a value past depth 64 fails.
constexpr int MaxDepth = 64;

// A JSON value as the document reads it: a string, a number (with the value a document gives it),
// or another kind, which every field reads as empty.
struct Value {
    // Other covers true, false, null, arrays and objects, whose content is never kept.
    enum Kind { String, Number, Other } kind = Other;
    QString text;
    double number = 0;
};

class Parser {
  public:
    // Only a view is held, so the text must outlive the parser.
    explicit Parser(QStringView text) : text_(text) {}

    // Succeeds only if "products" was present and nothing but whitespace follows the closing
    // brace, so an empty object {} fails.
    bool rows(const std::function<void(qsizetype, const ImportedRow&)>& row) {
        if (!take(u'{'))
            return false;
        bool seenProducts = false;
        QSet<QString> keys;
        if (!take(u'}')) {
            do {
                QString key;
                if (!string(key) || !take(u':') || !keysOnce(keys, key))
                    return false;
                if (key == u"products"_s) {
                    seenProducts = true;
                    if (!products(row))
                        return false;
                } else if (!skipValue(0)) {
                    return false;
                }
            } while (take(u','));
            if (!take(u'}'))
                return false;
        }
        space();
        return seenProducts && at_ == text_.size();
    }

  private:
    // index counts products, not rows: a product with three observations gives three calls, all
    // with the same index.
    bool products(const std::function<void(qsizetype, const ImportedRow&)>& row) {
        if (!take(u'['))
            return false;
        if (take(u']'))
            return true;
        qsizetype index = 0;
        do {
            ImportedRow product;
            QList<ImportedRow> observations;
            if (!object(product, false, &observations))
                return false;
            // A product without observations still gives one row, so its own fields are not lost.
            if (observations.isEmpty())
                row(index, product);
            for (const ImportedRow& o : std::as_const(observations)) {
                ImportedRow full = o;
                // An observation object fills only per-observation columns, so the product-level
                // ones come from the product here.
                for (const ExportColumn& c : exportColumns()) {
                    if (!c.perObservation)
                        full.*c.imported = product.*c.imported;
                }
                row(index, full);
            }
            ++index;
        } while (take(u','));
        return take(u']');
    }

    // An object of a product (with its observations) or of an observation: the fields of that
    // level into `fields`, other keys passed over.
    bool object(ImportedRow& fields, bool perObservation, QList<ImportedRow>* observations) {
        if (!take(u'{'))
            return false;
        if (take(u'}'))
            return true;
        QSet<QString> keys;
        do {
            QString key;
            if (!string(key) || !take(u':') || !keysOnce(keys, key))
                return false;
            // Only at product level is "observations" the list of observations; at observation
            // level the key is looked up among the columns like any other.
            if (observations && key == u"observations"_s) {
                if (!take(u'['))
                    return false;
                // continue in a do-while goes to the take(u',') test, not back to the loop's
                // start.
                if (take(u']'))
                    continue;
                do {
                    ImportedRow o;
                    // A null list here means an observation cannot hold observations of its own.
                    if (!object(o, true, nullptr))
                        return false;
                    observations->append(o);
                } while (take(u','));
                if (!take(u']'))
                    return false;
                continue;
            }
            const ExportColumn* column = nullptr;
            for (const ExportColumn& c : exportColumns()) {
                if (c.perObservation == perObservation && key == QLatin1StringView(c.jsonKey))
                    column = &c;
            }
            // An unknown key's value is still parsed, so a malformed one fails the whole read.
            if (!column) {
                if (!skipValue(1))
                    return false;
                continue;
            }
            // With 17 significant digits, 1200 is written as "1200" and 0.1 as
            // "0.10000000000000001", which reads back as the same double.
            Value v;
            if (!value(v, 1))
                return false;
            // A number only where an amount is written, as the document's toString and toDouble give it.
            if (v.kind == Value::String)
                fields.*column->imported = v.text;
            else if (v.kind == Value::Number && column->kind == FieldKind::Amount)
                fields.*column->imported = QString::number(v.number, 'g', 17);
        } while (take(u','));
        return take(u'}');
    }

    // Each object has its own set, so a key may repeat across objects but not within one.
    static bool keysOnce(QSet<QString>& keys, const QString& key) {
        if (keys.contains(key))
            return false;
        keys.insert(key);
        return true;
    }

    // Only JSON's four whitespace characters are skipped; other Unicode spaces stop it.
    void space() {
        while (at_ < text_.size()) {
            const char16_t c = text_[at_].unicode();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return;
            ++at_;
        }
    }

    // The character c after any space, taken; false (nothing taken) when another stands there.
    bool take(char16_t c) {
        space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool skipValue(int depth) {
        Value v;
        return value(v, depth);
    }

    // Literals are matched by prefix and give Kind Other; arrays and objects are walked at depth +
    // 1 and their content is dropped.
    bool value(Value& v, int depth) {
        space();
        if (at_ >= text_.size() || depth > MaxDepth)
            return false;
        const char16_t c = text_[at_].unicode();
        if (c == u'"') {
            v.kind = Value::String;
            return string(v.text);
        }
        if (c == u'-' || (c >= u'0' && c <= u'9')) {
            v.kind = Value::Number;
            return number(v.number);
        }
        for (const QStringView word : {u"true", u"false", u"null"}) {
            if (text_.sliced(at_).startsWith(word)) {
                at_ += word.size();
                return true;
            }
        }
        if (c == u'[') {
            ++at_;
            if (take(u']'))
                return true;
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (take(u','));
            return take(u']');
        }
        if (c == u'{') {
            ++at_;
            if (take(u'}'))
                return true;
            QSet<QString> keys;
            do {
                QString key;
                if (!string(key) || !take(u':') || !keysOnce(keys, key) || !skipValue(depth + 1))
                    return false;
            } while (take(u','));
            return take(u'}');
        }
        return false;
    }

    // Unescaped runs are copied as whole slices from start; each escape appends its one character,
    // and start then moves past it.
    bool string(QString& out) {
        space();
        if (at_ >= text_.size() || text_[at_] != u'"')
            return false;
        ++at_;
        out.clear();
        qsizetype start = at_;
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            if (c == u'"') {
                out += text_.sliced(start, at_ - start);
                ++at_;
                return true;
            }
            // JSON requires raw control characters below U+0020 to be escaped.
            if (c.unicode() < 0x20)
                return false;
            // Surrogates in pairs only, and no noncharacter: left to the document, whose UTF-8
            // reading decides about them.
            if (c.isHighSurrogate()) {
                if (at_ + 1 >= text_.size() || !text_[at_ + 1].isLowSurrogate() ||
                    QChar::isNonCharacter(QChar::surrogateToUcs4(c, text_[at_ + 1])))
                    return false;
                at_ += 2;
                continue;
            }
            if (c.isLowSurrogate() || c.isNonCharacter())
                return false;
            if (c != u'\\') {
                ++at_;
                continue;
            }
            // The run before the backslash goes in first, so characters keep their order.
            out += text_.sliced(start, at_ - start);
            if (++at_ >= text_.size())
                return false;
            const char16_t e = text_[at_++].unicode();
            switch (e) {
            case u'"':
            case u'\\':
            case u'/':
                out += QChar(e);
                break;
            case u'b':
                out += u'\b';
                break;
            case u'f':
                out += u'\f';
                break;
            case u'n':
                out += u'\n';
                break;
            case u'r':
                out += u'\r';
                break;
            case u't':
                out += u'\t';
                break;
            case u'u': {
                if (at_ + 4 > text_.size())
                    return false;
                bool ok = false;
                const uint code = text_.sliced(at_, 4).toUInt(&ok, 16);
                // Whatever toUInt accepted, each of the four must itself be an ASCII hex digit;
                // non-ASCII characters map to 0, which is not one.
                for (const QChar h : text_.sliced(at_, 4)) {
                    if (!isxdigit(h.unicode() < 128 ? int(h.unicode()) : 0))
                        ok = false;
                }
                if (!ok || QChar::isSurrogate(code))
                    return false;
                out += QChar(char16_t(code));
                at_ += 4;
                break;
            }
            default:
                return false;
            }
            start = at_;
        }
        return false;
    }

    // A worked case of the grammar: "-12.50e1" takes all eight characters, is not whole and reads
    // as -125.
    bool number(double& out) {
        const qsizetype start = at_;
        const auto digits = [&] {
            const qsizetype from = at_;
            while (at_ < text_.size() && text_[at_] >= u'0' && text_[at_] <= u'9')
                ++at_;
            return at_ > from;
        };
        // value() has checked that at_ is in range and holds '-' or a digit.
        if (text_[at_] == u'-')
            ++at_;
        // A leading 0 stands alone: in "012" only "0" is taken, and the "12" left behind makes the
        // caller's next take fail.
        if (at_ < text_.size() && text_[at_] == u'0')
            ++at_;
        else if (!digits())
            return false;
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == u'.') {
            ++at_;
            whole = false;
            if (!digits())
                return false;
        }
        if (at_ < text_.size() && (text_[at_] == u'e' || text_[at_] == u'E')) {
            ++at_;
            whole = false;
            if (at_ < text_.size() && (text_[at_] == u'+' || text_[at_] == u'-'))
                ++at_;
            if (!digits())
                return false;
        }
        const QStringView written = text_.sliced(start, at_ - start);
        bool ok = false;
        // A whole number the document keeps as a 64-bit integer, else as a double.
        if (whole) {
            // A whole number in range goes through qlonglong: 9007199254740993 reads exactly, then
            // double(n) rounds it to 9007199254740992.
            const qlonglong n = written.toLongLong(&ok);
            if (ok) {
                out = double(n);
                return true;
            }
        }
        // Fractions, exponents and integers beyond qlonglong land here; an infinite result such as
        // that of 1e400 is refused.
        out = written.toDouble(&ok);
        return ok && std::isfinite(out);
    }

    QStringView text_;
    qsizetype at_ = 0;
};

} // namespace

// Each call gets a fresh parser starting at position 0, so no state carries between calls.
bool readJsonRows(QStringView text, const std::function<void(qsizetype, const ImportedRow&)>& row) {
    return Parser(text).rows(row);
}
