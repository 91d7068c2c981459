// The shopping list to carry: one page, a section per shop with a check box per item, the items
// without a price and the lines that named no product under their own headings. The same function
// writes the page for the browser (`plan --format html`, the companion's browser button) and the
// companion's paper (CheckBoxes::Squares): the same sections and lines, for the paper in tables and
// points, which Qt's text documents draw at their size on a printer of any resolution.
#include "prices/planformats.h"

#include "core/dates.h"
#include "prices/utf8buffer.h"

#include <algorithm>

namespace {

// Large enough to tick on a phone; on paper two columns, so a list of 40 items fits one A4 page.
constexpr char Style[] = R"(
@page { size: A4; margin: 12mm; }
body { font-family: "IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", sans-serif; font-size: 16px;
       color: #000; background: #fff; margin: 8px; max-width: 40em; }
h1 { font-size: 20px; margin: 0 0 4px; }
p.sum { margin: 0 0 2px; font-weight: bold; }
section { margin: 12px 0 0; }
h2 { font-size: 17px; margin: 0; padding: 2px 0; border-bottom: 2px solid #444;
     display: flex; justify-content: space-between; gap: 8px; }
ul { list-style: none; margin: 0; padding: 0; }
li { border-bottom: 1px solid #ccc; }
label { display: flex; align-items: center; gap: 8px; padding: 6px 0; }
input { width: 22px; height: 22px; margin: 0; flex: none; }
.box { font-size: 18px; }
.name { flex: 1; overflow-wrap: anywhere; }
.n { white-space: nowrap; text-align: right; }
.old { font-size: 13px; color: #8a4b00; }
.d, .note { font-size: 13px; color: #333; }
@media print {
  body { font-size: 10pt; margin: 0; max-width: none; }
  h1 { font-size: 13pt; }
  h2 { font-size: 11pt; }
  main { columns: 2; column-gap: 8mm; }
  section { break-inside: avoid; margin-top: 6px; }
  label { padding: 1px 0; gap: 5px; }
  input { width: 12px; height: 12px; }
  .old, .d, .note { font-size: 9pt; }
}
)";

// The paper: sizes in points, tables instead of flexible boxes and columns.
constexpr char PaperStyle[] = R"(
body { font-family: "IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", sans-serif; font-size: 10pt;
       color: #000; }
h1 { font-size: 14pt; margin: 0 0 3pt 0; }
p { margin: 0 0 2pt 0; }
p.sum { font-weight: bold; }
th { font-size: 11pt; font-weight: bold; padding: 6pt 2pt 2pt 0; }
td { font-size: 10pt; padding: 1pt 2pt 1pt 0; }
.box { font-size: 10pt; }
.old { font-size: 9pt; color: #8a4b00; }
.d, .note { font-size: 9pt; color: #333; }
)";

// A section of the list: a heading, its amount (a shop's subtotal) and its lines.
struct Line {
    QString name; // with the quantity
    QString old;  // "※古い価格 2014/12/01", or empty
    QString date; // the recorded date of a current price
    QString note; // "もしかして: ..."
    QString cost; // "396 円", or empty
};
struct Section {
    QString heading;
    QString amount;
    QList<Line> lines;
};

QList<Section> sectionsOf(const ShoppingPlan& plan) {
    QList<Section> sections;
    for (const PlanStop& stop : plan.stops) {
        Section section{stop.shop, totalText(stop.subtotal) + QStringLiteral(" 円"), {}};
        for (const PlannedItem& item : stop.items) {
            Line line;
            line.name = item.quantity > 1
                            ? QStringLiteral("%1 ×%2").arg(item.name, QString::number(item.quantity))
                            : item.name;
            if (item.price.old)
                line.old = QStringLiteral("※古い価格 ") + shownDate(item.price.date, item.price.dateText);
            else
                line.date = shownDate(item.price.date, item.price.dateText);
            line.cost = totalText(item.cost) + QStringLiteral(" 円");
            section.lines << line;
        }
        sections << section;
    }
    if (!plan.unpriced.isEmpty()) {
        Section section{QStringLiteral("価格の分からない品"), QString(), {}};
        for (const QString& name : plan.unpriced)
            section.lines << Line{name, {}, {}, {}, {}};
        sections << section;
    }
    if (!plan.unknown.isEmpty()) {
        Section section{QStringLiteral("ノートにない品"), QString(), {}};
        for (const UnknownLine& u : plan.unknown)
            section.lines << Line{u.text,
                                  {},
                                  {},
                                  u.closest.isEmpty()
                                      ? QString()
                                      : QStringLiteral("もしかして: ") + u.closest.join(QChar(u'、')),
                                  {}};
        sections << section;
    }
    return sections;
}

void writeLineText(Utf8Buffer& html, const Line& line) {
    html.escaped(line.name);
    if (!line.old.isEmpty()) {
        html << " <span class=\"old\">";
        html.escaped(line.old) << "</span>";
    }
    if (!line.date.isEmpty()) {
        html << " <span class=\"d\">";
        html.escaped(line.date) << "</span>";
    }
    if (!line.note.isEmpty()) {
        html << " <span class=\"note\">";
        html.escaped(line.note) << "</span>";
    }
}

void writeBrowserSections(Utf8Buffer& html, const QList<Section>& sections) {
    html << "<main>\n";
    for (const Section& section : sections) {
        html << "<section><h2><span>";
        html.escaped(section.heading) << "</span>";
        if (!section.amount.isEmpty()) {
            html << "<span class=\"n\">";
            html.escaped(section.amount) << "</span>";
        }
        html << "</h2><ul>\n";
        for (const Line& line : section.lines) {
            html << "<li><label><input type=\"checkbox\"><span class=\"name\">";
            writeLineText(html, line);
            html << "</span>";
            if (!line.cost.isEmpty()) {
                html << "<span class=\"n\">";
                html.escaped(line.cost) << "</span>";
            }
            html << "</label></li>\n";
        }
        html << "</ul></section>\n";
    }
    html << "</main>\n";
}

void writePaperSection(Utf8Buffer& html, const Section& section) {
    html << "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><th align=\"left\">";
    html.escaped(section.heading) << "</th><th align=\"right\">";
    html.escaped(section.amount) << "</th></tr>\n";
    for (const Line& line : section.lines) {
        html << "<tr><td><span class=\"box\">☐</span> ";
        writeLineText(html, line);
        html << "</td><td align=\"right\">";
        html.escaped(line.cost) << "</td></tr>\n";
    }
    html << "</table>\n";
}

// Two columns of sections, the first holding about half of the lines.
void writePaperSections(Utf8Buffer& html, const QList<Section>& sections) {
    qsizetype all = 0;
    for (const Section& s : sections)
        all += s.lines.size() + 2;
    qsizetype first = 0;
    qsizetype split = 0;
    while (split < sections.size() && 2 * (first + sections[split].lines.size() + 2) <= all + 2) {
        first += sections[split].lines.size() + 2;
        ++split;
    }
    if (split == 0 && !sections.isEmpty())
        split = 1;
    // A column of its own keeps the first column's amounts apart from the second's boxes.
    html << "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"48%\" "
            "valign=\"top\">\n";
    for (qsizetype i = 0; i < split; ++i)
        writePaperSection(html, sections[i]);
    html << "</td><td width=\"4%\"></td><td width=\"48%\" valign=\"top\">\n";
    for (qsizetype i = split; i < sections.size(); ++i)
        writePaperSection(html, sections[i]);
    html << "</td></tr></table>\n";
}

} // namespace

QByteArray planHtml(const ShoppingPlan& plan, const QString& notebookName, CheckBoxes boxes) {
    const bool paper = boxes == CheckBoxes::Squares;
    Utf8Buffer html;
    html.reserve(4096 + plan.itemCount() * 300);
    // The policy lets the page fetch nothing and run nothing, whatever a name in it holds.
    html << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
            "'unsafe-inline'\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>買い物リスト – ";
    html.escaped(notebookName) << "</title><style>";
    html.raw(paper ? PaperStyle : Style);
    html << "</style></head><body>\n<h1>買い物リスト</h1>\n";
    const QStringList summary = planSummaryLines(plan);
    for (qsizetype n = 0; n < summary.size(); ++n) {
        if (n == 0)
            html << "<p class=\"sum\">";
        else
            html << "<p class=\"note\">";
        html.escaped(summary[n]) << "</p>\n";
    }
    if (!plan.proven) {
        html << "<p class=\"note\">";
        html.escaped(notProvenText()) << "</p>\n";
    }
    const QList<Section> sections = sectionsOf(plan);
    if (paper)
        writePaperSections(html, sections);
    else
        writeBrowserSections(html, sections);
    if (plan.anyOld()) {
        html << "<p class=\"note\">";
        html.escaped(oldPricesNote(plan)) << "</p>\n";
    }
    html << "</body></html>\n";
    return html.take();
}
