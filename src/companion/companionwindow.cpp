/*
 * A window for planning a shopping trip from a notebook: the user ticks products and quantities,
 * chooses shops, and sees the plan, which can be printed or opened in a browser along with a
 * report of the notebook. openNotebook loads the notebook and refills the product and shop lists.
 * Every tick, quantity, shop count or shop change calls replan, which computes the plan on one
 * worker thread at a time from copies of the current state; showPlan displays the result. filling_
 * is set during bulk fills so change signals start no plans, and printing or opening the browser
 * first waits for the newest plan.
 */
#include "companion/companionwindow.h"

#include "companion/companionfiles.h"
#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/dates.h"
#include "core/desktopopener.h"
#include "core/names.h"
#include "core/settingsfile.h"
#include "core/textfile.h"
#include "prices/datamessages.h"
#include "prices/planformats.h"
#include "prices/productorder.h"
#include "prices/report.h"
#include "prices/stale.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The price, quantity and amount columns of the plan right-aligned, under headings aligned alike;
// names and dates read from the left.
void alignAmounts(QTreeWidgetItem* row) {
    // Columns 1 to 3 are price, quantity and amount; column 4, the date, stays left-aligned.
    for (int c = 1; c <= 3; ++c)
        row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

const QString Title = u"Pricotta 買い物プラン"_s;
// The main program's recent-file history in its settings file.
const QString HistorySectionName = QString::fromUtf16(HistorySection);
// A page handed to the browser is removed after this long (or at the next start).
constexpr int PageLifeMs = 120000;

// Columns of the product table; the name item also carries the notebook index under ProductRole,
// because rows follow name order, not notebook order.
enum ProductColumn { NameColumn, QuantityColumn };
constexpr int ProductRole = Qt::UserRole + 1;

// "絞り込み(&F)" read by a screen reader as "絞り込み".
QString withoutKey(const QString& text) {
    // "絞り込み(&F)" ends at "(&"; any other text only loses its ampersands, so "&Open" reads "Open".
    const qsizetype key = text.indexOf(u"(&"_s);
    return key < 0 ? QString(text).remove(u'&') : text.left(key);
}

QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    // The buddy makes the label's key move focus to the widget, and the widget gets the label's
    // text as its name for screen readers.
    label->setBuddy(buddy);
    buddy->setAccessibleName(withoutKey(text));
    return label;
}

QPushButton* button(const QString& text, const QString& description) {
    auto* b = new QPushButton(text);
    b->setAccessibleName(withoutKey(text));
    b->setAccessibleDescription(description);
    return b;
}

} // namespace

CompanionDesktop CompanionDesktop::real() {
    CompanionDesktop d;
    // Both the open and the save dialog start in the Documents folder and show text files only.
    d.askFile = [](QWidget* parent, const QString& title, bool save) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString filter = u"テキストファイル (*.txt)"_s;
        return save ? QFileDialog::getSaveFileName(parent, title, folder, filter)
                    : QFileDialog::getOpenFileName(parent, title, folder, filter);
    };
    // File names and product names are shown as they are, never as markup or links.
    d.tell = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    // openPage treats any non-empty reason as a failure to open the page.
    d.openInBrowser = [](const QString& path) { return openWithDesktop(path, BrowserWaitMs).reason; };
    return d;
}

CompanionWindow::CompanionWindow(QString filesFolder, CompanionDesktop desktop, QWidget* parent)
    : QWidget(parent), filesFolder_(std::move(filesFolder)), desktop_(std::move(desktop)) {
    setWindowTitle(Title);
    // build must run before replan, which reads the product table, shop list and shop count it
    // creates; with no notebook yet, the first plan has nothing ticked.
    build();
    replan();
}

CompanionWindow::~CompanionWindow() {
    // A QThread must not be destroyed while still running, so a running plan is waited for before
    // the thread is deleted.
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

void CompanionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window that does not fit the screen's free area, frame included, gets the room there is,
    // in the middle of it: at a scale factor of 2 a screen of 1600 x 1000 pixels leaves 800 x 500.
    // The frame is known here where Qt draws it; a window manager's own keeps its windows on.
    const QRect area = screen()->availableGeometry();
    if (area.contains(frameGeometry()))
        return;
    // Example: a 1000 x 640 window with a 1002 x 670 frame on an 800 x 500 area: the frame adds 2
    // x 30, so the window becomes 798 x 470 and its frame fills the area exactly.
    const QSize frame = frameGeometry().size() - size();
    const QSize fitted = size().boundedTo(area.size() - frame);
    resize(fitted);
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted + frame, area).topLeft());
}

void CompanionWindow::build() {
    auto* open = button(u"ノートを開く(&O)..."_s, u"商品と価格を読むノートを選びます"_s);
    notebookLabel_ = new QLabel(u"ノートが開かれていません"_s);
    notebookLabel_->setTextFormat(Qt::PlainText);
    notebookLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* top = new QHBoxLayout;
    top->addWidget(open);
    top->addWidget(notebookLabel_, 1);

    filter_ = new QLineEdit;
    filter_->setClearButtonEnabled(true);
    // Column 0 holds the checkable name and column 1 the quantity, edited in place; the view shows
    // them through shown_, which filters on the name column without regard to case.
    products_ = new QStandardItemModel(0, 2, this);
    products_->setHorizontalHeaderLabels({u"商品名"_s, u"数量"_s});
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(products_);
    shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    shown_->setFilterKeyColumn(NameColumn);
    productView_ = new QTableView;
    productView_->setModel(shown_);
    productView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    productView_->setSelectionMode(QAbstractItemView::SingleSelection);
    productView_->verticalHeader()->hide();
    productView_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // Tab leaves the table for the next control instead of moving between cells.
    productView_->setTabKeyNavigation(false);
    productView_->setAccessibleName(u"買う品（スペースでチェック、数量は F2 で変更）"_s);
    auto* load = button(u"一覧を読み込む(&L)..."_s, u"保存した買い物リストのチェックと数量を読み込みます"_s);
    auto* save = button(u"一覧を保存(&S)..."_s, u"チェックした品と数量を買い物リストのファイルに書きます"_s);
    auto* left = new QVBoxLayout;
    left->addWidget(labelFor(u"絞り込み(&F)"_s, filter_));
    left->addWidget(filter_);
    left->addWidget(new QLabel(u"買う品にチェック（数量はダブルクリックか F2）"_s));
    left->addWidget(productView_, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(load);
    listButtons->addWidget(save);
    left->addLayout(listButtons);

    shopCount_ = new QSpinBox;
    // 0 shows 制限なし and sets no maximum in startPlan; 1 to 99 limit the number of shops.
    shopCount_->setRange(0, 99);
    shopCount_->setSpecialValueText(u"制限なし"_s);
    shops_ = new QListWidget;
    planView_ = new QTreeWidget;
    planView_->setHeaderLabels({u"店名・商品名"_s, u"単価"_s, u"数量"_s, u"金額"_s, u"記録日"_s});
    planView_->setRootIsDecorated(true);
    planView_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    shops_->setMaximumWidth(200);
    summary_ = new QLabel;
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::StrongFocus);
    summary_->setAccessibleName(u"合計"_s);
    printButton_ = button(u"印刷(&P)..."_s, u"店ごとの買い物リストを印刷します"_s);
    browserButton_ = button(u"ブラウザーで開く(&B)"_s, u"買い物リストをブラウザーで開きます"_s);
    reportButton_ = button(u"底値レポート(&R)"_s, u"ノートの底値レポートをブラウザーで開きます"_s);
    auto* right = new QGridLayout;
    right->addWidget(labelFor(u"回る店の数(&N)"_s, shopCount_), 0, 0);
    right->addWidget(shopCount_, 0, 1);
    right->addWidget(labelFor(u"行ける店(&A)"_s, shops_), 1, 0, 1, 2);
    right->addWidget(shops_, 2, 0, 1, 2);
    auto* planLabel = labelFor(u"買い物プラン(&K)"_s, planView_);
    right->addWidget(planLabel, 0, 2);
    right->addWidget(planView_, 1, 2, 2, 1);
    right->addWidget(summary_, 3, 0, 1, 3);
    auto* actions = new QHBoxLayout;
    actions->addWidget(printButton_);
    actions->addWidget(browserButton_);
    actions->addStretch(1);
    actions->addWidget(reportButton_);
    right->addLayout(actions, 4, 0, 1, 3);
    right->setColumnStretch(2, 1);
    right->setRowStretch(2, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(body, 1);
    resize(1000, 640); // the designed size; showEvent fits it to the screen

    // Tab follows the layout: the top row, then the left column, then the right side from the shop
    // count to the report button.
    setTabOrder(open, filter_);
    setTabOrder(filter_, productView_);
    setTabOrder(productView_, load);
    setTabOrder(load, save);
    setTabOrder(save, shopCount_);
    setTabOrder(shopCount_, shops_);
    setTabOrder(shops_, planView_);
    setTabOrder(planView_, summary_);
    setTabOrder(summary_, printButton_);
    setTabOrder(printButton_, browserButton_);
    setTabOrder(browserButton_, reportButton_);

    connect(open, &QPushButton::clicked, this, [this] {
        const QString path = desktop_.askFile(this, u"ノートを開く"_s, false);
        // A cancelled dialog gives an empty path and changes nothing.
        if (!path.isEmpty())
            openNotebook(path);
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = desktop_.askFile(this, u"買い物リストを読み込む"_s, false);
        if (!path.isEmpty())
            loadList(path);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path = desktop_.askFile(this, u"買い物リストを保存"_s, true);
        if (!path.isEmpty())
            saveList(path);
    });
    connect(filter_, &QLineEdit::textChanged, shown_, &QSortFilterProxyModel::setFilterFixedString);
    // Ticks and quantity edits replan unless the table is being filled, which would otherwise
    // start a plan for each row.
    connect(products_, &QStandardItemModel::itemChanged, this, [this] {
        if (!filling_)
            replan();
    });
    // The shop count is not touched by the fill methods, so each change replans.
    connect(shopCount_, &QSpinBox::valueChanged, this, [this] { replan(); });
    connect(shops_, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            replan();
    });
    connect(printButton_, &QPushButton::clicked, this, [this] { print(); });
    connect(browserButton_, &QPushButton::clicked, this, [this] { openBrowser(); });
    connect(reportButton_, &QPushButton::clicked, this, [this] { report(); });
}

void CompanionWindow::openNewestNotebook() {
    QString newest;
    try {
        // Takes the history's entry "0"; a missing or unreadable settings file leaves the window
        // with no notebook.
        newest = SettingsFile::load(filesFolder_ + QString::fromUtf16(SettingsFileName))
                     .value(HistorySectionName, u"0"_s);
    } catch (const AppError&) {
        return; // no history to follow: the user opens one
    }
    // An entry that is empty or no longer an existing file is skipped silently.
    if (!newest.isEmpty() && QFileInfo(newest).isFile())
        openNotebook(newest);
}

bool CompanionWindow::openNotebook(const QString& path) {
    try {
        // On failure notebook_ and the shown lists stay as they were and only the message is
        // shown.
        notebook_ = loadNotebook(path, QDate::currentDate(), NotebookUse::Read);
    } catch (const AppError& error) {
        desktop_.tell(this, error.message());
        return false;
    }
    notebookPath_ = path;
    // Unknown lines from a list read against the previous notebook no longer apply.
    unknown_.clear();
    notebookLabel_->setText(QFileInfo(path).fileName());
    notebookLabel_->setToolTip(path);
    // Products before shops, then one plan; both fills suppress their own change signals.
    fillProducts();
    fillShops();
    replan();
    return true;
}

void CompanionWindow::fillProducts() {
    filling_ = true;
    products_->removeRows(0, products_->rowCount());
    // Rows follow productNameOrder; each new row starts unticked with quantity 1.
    for (const qsizetype i : productNameOrder(notebook_)) {
        auto* name = new QStandardItem(notebook_.name(i).toString());
        name->setCheckable(true);
        name->setEditable(false);
        name->setData(i, ProductRole);
        auto* quantity = new QStandardItem;
        quantity->setData(1, Qt::EditRole);
        products_->appendRow({name, quantity});
    }
    filling_ = false;
}

void CompanionWindow::fillShops() {
    filling_ = true;
    QStringList shopList;
    const QString shopFile = filesFolder_ + QString::fromUtf16(ShopListFileName);
    if (QFileInfo(shopFile).isFile()) {
        try {
            shopList = textfile::readFile(shopFile, MaxShopListBytes).lines;
        } catch (const AppError&) {
            // Without the list the shops follow the notebook's order.
        }
    }
    shops_->clear();
    for (const QString& shop : orderedShops(notebook_, shopList)) {
        auto* item = new QListWidgetItem(shop, shops_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every shop starts allowed, so a fresh plan has no shop restriction.
        item->setCheckState(Qt::Checked);
    }
    // Kept for startPlan, which passes it on as the plan's shop list.
    shopList_ = shopList;
    filling_ = false;
}

QList<ListEntry> CompanionWindow::ticked() const {
    QList<ListEntry> entries;
    // Reads products_, not the filtered view, so ticks hidden by the filter still count; entries
    // come in name order.
    for (int row = 0; row < products_->rowCount(); ++row) {
        const QStandardItem* name = products_->item(row, NameColumn);
        if (name->checkState() == Qt::Checked)
            entries.append({name->data(ProductRole).value<qsizetype>(),
                            std::clamp(products_->item(row, QuantityColumn)->data(Qt::EditRole).toInt(), 1,
                                       MaxListQuantity)});
    }
    return entries;
}

void CompanionWindow::replan() {
    if (worker_) {
        rerun_ = true; // the running plan is dropped when it ends, and this one starts
        return;
    }
    startPlan();
}

void CompanionWindow::startPlan() {
    // Every input is read now, on this thread, so later edits do not reach this plan.
    rerun_ = false;
    ShoppingList list;
    list.entries = ticked();
    list.unknown = unknown_;
    PlanOptions options;
    options.oldCutOff = oldPriceCutOff(QDate::currentDate(), DefaultStaleMonths);
    options.shopList = shopList_;
    if (shopCount_->value() > 0)
        options.maxShops = shopCount_->value();
    QStringList allowed;
    // all stays true when every shop is ticked or there are no shops, and then no onlyShops limit
    // is set.
    bool all = true;
    for (int i = 0; i < shops_->count(); ++i) {
        if (shops_->item(i)->checkState() == Qt::Checked)
            allowed << shops_->item(i)->text();
        else
            all = false;
    }
    if (!all)
        options.onlyShops = allowed;
    // The worker reads its own copies (shared, never written while it runs).
    auto result = std::make_shared<ShoppingPlan>();
    // The thread and the finished handler share result, so it lives as long as either needs it;
    // the notebook is copied into the lambda.
    worker_ = QThread::create(
        [notebook = notebook_, list, options, result] { *result = makePlan(notebook, list, options); });
    // Runs on the window's thread; the finished thread is released with deleteLater because this
    // runs inside its own signal.
    connect(worker_, &QThread::finished, this, [this, result] {
        worker_->deleteLater();
        worker_ = nullptr;
        if (rerun_) {
            startPlan(); // stale: the newest ticks and shops are planned instead
            return;
        }
        plan_ = std::move(*result);
        showPlan();
    });
    worker_->start();
}

void CompanionWindow::waitForPlan() {
    // Loops because a finished plan may start another when rerun_ is set. Sending the queued
    // MetaCall events runs the finished handler now, which clears or replaces worker_ and shows
    // the plan; without it, wait would return at once and the loop would never end.
    while (worker_) {
        worker_->wait();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

void CompanionWindow::showPlan() {
    planView_->clear();
    // Each shop is a top-level row with its subtotal in the amount column and its items below it,
    // expanded.
    for (const PlanStop& stop : plan_.stops) {
        auto* shop =
            new QTreeWidgetItem(planView_, {stop.shop, QString(), QString(), totalText(stop.subtotal)});
        alignAmounts(shop);
        for (const PlannedItem& item : stop.items) {
            const QString date = shownDate(item.price.date, item.price.dateText);
            alignAmounts(new QTreeWidgetItem(
                shop, {item.name, formatDisplay(item.price.price), QString::number(item.quantity),
                       totalText(item.cost), item.price.old ? date + u" ※古い価格"_s : date}));
        }
        shop->setExpanded(true);
    }
    // What the plan buys nowhere and the lines that named no product, under their own headings.
    if (!plan_.unpriced.isEmpty()) {
        auto* group = new QTreeWidgetItem(planView_, {u"価格の分からない品"_s});
        for (const QString& name : plan_.unpriced)
            new QTreeWidgetItem(group, {name});
        group->setExpanded(true);
    }
    if (!plan_.unknown.isEmpty()) {
        auto* group = new QTreeWidgetItem(planView_, {u"ノートにない品"_s});
        for (const UnknownLine& u : plan_.unknown)
            new QTreeWidgetItem(group, {unknownLineText(u)});
        group->setExpanded(true);
    }
    alignAmounts(planView_->headerItem());

    QStringList lines = planSummaryLines(plan_);
    if (!plan_.unpriced.isEmpty())
        lines << u"価格の分からない品: "_s + plan_.unpriced.join(u'、');
    if (plan_.anyOld())
        lines << oldPricesNote(plan_);
    if (!plan_.proven)
        lines << notProvenText();
    summary_->setText(lines.join(u'\n'));
    // Print and browser need something to show; the report needs only an open notebook.
    const bool any = plan_.itemCount() > 0 || !plan_.unpriced.isEmpty() || !plan_.unknown.isEmpty();
    printButton_->setEnabled(any);
    browserButton_->setEnabled(any);
    reportButton_->setEnabled(!notebookPath_.isEmpty());
}

bool CompanionWindow::loadList(const QString& path) {
    QStringList lines;
    try {
        lines = textfile::decode(textfile::readBytes(path)).lines;
    } catch (const AppError& error) {
        desktop_.tell(this, error.message());
        return false;
    }
    const ShoppingList list = readShoppingList(
        lines, notebook_, notebookFileIsCp932(notebookPath_) ? ListNames::Cp932Twins : ListNames::AsTyped);
    unknown_ = list.unknown;
    filling_ = true;
    // Every row is set: listed products ticked with the list's quantity, all others unticked with
    // 1, so loading replaces the ticks instead of adding to them.
    for (int row = 0; row < products_->rowCount(); ++row) {
        QStandardItem* name = products_->item(row, NameColumn);
        const qsizetype product = name->data(ProductRole).value<qsizetype>();
        const auto it = std::find_if(list.entries.cbegin(), list.entries.cend(),
                                     [&](const ListEntry& e) { return e.product == product; });
        name->setCheckState(it == list.entries.cend() ? Qt::Unchecked : Qt::Checked);
        products_->item(row, QuantityColumn)
            ->setData(it == list.entries.cend() ? 1 : it->quantity, Qt::EditRole);
    }
    filling_ = false;
    // One plan for the whole load, after filling_ is cleared.
    replan();
    // Unknown lines are reported with their line number and, where there are any, the suggested
    // names; the load still counts as done.
    if (!list.unknown.isEmpty()) {
        QStringList message{u"ノートにない品がありました:"_s};
        for (const UnknownLine& u : list.unknown)
            message << (u.closest.isEmpty() ? u"%1行目「%2」"_s.arg(QString::number(u.line), u.text)
                                            : u"%1行目「%2」 もしかして: %3"_s.arg(
                                                  QString::number(u.line), u.text, u.closest.join(u'、')));
        desktop_.tell(this, message.join(u'\n'));
    }
    return true;
}

bool CompanionWindow::saveList(const QString& path) {
    try {
        // Writes the ticked products in table order; unknown lines from a loaded list are not
        // saved.
        textfile::writeFile(path, shoppingListLines(ticked(), notebook_));
    } catch (const AppError& error) {
        desktop_.tell(this, error.message());
        return false;
    }
    return true;
}

QString CompanionWindow::notebookName() const {
    return QFileInfo(notebookPath_).fileName();
}

void CompanionWindow::printList(QPrinter& printer) {
    // The printout must show the plan for the current ticks, so any running plan is finished
    // first.
    waitForPlan();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(planHtml(plan_, notebookName(), CheckBoxes::Squares)));
    document.print(&printer);
}

void CompanionWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    // A4 is preset; the dialog may change it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printList(printer);
}

// Writes a temporary page and hands it to the browser; the page goes once the browser had time.
static void openPage(QWidget* window, const CompanionDesktop& desktop, const QByteArray& html) {
    QString error;
    const QString page = companionfiles::writeTemporaryPage(html, &error);
    if (page.isEmpty()) {
        desktop.tell(window, u"一時ファイルを書けません（%1）"_s.arg(error));
        return;
    }
    const QString failure = desktop.openInBrowser(page);
    if (!failure.isEmpty()) {
        // A page the browser never got is removed at once.
        QFile::remove(page);
        desktop.tell(window, u"ブラウザーで開けませんでした: %1"_s.arg(failure));
        return;
    }
    // The timer has the window as context, so it is dropped if the window goes first.
    QTimer::singleShot(PageLifeMs, window, [page] { QFile::remove(page); });
}

void CompanionWindow::openBrowser() {
    waitForPlan();
    openPage(this, desktop_, planHtml(plan_, notebookName()));
}

void CompanionWindow::report() {
    // The report is built from the notebook itself, so it does not wait for a plan.
    openPage(this, desktop_, reportHtml(notebook_, notebookName(), QDate::currentDate()));
}
