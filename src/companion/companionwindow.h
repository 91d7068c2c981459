// The companion window "Pricotta 買い物プラン": a notebook's products to tick with a quantity, the
// shops to go to, and the plan at once (pricotta-cli plan's own planner), with its list to print or
// open in the browser, and the price report. It links the notebook layer and the companion's
// library, never the main window's code.
#pragma once

#include "prices/notebookinput.h"
#include "prices/shoppingplan.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QThread;
class QStandardItemModel;
class QTableView;
class QTreeWidget;

// What the window asks of the desktop; tests put their own in.
struct CompanionDesktop {
    // A file to open or to save to (empty: cancelled).
    std::function<QString(QWidget* parent, const QString& title, bool save)> askFile;
    std::function<void(QWidget* parent, const QString& text)> tell;
    // Hands a page to the browser: an empty text, or why it failed.
    std::function<QString(const QString& path)> openInBrowser;
    static CompanionDesktop real();
};

class CompanionWindow : public QWidget {
  public:
    // `filesFolder`: where zorvan.ini (the recent-file history) and zorvan_店.txt lie.
    CompanionWindow(QString filesFolder, CompanionDesktop desktop, QWidget* parent = nullptr);
    ~CompanionWindow() override;

    // Opens the notebook; false (after telling the user) when it cannot be read.
    bool openNotebook(const QString& path);
    // The newest notebook of the main program's recent-file history, if there is one.
    void openNewestNotebook();
    bool loadList(const QString& path);
    bool saveList(const QString& path);
    // The plan shown. Plans are made on a worker thread, never the window's: a change of the ticks
    // or the shops starts one, and its result is shown when ready unless a newer change came.
    const ShoppingPlan& plan() const { return plan_; }
    // Waits until the plan of the present ticks and shops is shown.
    void waitForPlan();
    bool planPending() const { return worker_ != nullptr; }
    QList<ListEntry> ticked() const;
    // The list as printed: what `plan --format html` shows (planHtml), in points; one A4 page in
    // two columns for a list of 40 items. Waits for the plan of the present ticks first.
    void printList(QPrinter& printer);

  protected:
    // Brings the window, frame included, onto its screen's free area.
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void fillProducts();
    void fillShops();
    void replan();
    void startPlan();
    void showPlan();
    void openBrowser();
    void print();
    void report();
    QString notebookName() const;

    QString filesFolder_;
    CompanionDesktop desktop_;
    QString notebookPath_;
    LoadedNotebook notebook_;
    ShoppingPlan plan_;
    QList<UnknownLine> unknown_; // the loaded list's lines that named no product
    QThread* worker_ = nullptr;  // making a plan
    bool rerun_ = false;         // the ticks or shops changed while it did: its plan is stale
    QStringList shopList_;
    bool filling_ = false;

    QLabel* notebookLabel_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QStandardItemModel* products_ = nullptr;
    QSortFilterProxyModel* shown_ = nullptr;
    QTableView* productView_ = nullptr;
    QSpinBox* shopCount_ = nullptr;
    QListWidget* shops_ = nullptr;
    QTreeWidget* planView_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* browserButton_ = nullptr;
    QPushButton* reportButton_ = nullptr;
};
