// SPDX-License-Identifier: MIT
#include "TForm1.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "AnalysisWork.h"
#include "Anchors.h"
#include "Dialogs.h"
#include "FrozenColumn.h"
#include "Logo.h"
#include "BackgroundWork.h"
#include "ResultChartDialog.h"
#include "ResultExport.h"
#include "ResultTableDelegate.h"
#include "ResultTableModel.h"
#include "TableColumnsDialog.h"
#include "TextDetailDialog.h"
#include "TextListModel.h"
#include "Version.h"
#include "WindowFont.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunEnvironment.h"
#include "results/ElapsedText.h"
#include "results/Provenance.h"
#include "text/Trim.h"
#include "analysis/Timestamp.h"
#include "results/ResultFile.h"
#include "results/ResultFormat.h"
#include "results/ResultSort.h"
#include "selection/TextFilter.h"
#include "tables/TableOfTexts.h"
#include "ui_TForm1.h"
#include "word/Registry.h"
#include "word/WordDetection.h"

namespace {

// The size of tab page the form file places the controls for; the anchors of
// the controls are measured from it (the window opens a little taller, for
// the sophistication box under the options).
constexpr QSize kDesignPageSize(830, 423);

// The folder label's hint, shown under the folder's full path.
const char* const kDirHint = "Double click will open the folder";
// The folder label keeps this distance to the Analyze button beside it.
constexpr int kDirGap = 6;
// The room of the run's status line; a longer file name loses its middle.
constexpr int kRunStatusWidth = 420;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// What work on the pool gave; none, after an error box with what it threw,
// when it failed.
template <typename Result>
std::optional<Result> TakeOrShowError(QWidget* parent, WorkOutcome<Result>& outcome) {
    try {
        return outcome.Take();
    } catch (const std::exception& error) {
        Dialogs::Error(parent, Q(error.what()));
        return std::nullopt;
    }
}

const std::string& DecimalSeparator() {
    static const std::string separator = QLocale::system().decimalPoint().toStdString();
    return separator;
}

// The save dialog starts in the program's folder, or in the user's documents
// when the program's folder cannot be written (an installed program).
QString SaveFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(programFolder).isWritable()) return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetTextEffect(QWidget* label, const QColor& shadow) {
    auto* effect = new QGraphicsDropShadowEffect(label);
    effect->setBlurRadius(0);
    effect->setOffset(1, 1);
    effect->setColor(shadow);
    label->setGraphicsEffect(effect);
}


// How many already listed paths the message names before "...".
constexpr std::size_t kAlreadyListedShown = 5;

// The one message for the paths of a folder that were in the list already:
// the single path's own sentence, or how many there were and the first few.
QString AlreadyListedMessage(const std::vector<std::string>& paths) {
    if (paths.size() == 1) return "The file \"" + Q(paths.front()) + "\" has already in the list!";
    QString message = QStringLiteral("%1 files were already in the list:").arg(paths.size());
    for (std::size_t i = 0; i < paths.size() && i < kAlreadyListedShown; ++i) {
        message += "\n\"" + Q(paths[i]) + "\"";
    }
    if (paths.size() > kAlreadyListedShown) message += QStringLiteral("\n...");
    return message;
}

// Scroll bars of the application's style with a mid grey thumb, so that
// where the view stands shows at a glance.
class ScrollThumbStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar) return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
        if (thumb.isEmpty()) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->state & State_Sunken ? QColor(128, 128, 128) : QColor(160, 160, 160));
        painter->drawRoundedRect(thumb, 2, 2);
        painter->restore();
    }
};

// A column beyond the measures is as wide as its caption needs, at least this.
constexpr int kMinExtraColumnWidth = 80;

// Where the result table keeps, from one start of the program to the next,
// the width the user gave the file column and the order of its rows.
const char* const kFileColumnWidthKey = "ResultTable/FileColumnWidth";
const char* const kSortColumnKey = "ResultTable/SortColumn";
const char* const kSortDescendingKey = "ResultTable/SortDescending";

// The rows of the text list are as wide as the list: a long path loses the
// middle of its folder, so that the file name at its end stays in view.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(parent());
        if (view != nullptr) size.setWidth(std::min(size.width(), view->viewport()->width()));
        return size;
    }
};

}  // namespace

// The texts of a folder on their way into the list.
struct PathsToAdd {
    std::string folder;
    std::vector<ListedPath> paths;
    std::size_t next = 0;  // the next path to add
    bool added = false;    // a path was new to the list
    std::vector<std::string> alreadyListed;  // paths that were in the list before
    int lastFound = -1;                      // the entry of the last of them
};

TForm1::TForm1(QWidget* parent, Registry* registry)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    setFont(WindowFont(13));  // before the controls, so that styled ones take it too
    ui->setupUi(this);
    // The controls are placed for the designed size and keep their edges as
    // it grows; smaller, they would overlap or be cut off.
    setMinimumSize(size());
    SetUpFileList();
    ApplyLook();
    ConnectHandlers();
    if (registry != nullptr) {
        FormCreate(*registry);
    } else {
        FormCreate(*MakePlatformRegistry());
    }
}

void TForm1::SetUpFileList() {
    fileListModel_ = new TextListModel(FileList, ui->clbFileList->fontMetrics(), this);
    ui->clbFileList->setModel(fileListModel_);
    ui->clbFileList->setItemDelegate(new ListRowDelegate(ui->clbFileList));
    ui->clbFileList->setTextElideMode(Qt::ElideMiddle);
    ui->clbFileList->setResizeMode(QListView::Adjust);  // the rows follow the list's width
    ui->clbFileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// What the form file cannot say: pixel fonts, anchors, the logo, text effects
// and labels that size themselves to their text.
void TForm1::ApplyLook() {
    for (QWidget* page : {ui->tabSettings, ui->tabAnalyse, ui->tabAbout}) {
        new Anchors(page, kDesignPageSize);
    }
    ui->Image1->setPixmap(LogoPixmap(ui->Image1->width()));
    for (QWidget* label : {ui->RzLabel1, ui->RzLabel6}) SetTextEffect(label, Qt::white);
    for (QWidget* label : {ui->RzLabel4, ui->RzLabel3}) SetTextEffect(label, Qt::gray);
    SetTextEffect(ui->RzLabel2, QColor(192, 192, 192));
    // Labels that size themselves to their text; the address covers the blanks after the sentence.
    for (QLabel* label : {static_cast<QLabel*>(ui->RzLabel2), ui->RzLabel4, ui->RzLabel3}) {
        label->resize(label->sizeHint().width(), label->height());
    }
    const QString sentence = ui->RzLabel6->text().section(QStringLiteral("  "), 0, 0);
    ui->RzLabel2->move(
        ui->RzLabel6->x() + ui->RzLabel6->fontMetrics().horizontalAdvance(sentence + ' '),
        ui->RzLabel2->y());
    QPalette table = ui->lsvResult->palette();  // the selection stays visible without focus
    table.setBrush(QPalette::Inactive, QPalette::Highlight,
                   table.brush(QPalette::Active, QPalette::Highlight));
    table.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   table.brush(QPalette::Active, QPalette::HighlightedText));
    ui->lsvResult->setPalette(table);
    // The style's thumb stands out from its groove by a shade only.
    auto* thumbs = new ScrollThumbStyle;
    thumbs->setParent(this);
    for (QScrollBar* bar : findChildren<QScrollBar*>()) bar->setStyle(thumbs);
    resultModel_ = new ResultTableModel(DecimalSeparator(), this);
    ui->lsvResult->setModel(resultModel_);
    ui->lsvResult->setItemDelegate(new ResultTableDelegate(ui->lsvResult));
    // Rows are picked as in a spreadsheet (Shift, Ctrl, Ctrl+A) to be copied.
    ui->lsvResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->lsvResult->installEventFilter(this);
    // The sorted column shows its direction; the file column stays in view
    // when the table scrolls sideways.
    ui->lsvResult->horizontalHeader()->setSortIndicatorShown(true);
    new FrozenColumn(ui->lsvResult);
    // The citation is the one the exports' provenance gives.
    ui->memoInfo->setPlainText('\n' + Q(Citation(LEXIVANE_VERSION)));
    ShowRunStatusInTabRow();
}

// The status line of a run stands in the free room right of the tabs, in
// the style of the count line, so that it shows on every page.
void TForm1::ShowRunStatusInTabRow() {
    lblRunStatus = new QLabel(ui->PageControl1);
    lblRunStatus->setObjectName(QStringLiteral("lblRunStatus"));
    lblRunStatus->setFont(ui->lblFileInfo->font());
    lblRunStatus->setPalette(ui->lblFileInfo->palette());
    lblRunStatus->setTextFormat(Qt::PlainText);  // a file name is never markup
    lblRunStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRunStatus->setContentsMargins(0, 0, 6, 0);
    lblRunStatus->hide();
    ui->PageControl1->setCornerWidget(lblRunStatus, Qt::TopRightCorner);
}

void TForm1::ConnectHandlers() {
    connect(ui->btnChoseText, &QPushButton::clicked, this, &TForm1::btnChoseTextClick);
    connect(ui->btnOpenTable, &QPushButton::clicked, this, &TForm1::btnOpenTableClick);
    connect(ui->clbFileList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!highlightByCode_) clbFileListClick(current.row());
            });
    connect(fileListModel_, &TextListModel::CheckToggled, this, &TForm1::clbFileListClickCheck);
    connect(ui->btnClearSel, &QPushButton::clicked, this, &TForm1::btnClearSelClick);
    connect(ui->lblDir, &ClickLabel::clicked, this, &TForm1::lblDirClick);
    connect(ui->edtFileFilter, &QLineEdit::textChanged, this, &TForm1::edtFileFilterChange);
    connect(ui->edtFileFilter, &QLineEdit::returnPressed, this, &TForm1::edtFileFilterKeyPress);
    connect(ui->btnFilter, &QPushButton::clicked, this, &TForm1::btnFilterClick);
    connect(ui->btnAnalyze, &QPushButton::clicked, this, &TForm1::btnAnalyzeClick);
    connect(ui->btnAnalyzeNew, &QPushButton::clicked, this, &TForm1::btnAnalyzeClick);
    connect(ui->lsvResult->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TForm1::lsvResultColumnClick);
    connect(ui->lsvResult->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (column == 0 && !settingWidths_) QSettings().setValue(kFileColumnWidthKey, width);
            });
    connect(ui->btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
    connect(ui->chxDiversity, &QCheckBox::toggled, ui->spnMattrWindow, &QWidget::setEnabled);
    connect(ui->lsvResult, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { lsvResultDblClick(index.row()); });
    connect(ui->btnChart, &QPushButton::clicked, this, &TForm1::btnChartClick);
    connect(ui->RzLabel2, &ClickLabel::clicked, this, &TForm1::RzLabel2Click);
}

TForm1::~TForm1() { FormClose(); }

void TForm1::FormCreate(Registry& registry) {
    WordVersion = DetectWordVersion(registry);
    if (WordVersion.empty()) {
        Dialogs::Message(this, QStringLiteral("You should instal Microsoft Office Word first!"));
        // Ends the program as soon as its event loop runs.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    ui->lblDir->clear();
    ui->lblDir->setToolTip(QString::fromLatin1(kDirHint));
    ui->lblFileInfo->clear();
    ui->lblDir->setEnabled(false);
    ui->plSettings->setEnabled(false);
    ui->PageControl1->setTabEnabled(ui->PageControl1->indexOf(ui->tabAnalyse), false);
    setWindowTitle(windowTitle() + "  (Using Microsoft Office Word " + Q(WordVersion) + ")");
    const QSettings settings;
    SortColumn = std::max(0, settings.value(kSortColumnKey, 0).toInt());
    SortClicks = settings.value(kSortDescendingKey, false).toBool() ? 1 : 0;
    SetupResultColumns();
    ShowSort();
    for (int i = 1; i <= 40; ++i) ui->cbxSTTR_N->addItem(QString::number(i * 100));
    ui->cbxSTTR_N->setCurrentIndex(0);
}

void TForm1::FormClose() {
    Results.clear();
}

void TForm1::SetStatisticsSessionMaker(
    std::function<std::unique_ptr<StatisticsSession>()> maker) {
    makeStatisticsSession_ = std::move(maker);
}

bool TForm1::Busy() const { return run_ != nullptr || adding_ || detailLoading_; }

void TForm1::closeEvent(QCloseEvent* event) {
    if (run_ != nullptr || adding_) {  // the run or the adding ends first
        closeRequested_ = true;
        if (tableListingStop_) *tableListingStop_ = true;
        if (run_ != nullptr) {
            run_->RequestStop();
            ShowStopping();
        }
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// A close during a run shows at once that it was heard: the run ends after
// the text in hand, and nothing else may be started meanwhile.
void TForm1::ShowStopping() {
    lblRunStatus->setText(QStringLiteral("Stopping after the current text..."));
    QTabWidget* pages = ui->PageControl1;
    for (int page = 0; page < pages->count(); ++page) pages->setTabEnabled(page, false);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lsvResult && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QList<int> rows;
        for (const QModelIndex& index : ui->lsvResult->selectionModel()->selectedRows()) rows << index.row();
        if (!rows.isEmpty()) QGuiApplication::clipboard()->setText(resultModel_->RowsAsText(rows));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::RzLabel2Click() {
    Dialogs::Open(
        QUrl(QStringLiteral("mailto:bugs@lexivane.example.org;support@lexivane.example.org")));
}

// ---- The text list ----

void TForm1::btnChoseTextClick() {
    if (Busy()) return;
    const QString folder = Dialogs::ChooseFolder(this);
    if (folder.isEmpty()) {
        ShowListState();
        return;
    }
    adding_ = true;
    // A folder of many thousand files takes a while to list.
    const std::string path = folder.toStdString();
    const bool allDocuments = ui->chxAllDocuments->isChecked();
    StartOffThread(this, ui->tabSettings, [path, allDocuments] { return CandidatePaths(path, allDocuments); },
                   [this, path](WorkOutcome<std::vector<ListedPath>>& listed) {
                       TextsListed(path, TakeOrShowError(this, listed));
                   });
}

void TForm1::btnOpenTableClick() {
    if (Busy()) return;
    const QString file = Dialogs::OpenTableFile(this);
    if (file.isEmpty()) return;
    const std::string table = file.toStdString();
    const std::optional<TableFormat> format = TableFormatOf(table);
    if (!format) {
        Dialogs::Error(this, QStringLiteral("\"%1\" is no table of texts: its name ends in neither .csv, .tsv, "
                                            ".jsonl nor .xlsx.").arg(file));
        return;
    }
    // The sheets and columns are read off the window's thread: a large
    // table takes a while.
    Dialogs::TableChoice choice;
    QString error;
    if (!Dialogs::ChooseTableColumns(this, Q(FileNamePart(table)), TableHeaderReader(table, *format), choice, error)) {
        if (!error.isEmpty()) Dialogs::Error(this, error);
        return;
    }
    adding_ = true;
    // A table of many thousand rows takes a while to list.
    const TableColumns columns{choice.text.toStdString(), choice.id.toStdString(), choice.sheet.toStdString()};
    tableListingStop_ = std::make_shared<std::atomic<bool>>(false);
    StartOffThread(
        this, ui->tabSettings,
        [table, format, columns, stop = tableListingStop_] {
            return TableEntries(table, *format, columns, [stop] { return stop->load(); });
        },
        [this, table](WorkOutcome<std::vector<TextEntry>>& listed) {
            tableListingStop_.reset();
            if (closeRequested_) return TextsAdded();  // the window goes: the rows are not wanted
            TableRowsListed(table, TakeOrShowError(this, listed));
        });
}

void TForm1::TableRowsListed(const std::string& table, std::optional<std::vector<TextEntry>> rows) {
    if (FileList.Size() > 0 && rows && Dialogs::Question(this, QStringLiteral("Clear the file list?"))) {
        FileList.Clear();
        fileListModel_->ShowCleared();
    }
    if (rows) {
        std::vector<std::string> alreadyListed;
        int lastFound = -1;
        for (TextEntry& row : *rows) {
            std::string path = row.path;
            const int found = FileList.AppendEntryIfNew(std::move(row));
            if (found < 0) continue;
            alreadyListed.push_back(std::move(path));
            lastFound = found;
        }
        fileListModel_->ShowAppended();
        if (alreadyListed.size() < rows->size()) SetDirText(FolderPart(table));
        if (!alreadyListed.empty()) {
            Dialogs::Message(this, AlreadyListedMessage(alreadyListed));
            MoveHighlight(lastFound);
        }
    }
    TextsAdded();
}

void TForm1::TextsListed(const std::string& folder, std::optional<std::vector<ListedPath>> paths) {
    if (FileList.Size() > 0 && paths && Dialogs::Question(this, QStringLiteral("Clear the file list?"))) {
        FileList.Clear();
        fileListModel_->ShowCleared();
        listFolders_.clear();
        checkedByFilter_.reset();
    }
    if (!paths || paths->empty()) {
        TextsAdded();
        return;
    }
    // A folder of many thousand files takes a while to come into the list.
    auto adding = std::make_shared<PathsToAdd>();
    adding->folder = folder;
    adding->paths = std::move(*paths);
    SlicedWork::Start(
        this, ui->tabSettings,
        [this, adding] {
            if (adding->next == adding->paths.size()) return false;
            AddText(*adding, adding->paths[adding->next++]);
            return true;
        },
        [this] { fileListModel_->ShowAppended(); },
        [this, adding] {
            fileListModel_->ShowAppended();
            if (adding->added) {  // its texts came in checked: the filter no longer chose the checks
                if (std::find(listFolders_.begin(), listFolders_.end(), adding->folder) == listFolders_.end()) {
                    listFolders_.push_back(adding->folder);
                }
                checkedByFilter_.reset();
            }
            // One message for all texts already listed, however many: a box
            // per file would hold the user for thousands of clicks.
            if (!adding->alreadyListed.empty()) {
                Dialogs::Message(this, AlreadyListedMessage(adding->alreadyListed));
                MoveHighlight(adding->lastFound);
            }
            TextsAdded();
        });
}

void TForm1::AddText(PathsToAdd& adding, const ListedPath& listed) {
    const int found = FileList.AppendIfNew(listed);
    if (found < 0) {
        if (!adding.added) SetDirText(adding.folder);  // the same folder for every entry added
        adding.added = true;
        return;
    }
    adding.alreadyListed.push_back(listed.path);
    adding.lastFound = found;
}

void TForm1::TextsAdded() {
    adding_ = false;
    if (closeRequested_) {  // a close while the texts came in
        close();
    } else {
        ShowListState();
    }
    emit WorkEnded();
}

void TForm1::ShowListState() {
    if (FileList.Size() == 0) return;
    ui->lblDir->setEnabled(true);
    ui->plSettings->setEnabled(true);
    SelectedCount = FileList.CountChecked();
    ShowCount();
    SetAnalyzeEnabled(SelectedCount > 0);
}

void TForm1::clbFileListClick(int row) {
    if (row >= 0) SetDirText(FolderPart(FileList.Entries()[row].path));
}

void TForm1::clbFileListClickCheck(int) {
    checkedByFilter_.reset();  // chosen by hand now
    const int n = FileList.CountChecked();
    ui->PageControl1->setTabEnabled(ui->PageControl1->indexOf(ui->tabAnalyse), n != 0);
    SelectedCount = n;
    ShowCount();
    SetAnalyzeEnabled(n > 0);
}

void TForm1::btnClearSelClick() {
    checkedByFilter_.reset();
    FileList.SetAllChecked(false);
    ShowChecks();
    SelectedCount = 0;
    SetAnalyzeEnabled(false);
    ShowCount();
}

void TForm1::lblDirClick() { Dialogs::Open(QUrl::fromLocalFile(dirPath_)); }

void TForm1::ShowChecks() { fileListModel_->ShowChecks(); }

void TForm1::ShowCount() { ui->lblFileInfo->setText(Q(CountLine(SelectedCount, FileList.Size()))); }

void TForm1::MoveHighlight(int row) {
    highlightByCode_ = true;
    ui->clbFileList->setCurrentIndex(fileListModel_->index(row));
    highlightByCode_ = false;
}

// A path too long for the room before the Analyze button loses its middle;
// the tooltip shows it whole.
void TForm1::SetDirText(const std::string& folder) {
    dirPath_ = Q(folder);
    QLabel* label = ui->lblDir;
    const int room = ui->btnAnalyzeNew->x() - kDirGap - label->x();
    label->setText(label->fontMetrics().elidedText(dirPath_, Qt::ElideMiddle, room));
    label->setToolTip(dirPath_ + '\n' + QString::fromLatin1(kDirHint));
    label->resize(std::min(label->sizeHint().width(), room), label->height());
}

void TForm1::SetAnalyzeEnabled(bool enabled) {
    ui->btnAnalyze->setEnabled(enabled);
    ui->btnAnalyzeNew->setEnabled(ui->btnAnalyze->isEnabled());
}

// ---- The filter ----

std::string TForm1::FilterText() const {
    return std::string(Trim(ui->edtFileFilter->text().toStdString()));
}

void TForm1::edtFileFilterChange(const QString&) {
    ui->btnFilter->setEnabled(!FilterText().empty());
}

void TForm1::edtFileFilterKeyPress() {
    if (!FilterText().empty()) ui->btnFilter->click();
}

void TForm1::btnFilterClick() {
    if (FileList.Size() == 0) return;
    std::vector<bool> matches;
    try {
        // Every path is matched before anything changes, so a malformed
        // expression or a limit reached on any path changes nothing.
        const TextFilter filter(FilterText());
        for (const TextEntry& entry : FileList.Entries()) matches.push_back(filter.Matches(entry.path));
    } catch (const std::exception& error) {
        Dialogs::Error(this, Q(error.what()));
        return;
    }
    FileList.SetAllChecked(false);
    for (int row = 0; row < FileList.Size(); ++row) {
        const std::string& path = FileList.Entries()[row].path;
        if (!matches[row]) continue;
        FileList.SetChecked(row, true);
        MoveHighlight(row);
        SetDirText(FolderPart(path));
    }
    checkedByFilter_ = FilterText();
    ShowChecks();
    SelectedCount = FileList.CountChecked();
    SetAnalyzeEnabled(SelectedCount > 0);
    ShowCount();
}

// ---- The analysis run ----

// The listed folders that hold a checked text: where the run's texts came from.
std::vector<std::string> TForm1::FoldersOfCheckedTexts() const {
    std::vector<std::string> folders;
    for (const std::string& folder : listFolders_) {
        const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
        const auto& entries = FileList.Entries();
        if (std::any_of(entries.begin(), entries.end(), [&prefix](const TextEntry& entry) {
                return entry.checked && entry.path.starts_with(prefix);
            })) {
            folders.push_back(folder);
        }
    }
    return folders;
}

void TForm1::btnAnalyzeClick() {
    if (Busy()) return;
    const RunSettings settings = CurrentRunSettings();
    runGroups_ = ChosenColumnGroups();
    runProvenance_ = ProvenanceOfRun(settings, std::time(nullptr));
    runProvenance_.folders = FoldersOfCheckedTexts();
    runProvenance_.filter = checkedByFilter_;
    runDecoding_ = settings.decoding;
    SetRunning(true);
    runClock_.start();
    run_ = std::make_unique<AnalysisWork>(FileList.Entries(), settings, makeStatisticsSession_);
    connect(run_.get(), &AnalysisWork::Progress, this, &TForm1::ShowProgress);
    connect(run_.get(), &AnalysisWork::Finished, this, &TForm1::RunEnded);
    run_->Start();
}

void TForm1::RunEnded() {
    RunOutcome outcome = run_->TakeOutcome();
    run_.release()->deleteLater();  // it is emitting the signal that called this
    Results = std::move(outcome.results);
    FillResultTable();
    SetRunning(false);
    ShowRunEnd(outcome);
    emit WorkEnded();
}

void TForm1::ShowRunEnd(const RunOutcome& outcome) {
    if (closeRequested_) {  // the window goes: nothing more is shown or opened
        close();
        return;
    }
    if (outcome.listsWritten) {
        Dialogs::Open(QUrl::fromLocalFile(Q(outcome.listFolder.string())));
    }
    if (outcome.error) {
        Dialogs::Error(this, Q(*outcome.error) +
                                 QStringLiteral("\n%1 text(s) were measured before it.")
                                     .arg(outcome.measuredBeforeError));
    } else {
        Dialogs::Message(this, Q(ElapsedText(outcome.elapsedMs, DecimalSeparator())));
    }
}

// The bar weighs the texts by their bytes, so that it stands still while a
// long text is measured rather than run ahead; a step per text begun keeps
// it moving over many small ones. The time left shows on it once the
// estimate is stable.
int TForm1::ByteSteps() const { return 100 * std::max(SelectedCount, 10); }

void TForm1::ShowProgress(int position, const QString& path, double doneShare) {
    QProgressBar* bar = ui->ProgressBar1;
    bar->setValue(position + static_cast<int>(std::lround(doneShare * ByteSteps())));
    const QString left = Q(RemainingTimeText(doneShare, runClock_.elapsed()));
    bar->setFormat(left);
    bar->setTextVisible(!left.isEmpty());
    if (closeRequested_) return;  // the status line says that the run stops
    QString name = Q(FileNamePart(path.toStdString()));
    for (QChar& c : name) {
        if (c.unicode() < 0x20) c = u' ';  // a line break in a name keeps the line one line
    }
    const QString text =
        QStringLiteral("%1 of %2: %3").arg(position).arg(SelectedCount).arg(name);
    lblRunStatus->setText(lblRunStatus->fontMetrics().elidedText(
        text, Qt::ElideMiddle, kRunStatusWidth - lblRunStatus->contentsMargins().right()));
}

RunSettings TForm1::CurrentRunSettings() const {
    RunSettings settings;
    settings.basis = ui->cbxSTTR_N->currentText().toInt();
    settings.wordLists = ui->chxWordFre->isChecked();
    settings.lemmaLists = ui->chxLemmaFre->isChecked();
    FillRunEnvironment(settings, ThisProcessPlace(ThisProgramFolder()));
    settings.threads = runThreads_;
    settings.diversity = ui->chxDiversity->isChecked();
    settings.sophistication = ui->grpSophistication->isChecked();
    settings.decoding.unicodeLetters = ui->chxUnicodeLetters->isChecked();
    settings.mattrWindow = ui->spnMattrWindow->value();
    return settings;
}

unsigned TForm1::ChosenColumnGroups() const {
    return kMeasureColumns | (ui->chxDiversity->isChecked() ? kDiversityColumns : 0u) |
           (ui->chxFormulas->isChecked() ? kFormulaColumns : 0u) |
           (ui->grpSophistication->isChecked() ? kSophisticationColumns : 0u);
}

void TForm1::SetRunning(bool running) {
    lblRunStatus->clear();
    // Hidden, the status line takes no room from the tabs.
    lblRunStatus->setMinimumWidth(running ? kRunStatusWidth : 0);
    lblRunStatus->setVisible(running);
    QTabWidget* pages = ui->PageControl1;
    pages->setTabEnabled(pages->indexOf(ui->tabAnalyse), true);
    if (running) pages->setCurrentWidget(ui->tabAnalyse);
    pages->setTabEnabled(pages->indexOf(ui->tabSettings), !running);
    ui->ProgressBar1->setRange(0, SelectedCount + ByteSteps());
    ui->ProgressBar1->setValue(0);
    ui->ProgressBar1->setFormat(QString());
    ui->ProgressBar1->setTextVisible(false);
    ui->ProgressBar1->setVisible(running);
    ui->btnSave->setEnabled(!running && resultModel_->rowCount() > 0);
    ui->lsvResult->setEnabled(ui->btnSave->isEnabled());
    ui->btnChart->setEnabled(ui->btnSave->isEnabled());
}

// ---- The result table ----

void TForm1::SetupResultColumns() {
    QTableView* table = ui->lsvResult;
    resultModel_->Show(ResultTable(TTReadabilityArray{}, kMeasureColumns));
    SetResultColumnWidths();
    table->horizontalHeader()->setSectionsClickable(true);
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 4);
}

// The widths of the file and the fourteen measure columns, in pixels at 96 dpi.
constexpr std::array<int, kResultColumnCount> kMeasureColumnWidths = {100, 110, 110, 100, 100, 75, 75, 75,
                                                                      110, 110, 150, 110, 110, 110, 110};

void TForm1::SetResultColumnWidths() {
    QTableView* table = ui->lsvResult;
    const QFontMetrics metrics(table->horizontalHeader()->font());
    settingWidths_ = true;
    for (int column = 0; column < resultModel_->columnCount(); ++column) {
        if (column < kResultColumnCount) {
            table->setColumnWidth(column, kMeasureColumnWidths[static_cast<std::size_t>(column)]);
            continue;
        }
        const QString caption = QString::fromUtf8(resultModel_->Table().Column(column).caption);
        table->setColumnWidth(column, std::max(kMinExtraColumnWidth, metrics.horizontalAdvance(caption) + 24));
    }
    // The file column as wide as the user made it last.
    const int fileWidth = QSettings().value(kFileColumnWidthKey, 0).toInt();
    if (fileWidth > 0 && resultModel_->columnCount() > 0) table->setColumnWidth(0, fileWidth);
    settingWidths_ = false;
}

void TForm1::FillResultTable() {
    // Even a run without measures leaves no older rows.
    resultModel_->Show(ResultTable(Results, runGroups_));
    SetResultColumnWidths();
    // The sort column of the last table, or the file column where the new
    // table has no such column.
    if (SortColumn >= resultModel_->columnCount()) SortColumn = 0;
    ShowSort();  // the table keeps itself in the order of its sort column
}

void TForm1::ShowSort() {
    resultModel_->Sort(SortColumn, SortClicks);
    ui->lsvResult->horizontalHeader()->setSortIndicator(
        SortColumn, SortsAscending(SortClicks) ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TForm1::lsvResultColumnClick(int column) {
    ++SortClicks;
    SortColumn = column;
    ShowSort();
    QSettings settings;
    settings.setValue(kSortColumnKey, SortColumn);
    settings.setValue(kSortDescendingKey, SortClicks % 2 == 1);
}

void TForm1::btnSaveClick() {
    const ResultTable& table = resultModel_->Table();
    if (table.RowCount() == 0) return;
    const std::string name =
        DefaultExportName(TimestampTextNow(), WordVersion, ui->cbxSTTR_N->currentText().toStdString());
    QStringList filters;
    for (const ExportType& type : ExportTypes()) filters << QString::fromUtf8(type.filter);
    QString filter;
    const QString chosen = Dialogs::SaveFileName(this, Q(name), SaveFolder(), filters, filter);
    if (chosen.isEmpty()) return;
    // A typed extension of a known type chooses it; otherwise the type chosen
    // in the dialog gives its extension.
    const ExportType* typed = nullptr;
    for (const ExportType& known : ExportTypes()) {
        if (chosen.endsWith(QString::fromUtf8(known.extension), Qt::CaseInsensitive)) typed = &known;
    }
    const ExportType& type = typed != nullptr ? *typed : ExportTypeOf(filter.toStdString());
    const std::string path = WithExtension(chosen.toStdString(), type.extension);
    if (QFileInfo::exists(Q(path)) &&
        !Dialogs::Question(this, QStringLiteral("File exists, overwrite it?"))) {
        return;
    }
    runProvenance_.texts = Results.size();
    try {
        WriteExport(type, path, table, runProvenance_, DecimalSeparator());
    } catch (const std::exception& error) {
        Dialogs::Error(this, Q(error.what()));
    }
}

void TForm1::lsvResultDblClick(int row) {
    const ResultTable& table = resultModel_->Table();
    if (Busy() || row < 0 || row >= table.RowCount()) return;
    detailLoading_ = true;
    const TReadability& record = table.Record(row);
    const int entry = FileList.Find(record.Path);  // a table's row is read from its table
    ShowTextDetail(
        this, record, runDecoding_, DecimalSeparator(),
        [this] {
            detailLoading_ = false;
            emit WorkEnded();
        },
        entry >= 0 ? FileList.Entries()[entry].source : nullptr);
}

void TForm1::btnChartClick() {
    if (resultModel_->Table().RowCount() == 0) return;
    auto* chart = new ResultChartDialog(this, ShownRecords(), ShownColumns());
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->show();
}

TTReadabilityArray TForm1::ShownRecords() const {
    const ResultTable& table = resultModel_->Table();
    TTReadabilityArray records;
    for (int row = 0; row < table.RowCount(); ++row) records.push_back(table.Record(row));
    return records;
}

std::vector<const TableColumn*> TForm1::ShownColumns() const {
    const ResultTable& table = resultModel_->Table();
    std::vector<const TableColumn*> columns;
    for (int column = 0; column < table.ColumnCount(); ++column) columns.push_back(&table.Column(column));
    return columns;
}
