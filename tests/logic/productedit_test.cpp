// Adding, updating and deleting products from the entry panel, through the window's dispatcher.
#include "notebook/pricebook.h"
#include "support/formfixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Warning texts are compared word for word with what the window shows; AmountWarning is the same
// text for every price field the amount check refuses.
const QString AmountWarning = u"金額を入力して下さい。なお\\は不要です"_s;
const QString MemoWarning = u"メモ欄での改行はできません"_s;
const QString NoProducts = u"商品が０件なので変更できません"_s;
const QString SelectOne = u"リストで商品名を選択して下さい"_s;

// Loads through the window's own loader, so the book, selector and count label are filled as an
// open from the menu would fill them; loading messages are dropped so a test counts only its own.
// ASSERT_TRUE here returns from this helper, not from the calling test.
void loadInto(FormFixture& f, const QStringList& lines) {
    ASSERT_TRUE(f.form->LoadPriceBook(f.dir.write(u"book.txt"_s, cp932Lines(lines))));
    f.ui.messages.clear();
}

// Sets the selector index directly, without the pick that fills the panel, so a record that cannot
// be shown can still be the selection; a name not in the items gives indexOf -1 and leaves nothing
// selected.
void selectWithoutShowing(FormFixture& f, const QString& name) {
    f.controls.setItemIndex(u"CBO_SYOMEI"_s, int(f.controls.items(u"CBO_SYOMEI"_s).indexOf(name)));
}

// Every value of the entry panel, to see that a refusal left it alone.
QStringList panelState(const Controls& c) {
    // One entry per field in a fixed order, so two states compare as plain lists; dates are stored
    // as ISO text and colours as numbers.
    QStringList state;
    for (const QString& name : {u"EDT_SYOMEI"_s, u"EDT_TEIKA"_s, u"Memo1"_s})
        state << c.text(name);
    for (int j = 1; j <= PriceSlots; ++j) {
        const QString n = QString::number(j);
        state << c.text(u"CBO_MISE"_s + n) << c.text(u"EDT_"_s + n)
              << c.date(u"DTP_"_s + n).toString(Qt::ISODate) << c.text(u"LBL_SA_"_s + n)
              << QString::number(c.fontColor(u"LBL_SA_"_s + n));
    }
    return state;
}

// A message as the fixture records it: its kind, its text, the buttons offered and the one taken
// by default.
struct Shown {
    MsgKind kind;
    QString text;
    Buttons buttons;
    Button defaultButton;
};

Shown warning(const QString& text) {
    return {MsgKind::Warning, text, Ok, Ok};
}

// The delete confirmation quotes the selected name and offers Yes and No, with No as the default
// button.
Shown deleteQuestion(const QString& name) {
    return {MsgKind::Confirmation, u"商品名「 "_s + name + u" 」を削除しますか？"_s, Yes | No, No};
}

// One refused button press: a label for failures, the arrangement, the exact messages in order,
// and where the focus must end.
struct Refusal {
    const char* what;
    std::function<void(FormFixture&)> arrange;
    QList<Shown> messages;
    QString focus;         // empty: the focus stays where it was
    bool panelKept = true; // false where price fields are rewritten before the refusal
    // Extra checks run after the common ones, for text a case expects rewritten or kept.
    std::function<void(FormFixture&)> also = {};
};

// Runs `button` on a fresh window arranged by the case and checks that nothing but the messages,
// the focus and (where said) the panel changed.
void expectRefusal(const QString& button, const Refusal& r) {
    // Each case gets a fresh FormFixture, so no earlier case's book, selection or queued answers
    // carry over; SCOPED_TRACE adds the case label to every failure below.
    SCOPED_TRACE(r.what);
    FormFixture f;
    f.start();
    r.arrange(f);
    // Messages raised while arranging, such as a pick that stops on a bad date, are dropped so
    // only the button's own messages are compared.
    f.ui.messages.clear();
    // The focus is parked on DTP_3 so that an empty r.focus can be checked as "the focus did not
    // move".
    f.controls.setFocus(u"DTP_3"_s);
    const QStringList bookBefore = f.form->book().lines();
    const QStringList itemsBefore = f.controls.items(u"CBO_SYOMEI"_s);
    const int selectedBefore = f.controls.itemIndex(u"CBO_SYOMEI"_s);
    const QString countBefore = f.controls.text(u"LBL_KEN"_s);
    const QStringList panelBefore = panelState(f.controls);

    f.form->click(button);

    // ASSERT rather than EXPECT, so the loop below never indexes past the recorded messages when
    // the counts differ.
    ASSERT_EQ(f.ui.messages.size(), r.messages.size());
    for (qsizetype k = 0; k < r.messages.size(); ++k) {
        EXPECT_EQ(f.ui.messages[k].kind, r.messages[k].kind);
        EXPECT_EQ(f.ui.messages[k].text, r.messages[k].text);
        EXPECT_EQ(f.ui.messages[k].buttons, r.messages[k].buttons);
        EXPECT_EQ(f.ui.messages[k].defaultButton, r.messages[k].defaultButton);
    }
    EXPECT_EQ(f.controls.focused(), r.focus.isEmpty() ? u"DTP_3"_s : r.focus);
    EXPECT_EQ(f.form->book().lines(), bookBefore);
    EXPECT_EQ(f.controls.items(u"CBO_SYOMEI"_s), itemsBefore);
    EXPECT_EQ(f.controls.itemIndex(u"CBO_SYOMEI"_s), selectedBefore);
    EXPECT_EQ(f.controls.text(u"LBL_KEN"_s), countBefore);
    // A refused press must neither mark the book changed nor enable saving.
    EXPECT_FALSE(f.form->dirty());
    EXPECT_FALSE(f.controls.enabled(u"SPD_SAVE"_s));
    // Skipped where the amount check rewrote earlier price fields into storage form before
    // refusing a later one.
    if (r.panelKept) {
        EXPECT_EQ(panelState(f.controls), panelBefore);
    }
    if (r.also)
        r.also(f);
}

// Two products: "Milk" lets a typed "milk" hit the duplicate check in another letter case, and "a"
// is a second product to pick.
const QStringList milkBook =
    notebook({productLines(u"Milk"_s, u"198"_s, u"A店"_s, u"178"_s), productLines(u"a"_s)});

void withMilkBook(FormFixture& f) {
    loadInto(f, milkBook);
}

void set(FormFixture& f, const QString& name, const QString& text) {
    f.controls.setText(name, text);
}

class ProductEdit : public ::testing::Test, public FormFixture {
  protected:
    void SetUp() override { start(); }
    void load(const QStringList& lines) { loadInto(*this, lines); }
    QString t(const QString& name) const { return controls.text(name); }
    QStringList names() const { return controls.items(u"CBO_SYOMEI"_s); }
    // Saves in place and checks the file holds exactly these lines.
    void expectSaved(const QStringList& lines) {
        // Earlier messages are cleared so the empty check below sees only the save's own.
        ui.messages.clear();
        form->click(u"MN_SAVE"_s);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(dir.read(u"book.txt"_s), cp932Lines(lines));
    }
    // Fills the panel with a product of distinct values in every slot.
    void fillPanel() {
        controls.setText(u"EDT_TEIKA"_s, u"1,980"_s);
        controls.setText(u"CBO_MISE1"_s, u"A店"_s);
        // The spaces around 178 are there for the amount check to strip; filledRecord expects
        // plain "178".
        controls.setText(u"EDT_1"_s, u" 178 "_s);
        controls.setText(u"CBO_MISE3"_s, u"近所の店"_s);
        // Slot j gets 2014-05-j, so every slot's date is distinct: slot 3 stores 2014/05/03.
        for (int j = 1; j <= PriceSlots; ++j)
            controls.setDate(u"DTP_"_s + QString::number(j), QDate(2014, 5, j));
        controls.setText(u"Memo1"_s, u"特売日は水曜"_s);
        // LBL_SA_1 is set to see whether add keeps or resets it; the record has no line for it.
        controls.setText(u"LBL_SA_1"_s, u"20"_s);
        controls.setFontColor(u"LBL_SA_1"_s, colors::Red);
    }
    // The record fillPanel() makes.
    static QStringList filledRecord(const QString& name) {
        // Eighteen lines: name, standard price, five slots of shop, price and date, then the memo;
        // "1,980" from the panel is stored without its separator.
        return {name,      u"1980"_s,       u"A店"_s,      u"178"_s,  u"2014/05/01"_s, QString(),
                QString(), u"2014/05/02"_s, u"近所の店"_s, QString(), u"2014/05/03"_s, QString(),
                QString(), u"2014/05/04"_s, QString(),     QString(), u"2014/05/05"_s, u"特売日は水曜"_s};
    }
};

// Each case also breaks a rule checked later, so the single warning shown proves which check runs
// first and that the rest never run.
TEST(ProductEditRefusals, AddChecksInOrder) {
    const QList<Refusal> cases{
        {"no name, even with a bad price",
         [](FormFixture& f) { set(f, u"EDT_1"_s, u"x"_s); },
         {warning(u"商品名が未入力です"_s)},
         u"EDT_SYOMEI"_s},
        {"a bad price before the memo and the duplicate name",
         [](FormFixture& f) {
             // Amount fields are checked in turn and rewritten as they pass: EDT_TEIKA's 1,980
             // becomes 1980, EDT_1's 12 is unchanged, EDT_2's full-width digits stop the add and
             // stay as typed, and EDT_3 is never reached, so it keeps its comma.
             withMilkBook(f);
             set(f, u"EDT_SYOMEI"_s, u"milk"_s);
             set(f, u"EDT_TEIKA"_s, u"1,980"_s);
             set(f, u"EDT_1"_s, u"12"_s);
             set(f, u"EDT_2"_s, u"１００"_s);
             set(f, u"EDT_3"_s, u"3,000"_s);
             set(f, u"Memo1"_s, u"a\r\nb"_s);
         },
         {warning(AmountWarning)},
         u"EDT_2"_s,
         false,
         [](FormFixture& f) {
             EXPECT_EQ(f.controls.text(u"EDT_TEIKA"_s), u"1980"_s);
             EXPECT_EQ(f.controls.text(u"EDT_2"_s), u"１００"_s);
             EXPECT_EQ(f.controls.text(u"EDT_3"_s), u"3,000"_s);
         }},
        {"a memo line break before the duplicate name",
         [](FormFixture& f) {
             withMilkBook(f);
             set(f, u"EDT_SYOMEI"_s, u"milk"_s);
             set(f, u"Memo1"_s, u"a\r\nb"_s);
         },
         {warning(MemoWarning)},
         u"Memo1"_s},
        {"a name taken in another letter case",
         [](FormFixture& f) {
             // The duplicate check ignores letter case, "milk" against "Milk", and the warning
             // quotes the name as typed.
             withMilkBook(f);
             set(f, u"EDT_SYOMEI"_s, u"milk"_s);
         },
         {warning(u"milk という商品名はすでに登録済みです"_s)},
         u"EDT_SYOMEI"_s},
    };
    for (const Refusal& r : cases)
        expectRefusal(u"BTN_ADD"_s, r);
}

// CRLF, lone CR, lone LF, the Unicode line and paragraph separators and a NUL; fromUtf16 is given
// length 3 so the NUL is part of the string.
TEST(ProductEditRefusals, TheMemoTakesNoLineBreakOfAnyKind) {
    const QList<QString> memos{u"a\r\nb"_s,   u"a\rb"_s,     u"a\nb"_s,
                               u"a\u2028b"_s, u"a\u2029b"_s, QString::fromUtf16(u"a\0b", 3)};
    for (const QString& memo : memos) {
        for (const QString& button : {u"BTN_ADD"_s, u"BTN_KOUSIN"_s}) {
            // The memo enters the trace as UTF-8 hex so that separators and the NUL are readable
            // in a failure.
            const std::string trace = button.toStdString() + " memo " + memo.toUtf8().toHex().toStdString();
            expectRefusal(button, {trace.c_str(),
                                   [&](FormFixture& f) {
                                       withMilkBook(f);
                                       // Add needs a new name to get past the name checks; update
                                       // needs a picked product to get past the selection check.
                                       if (button == u"BTN_ADD"_s)
                                           set(f, u"EDT_SYOMEI"_s, u"new"_s);
                                       else
                                           f.pick(u"a"_s);
                                       set(f, u"Memo1"_s, memo);
                                   },
                                   {warning(MemoWarning)},
                                   u"Memo1"_s,
                                   true,
                                   [&](FormFixture& f) { EXPECT_EQ(f.controls.text(u"Memo1"_s), memo); }});
        }
    }
}

// Order of the update checks: products exist, one is selected, no name is typed, amounts, memo,
// then the selected name is looked up in the book.
TEST(ProductEditRefusals, UpdateChecksInOrder) {
    // An empty arrangement leaves a window with no products, refused before anything else.
    const QList<Refusal> cases{
        {"no products", [](FormFixture&) {}, {warning(NoProducts)}, {}},
        {"nothing selected, even with a name typed",
         [](FormFixture& f) {
             withMilkBook(f);
             set(f, u"EDT_SYOMEI"_s, u"x"_s);
         },
         {warning(SelectOne)},
         u"CBO_SYOMEI"_s},
        {"a name typed, even the selected one, before a bad price",
         [](FormFixture& f) {
             withMilkBook(f);
             // A name in EDT_SYOMEI is refused even when it equals the selection, before the bad
             // standard price "abc" is looked at.
             f.pick(u"Milk"_s);
             set(f, u"EDT_SYOMEI"_s, u"Milk"_s);
             set(f, u"EDT_TEIKA"_s, u"abc"_s);
         },
         {warning(
             u"修正の場合、商品名は\"未入力\"にして下さい\r\n\r\n追加の場合は[追加]ボタンを押して下さい"_s)},
         u"EDT_SYOMEI"_s},
        {"a bad price before the memo",
         [](FormFixture& f) {
             // Slot 5's price with a backslash is refused before the memo; the standard price 198,
             // checked first, already reads as its storage form, so EDT_TEIKA stays "198".
             withMilkBook(f);
             f.pick(u"Milk"_s);
             set(f, u"EDT_5"_s, u"\\500"_s);
             set(f, u"Memo1"_s, u"a\nb"_s);
         },
         {warning(AmountWarning)},
         u"EDT_5"_s,
         false,
         [](FormFixture& f) { EXPECT_EQ(f.controls.text(u"EDT_TEIKA"_s), u"198"_s); }},
        {"a selected name the book does not hold",
         [](FormFixture& f) {
             withMilkBook(f);
             // The items are replaced by a name the book lacks, so the final lookup is the only
             // check left to fail.
             f.controls.setItems(u"CBO_SYOMEI"_s, {u"ghost"_s});
             selectWithoutShowing(f, u"ghost"_s);
         },
         {warning(u"ghost は登録されていません。"_s)},
         u"CBO_SYOMEI"_s},
    };
    for (const Refusal& r : cases)
        expectRefusal(u"BTN_KOUSIN"_s, r);
}

// An amount within the range whose whole number is not (a half from either end) would be stored as a
// price that no later reading takes: add and update refuse it, wherever the text came from.
TEST(ProductEditRefusals, AnAmountWhoseWholeNumberLiesBeyondTheRangeIsRefused) {
    // The first two lie a half from the ends of the accepted range and the others beyond it; all
    // are refused for add and update and left in the field as typed.
    for (const QString& text :
         {u"922337203685477.5"_s, u"-922,337,203,685,477.5"_s, u"922337203685478"_s, u"9E15"_s}) {
        for (const QString& button : {u"BTN_ADD"_s, u"BTN_KOUSIN"_s}) {
            const std::string trace = button.toStdString() + " " + text.toStdString();
            expectRefusal(button, {trace.c_str(),
                                   [&](FormFixture& f) {
                                       withMilkBook(f);
                                       if (button == u"BTN_ADD"_s)
                                           set(f, u"EDT_SYOMEI"_s, u"new"_s);
                                       else
                                           f.pick(u"Milk"_s);
                                       set(f, u"EDT_4"_s, text);
                                   },
                                   {warning(AmountWarning)},
                                   u"EDT_4"_s,
                                   true,
                                   [&](FormFixture& f) { EXPECT_EQ(f.controls.text(u"EDT_4"_s), text); }});
        }
    }
}

// A stored price the amount check refuses (written by hand or by another program) is shown as it
// stands, and an unchanged update refuses it instead of storing an empty price in its place.
TEST(ProductEditRefusals, AStoredPriceTheCheckRefusesIsShownAndNeverErasedByAnUpdate) {
    // Values the amount check refuses (too large, too small, an exponent beyond the range of a
    // double, a trailing unit) as a hand-edited file could hold them.
    for (const QString& stored : {u"922337203685478"_s, u"-9999999999999999"_s, u"1e400"_s, u"198円"_s}) {
        QStringList milk = productLines(u"Milk"_s, u"198"_s, u"A店"_s, u"178"_s);
        // Record index 9 is slot 3's price: 0 is the name, 1 the standard price, and slot j's
        // shop, price and date sit at 3j−1, 3j and 3j+1, so slot 3 is 8, 9 and 10.
        milk[9] = stored; // slot 3's price
        const std::string trace = "stored " + stored.toStdString();
        expectRefusal(u"BTN_KOUSIN"_s, {trace.c_str(),
                                        [&](FormFixture& f) {
                                            loadInto(f, notebook({milk}));
                                            f.pick(u"Milk"_s);
                                            // The pick shows the stored text unchanged rather than
                                            // blanking it, which is what lets the update refuse
                                            // it.
                                            EXPECT_EQ(f.controls.text(u"EDT_3"_s), stored);
                                        },
                                        {warning(AmountWarning)},
                                        u"EDT_3"_s,
                                        true,
                                        [&](FormFixture& f) {
                                            EXPECT_EQ(f.form->book().lines(), notebook({milk}));
                                            EXPECT_EQ(f.controls.text(u"EDT_3"_s), stored);
                                        }});
    }
}

// Order of the delete checks: products exist, one is selected, the question is answered Yes, then
// the name is looked up in the book.
TEST(ProductEditRefusals, DeleteChecksInOrder) {
    const QList<Refusal> cases{
        {"no products", [](FormFixture&) {}, {warning(NoProducts)}, {}},
        {"nothing selected", withMilkBook, {warning(SelectOne)}, u"CBO_SYOMEI"_s},
        {"the question answered No",
         [](FormFixture& f) {
             withMilkBook(f);
             f.pick(u"Milk"_s);
             // The answer is queued before the click that asks; after No the question is the only
             // message and nothing is removed.
             f.ui.buttons.enqueue(No);
         },
         {deleteQuestion(u"Milk"_s)},
         {}},
        {"a selected name the book does not hold",
         [](FormFixture& f) {
             withMilkBook(f);
             f.controls.setItems(u"CBO_SYOMEI"_s, {u"ghost"_s});
             selectWithoutShowing(f, u"ghost"_s);
             // The question comes before the book lookup, so Yes is needed here and the missing
             // name is reported after it.
             f.ui.buttons.enqueue(Yes);
         },
         {deleteQuestion(u"ghost"_s), warning(u"ghost は登録されていないので削除できません"_s)},
         u"CBO_SYOMEI"_s},
    };
    for (const Refusal& r : cases)
        expectRefusal(u"SPD_SAKUJYO"_s, r);
}

// A notebook made elsewhere whose last record stops after its fifth line: no operation may leave it
// half rewritten.
TEST(ProductEditRefusals, AnIncompleteLastRecordIsNeverPartlyWritten) {
    const QStringList truncated =
        notebook({productLines(u"a"_s, u"1"_s), productLines(u"b"_s, u"2"_s, u"A店"_s, u"3"_s)})
            .mid(0, 1 + 18 + 5);
    // The list-index error is a Stop message naming the index it could not reach.
    const auto listError = [](int index) {
        return Shown{MsgKind::Stop, u"リストのインデックスが範囲を超えています (%1)"_s.arg(index), Ok, Ok};
    };
    const auto withTruncated = [&](FormFixture& f) {
        loadInto(f, truncated);
        selectWithoutShowing(f, u"b"_s); // showing it would stop at its missing lines
    };
    // Update reads b's record from 19 on and meets the first absent line at 24, before writing any
    // line.
    expectRefusal(u"BTN_KOUSIN"_s,
                  {"update: the first line beyond the end", withTruncated, {listError(24)}, {}});
    // Delete removes from the record's last line backwards, so the first index it cannot reach is
    // 19 + 17 = 36.
    expectRefusal(u"SPD_SAKUJYO"_s, {"delete: the record's last line, removed first",
                                     [&](FormFixture& f) {
                                         withTruncated(f);
                                         f.ui.buttons.enqueue(Yes);
                                     },
                                     {deleteQuestion(u"b"_s), listError(36)},
                                     {}});
    // Add inserts behind the two listed products, at 1 + 18 × 2 = 37, past the 24 lines held.
    expectRefusal(u"BTN_ADD"_s, {"add: the insertion point behind the listed products",
                                 [&](FormFixture& f) {
                                     loadInto(f, truncated);
                                     set(f, u"EDT_SYOMEI"_s, u"c"_s);
                                 },
                                 {listError(37)},
                                 {}});
}

// With MN_ADD_OPTION checked, a successful add clears the whole panel.
TEST_F(ProductEdit, AddAppendsTheRecordAndClearsThePanelWithTheOption) {
    const QStringList before = notebook({productLines(u"Banana"_s, u"198"_s), productLines(u"cherry"_s)});
    load(before);
    controls.setChecked(u"MN_ADD_OPTION"_s, true);
    controls.setText(u"EDT_SYOMEI"_s, u"apple"_s);
    fillPanel();
    form->click(u"BTN_ADD"_s);

    EXPECT_TRUE(ui.messages.isEmpty());
    // The record is appended at the end of the book while the selector sorts ignoring case, so
    // apple comes before Banana.
    EXPECT_EQ(form->book().lines(), before + filledRecord(u"apple"_s));
    EXPECT_EQ(names(), (QStringList{u"apple"_s, u"Banana"_s, u"cherry"_s}));
    EXPECT_EQ(controls.itemIndex(u"CBO_SYOMEI"_s), -1);
    for (const QString& name : {u"EDT_SYOMEI"_s, u"EDT_TEIKA"_s, u"CBO_MISE1"_s, u"EDT_1"_s, u"Memo1"_s})
        EXPECT_EQ(t(name), QString()) << name.toStdString();
    EXPECT_EQ(controls.date(u"DTP_4"_s), ui.todayDate);
    // The label goes back to "*" in black, as after a pick.
    EXPECT_EQ(t(u"LBL_SA_1"_s), u"*"_s);
    EXPECT_EQ(controls.fontColor(u"LBL_SA_1"_s), colors::Black);
    EXPECT_TRUE(form->dirty());
    EXPECT_TRUE(controls.enabled(u"SPD_SAVE"_s));
    EXPECT_EQ(controls.focused(), u"EDT_SYOMEI"_s);
    EXPECT_EQ(t(u"LBL_KEN"_s), u"3件"_s);
    expectSaved(before + filledRecord(u"apple"_s));
}

// No load here: the saved book below is two records behind the header, so the first add makes "b"
// the first product.
TEST_F(ProductEdit, AddWithoutTheOptionKeepsTheSlotsForTheNextName) {
    controls.setChecked(u"MN_ADD_OPTION"_s, false);
    fillPanel();
    controls.setText(u"EDT_SYOMEI"_s, u"b"_s);
    form->click(u"BTN_ADD"_s);

    EXPECT_EQ(t(u"EDT_SYOMEI"_s), QString());
    EXPECT_EQ(t(u"EDT_TEIKA"_s), QString());
    EXPECT_EQ(t(u"EDT_1"_s), u"178"_s); // left in storage form by the amount check
    EXPECT_EQ(t(u"CBO_MISE3"_s), u"近所の店"_s);
    EXPECT_EQ(controls.date(u"DTP_2"_s), QDate(2014, 5, 2));
    EXPECT_EQ(t(u"Memo1"_s), u"特売日は水曜"_s);
    EXPECT_EQ(t(u"LBL_SA_1"_s), u"20"_s);
    EXPECT_EQ(controls.fontColor(u"LBL_SA_1"_s), colors::Red);

    // A second add with only a new name reuses every slot still in the panel.
    controls.setText(u"EDT_SYOMEI"_s, u"a"_s);
    form->click(u"BTN_ADD"_s);
    EXPECT_TRUE(ui.messages.isEmpty());
    QStringList expected = notebook({filledRecord(u"b"_s), filledRecord(u"a"_s)});
    // Index 20 is a's standard price: header at 0, b at 1 to 18, a from 19.
    expected[20] = QString(); // the standard price went with the first name
    EXPECT_EQ(form->book().lines(), expected);
    EXPECT_EQ(names(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(t(u"LBL_KEN"_s), u"2件"_s);
}

TEST_F(ProductEdit, TheHundredthProductIsAddedAndTheHundredFirstRefusedFirst) {
    QList<QStringList> products;
    // Names p000 to p098, zero-padded to three digits so they sort in the order added.
    for (int k = 0; k < 99; ++k)
        products << productLines(u"p%1"_s.arg(k, 3, 10, QChar(u'0')));
    load(notebook(products));
    controls.setText(u"EDT_SYOMEI"_s, u"p099"_s);
    form->click(u"BTN_ADD"_s);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(t(u"LBL_KEN"_s), u"100件"_s);
    // One header line plus 18 per product: 1801 lines for 100 products.
    EXPECT_EQ(form->book().count(), 1 + 18 * 100);

    controls.setFocus(u"EDT_3"_s);
    form->click(u"BTN_ADD"_s); // no name either: the limit is checked first
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, u"登録できるのはひとつのファイルにつき１００個までです"_s);
    EXPECT_EQ(ui.messages[0].kind, MsgKind::Warning);
    // The refused add leaves the focus where it was.
    EXPECT_EQ(controls.focused(), u"EDT_3"_s);
    EXPECT_EQ(form->book().count(), 1 + 18 * 100);
}

// Half-width and full-width katakana and a leading space each make a distinct name; nothing is
// normalised or trimmed before the duplicate check.
TEST_F(ProductEdit, NamesAreStoredAsTypedAndDifferInWidthAndSpaces) {
    load(notebook({productLines(u"ﾐﾙｸ"_s), productLines(u"牛乳"_s)}));
    for (const QString& name : {u"ミルク"_s, u" 牛乳"_s}) {
        controls.setText(u"EDT_SYOMEI"_s, name);
        form->click(u"BTN_ADD"_s);
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    // The two added records follow the two loaded ones: third name at 1 + 18 × 2 = 37, fourth at
    // 55.
    EXPECT_EQ(form->book().line(37), u"ミルク"_s);
    EXPECT_EQ(form->book().line(55), u" 牛乳"_s);
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(t(u"LBL_KEN"_s), u"4件"_s);
}

// Only the selected record changes; EDT_SYOMEI stays empty, since a typed name is refused on
// update.
TEST_F(ProductEdit, UpdateRewritesTheSelectedRecordButItsName) {
    QStringList milk = productLines(u"牛乳"_s, u"198"_s, u"A店"_s, u"178"_s, u"2014/05/01"_s, u"古いメモ"_s);
    milk[6] = u"1,280"_s; // not the storage form: shown as it stands, stored as the amount it is
    const QStringList other = productLines(u"パン"_s, u"150"_s);
    load(notebook({other, milk}));
    pick(u"牛乳"_s);
    const int selected = controls.itemIndex(u"CBO_SYOMEI"_s);
    controls.setText(u"EDT_TEIKA"_s, u"1,980"_s);
    controls.setText(u"CBO_MISE3"_s, u"B店"_s);
    // "1e3" passes the amount check and is stored as 1000.
    controls.setText(u"EDT_3"_s, u"1e3"_s);
    controls.setDate(u"DTP_3"_s, QDate(2015, 1, 2));
    controls.setText(u"Memo1"_s, u"新しいメモ"_s);
    controls.setText(u"LBL_SA_1"_s, u"5"_s);
    controls.setFontColor(u"LBL_SA_1"_s, colors::Red);
    form->click(u"BTN_KOUSIN"_s);

    EXPECT_TRUE(ui.messages.isEmpty());
    // Only the changed cells are set; index 0, the name, stays as loaded.
    QStringList updated = milk;
    updated[1] = u"1980"_s;
    updated[6] = u"1280"_s;
    updated[8] = u"B店"_s;
    updated[9] = u"1000"_s;
    updated[10] = u"2015/01/02"_s;
    updated[17] = u"新しいメモ"_s;
    EXPECT_EQ(form->book().lines(), notebook({other, updated}));
    // After the update the panel shows amounts with thousands separators, while the book holds
    // them without.
    EXPECT_EQ(t(u"EDT_TEIKA"_s), u"1,980"_s);
    EXPECT_EQ(t(u"EDT_1"_s), u"178"_s);
    EXPECT_EQ(t(u"EDT_2"_s), u"1,280"_s);
    EXPECT_EQ(t(u"EDT_3"_s), u"1,000"_s);
    // The selection and the red LBL_SA_1 survive the update, and the focus goes to the selector.
    EXPECT_EQ(controls.itemIndex(u"CBO_SYOMEI"_s), selected);
    EXPECT_EQ(t(u"LBL_SA_1"_s), u"5"_s);
    EXPECT_EQ(controls.fontColor(u"LBL_SA_1"_s), colors::Red);
    EXPECT_EQ(t(u"LBL_KEN"_s), u"2件"_s);
    EXPECT_EQ(controls.focused(), u"CBO_SYOMEI"_s);
    EXPECT_TRUE(form->dirty());
    EXPECT_TRUE(controls.enabled(u"SPD_SAVE"_s));
    expectSaved(notebook({other, updated}));
}

// After Yes the record is removed, the selection and panel are cleared and the book is marked
// changed.
TEST_F(ProductEdit, DeleteRemovesTheRecordAfterYes) {
    const QStringList a = productLines(u"a"_s, u"1"_s);
    const QStringList b = productLines(u"b"_s, u"2"_s, u"A店"_s, u"3"_s);
    const QStringList c = productLines(u"c"_s, u"4"_s);
    load(notebook({a, b, c}));
    pick(u"b"_s);
    // The Yes is queued before the click whose question takes it.
    ui.buttons.enqueue(Yes);
    form->click(u"SPD_SAKUJYO"_s);

    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(form->book().lines(), notebook({a, c}));
    EXPECT_EQ(names(), (QStringList{u"a"_s, u"c"_s}));
    EXPECT_EQ(controls.itemIndex(u"CBO_SYOMEI"_s), -1);
    EXPECT_EQ(t(u"EDT_TEIKA"_s), QString());
    EXPECT_EQ(t(u"CBO_MISE1"_s), QString());
    // Cleared date fields fall back to the fixture's today.
    EXPECT_EQ(controls.date(u"DTP_1"_s), ui.todayDate);
    EXPECT_EQ(controls.focused(), u"CBO_SYOMEI"_s);
    EXPECT_TRUE(form->dirty());
    EXPECT_EQ(t(u"LBL_KEN"_s), u"2件"_s);
    expectSaved(notebook({a, c}));
}

// With its only product gone the book keeps just its first line, and a second delete is refused
// for lack of products.
TEST_F(ProductEdit, DeletingTheOnlyProductLeavesTheMagicLine) {
    load(notebook({productLines(u"牛乳"_s, u"198"_s)}));
    pick(u"牛乳"_s);
    ui.buttons.enqueue(Yes);
    form->click(u"SPD_SAKUJYO"_s);
    EXPECT_EQ(form->book().lines(), QStringList{u"zorvandata"_s});
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(t(u"LBL_KEN"_s), u"0件"_s);
    expectSaved({u"zorvandata"_s});

    form->click(u"SPD_SAKUJYO"_s);
    EXPECT_EQ(ui.messageTexts().last(), NoProducts);
}

} // namespace

namespace {

class TypedText : public ::testing::Test, public FormFixture {
  protected:
    void SetUp() override { start(); }
};

// Names that differ only in case (Ｔ and ｔ are the full-width capital and small t) come from hand
// edits and older files: each is picked, updated and deleted as itself, never as the other.
TEST_F(TypedText, NamesThatDifferOnlyInCaseStayTwoProducts) {
    const QStringList before = notebook({productLines(u"Ｔシャツ"_s, u"1000"_s, u"A店"_s, u"900"_s),
                                         productLines(u"ｔシャツ"_s, u"500"_s, u"B店"_s, u"450"_s)});
    loadInto(*this, before);
    // Picking the second record and updating writes 400 to 1 + 18 + 3 = 22, its slot 1 price.
    pick(u"ｔシャツ"_s);
    EXPECT_EQ(controls.text(u"EDT_TEIKA"_s), u"500"_s);
    EXPECT_EQ(controls.text(u"CBO_MISE1"_s), u"B店"_s);
    controls.setText(u"EDT_1"_s, u"400"_s);
    form->click(u"BTN_KOUSIN"_s);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    // The first record still shows 900, so the update touched only the picked one.
    pick(u"Ｔシャツ"_s);
    EXPECT_EQ(controls.text(u"EDT_1"_s), u"900"_s);

    QStringList expected = before;
    expected[1 + 18 + 3] = u"400"_s;
    EXPECT_EQ(form->book().lines(), expected);

    pick(u"ｔシャツ"_s);
    ui.buttons.enqueue(Yes);
    form->click(u"SPD_SAKUJYO"_s);
    // Deleting the picked record leaves the header and Ｔシャツ's 18 lines, 19 in all.
    EXPECT_EQ(form->book().lines(), expected.mid(0, 19));
}

// Linux input methods give characters that code page 932 lacks but has a twin of the same look.
// Typed into the window they take the twin: the notebook stays code page 932, and a name typed with
// the look-alike is the product already there.
TEST_F(TypedText, LookAlikesTypedInTheWindowKeepTheNotebookCodePage932) {
    // Each pair is a character as typed in the window and the code page 932 character the notebook
    // gets.
    const struct {
        QString typed, stored;
    } cases[] = {
        {u"ケーキ〜"_s, u"ケーキ～"_s},
        {u"温度−5"_s, u"温度－5"_s},
        {u"A‖B"_s, u"A∥B"_s},
        {u"a—b"_s, u"a―b"_s},
        {u"1¢"_s, u"1￠"_s},
        {u"2£"_s, u"2￡"_s},
        {u"¬x"_s, u"￢x"_s},
    };
    loadInto(*this, notebook({}));
    QStringList expected = notebook({});
    // Name, shop and memo all take the twin; each add appends in the order typed.
    for (const auto& c : cases) {
        controls.setText(u"EDT_SYOMEI"_s, c.typed);
        controls.setText(u"CBO_MISE1"_s, u"店"_s + c.typed);
        controls.setText(u"Memo1"_s, c.typed);
        form->click(u"BTN_ADD"_s);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        // Expected record: name, empty standard price, shop, empty slot 1 price, slot 1's date as
        // this fixture's add writes it, and the memo.
        QStringList record = productLines(c.stored, {}, u"店"_s + c.stored, {}, u"2026/12/10"_s, c.stored);
        expected << record;
    }
    form->click(u"MN_SAVE"_s);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    // The saved bytes must equal the expected lines encoded in code page 932.
    EXPECT_EQ(dir.read(u"book.txt"_s), cp932Lines(expected));

    // The same name typed again is the product already there.
    controls.setText(u"EDT_SYOMEI"_s, u"ケーキ〜"_s);
    // The typed look-alike is mapped before the duplicate check, so it meets the stored name, and
    // the warning quotes the stored form.
    form->click(u"BTN_ADD"_s);
    EXPECT_EQ(ui.messageTexts(), QStringList{u"ケーキ～ という商品名はすでに登録済みです"_s});
}

} // namespace
