// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/AnalysisRun.h"
#include "results/Provenance.h"
#include "documents/TextDecoding.h"
#include "results/ResultRecord.h"
#include "results/TableColumns.h"
#include "selection/TextList.h"

namespace Ui {
class TForm1;
}
class AnalysisWork;
class QLabel;
class TextListModel;
class Registry;
class ResultTableModel;
struct PathsToAdd;

// The main window: the text list with its filter and the run settings
// ("Settings"), the result table with its export ("Results"), and "About".
// Each handler reads the widgets, calls the core and writes the widgets.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Looks for the word processor in `registry`, this platform's registry
    // when null.
    explicit TForm1(QWidget* parent = nullptr, Registry* registry = nullptr);
    ~TForm1() override;

    // Makes each run's statistics session (the built-in engine when empty);
    // tests give one that lets them step into a run.
    void SetStatisticsSessionMaker(std::function<std::unique_ptr<StatisticsSession>()> maker);
    // Worker threads of each run (0, the default: one per core); tests that
    // step through a run text by text use one.
    void SetRunThreads(int threads) { runThreads_ = threads; }

    // True while work started by a command goes on (see BackgroundWork.h): a
    // folder's texts being listed and added, a run, a text read for its
    // detail view. A command that would start more work meanwhile does
    // nothing.
    bool Busy() const;

signals:
    // Such work has ended and the window shows what it came to.
    void WorkEnded();

protected:
    // A close during a run stops the run after its current text and closes
    // then; a close while a folder is being added closes once it is in.
    void closeEvent(QCloseEvent* event) override;
    // Ctrl+C (the platform's Copy) in the result table copies its selected rows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLook();
    void SetUpFileList();
    void ShowRunStatusInTabRow();
    void ShowStopping();
    void ConnectHandlers();
    void FormCreate(Registry& registry);
    void FormClose();
    void RzLabel2Click();

    // The text list.
    void btnChoseTextClick();
    // A table's rows into the list, as texts of their own; the second half
    // once they are listed (none when the table could not be read).
    void btnOpenTableClick();
    void TableRowsListed(const std::string& table, std::optional<std::vector<TextEntry>> rows);
    void clbFileListClick(int row);
    void clbFileListClickCheck(int row);
    void btnClearSelClick();
    void lblDirClick();
    // The second half of choosing a folder, once its texts are listed (none
    // when it could not be listed): they come into the list, then TextsAdded.
    void TextsListed(const std::string& folder, std::optional<std::vector<ListedPath>> paths);
    // One listed text into the list, or among those listed already.
    void AddText(PathsToAdd& adding, const ListedPath& listed);
    void TextsAdded();
    void ShowListState();
    void ShowChecks();
    void ShowCount();
    void MoveHighlight(int row);
    void SetDirText(const std::string& folder);
    void SetAnalyzeEnabled(bool enabled);

    // The filter.
    void edtFileFilterChange(const QString& text);
    void edtFileFilterKeyPress();
    void btnFilterClick();
    std::string FilterText() const;

    // The analysis run.
    void btnAnalyzeClick();
    // The second half of Analyze, once the run has ended however it ended.
    void RunEnded();
    // The end of a run as the user learns it: the list folder, the failure or the time it took.
    void ShowRunEnd(const RunOutcome& outcome);
    void ShowProgress(int position, const QString& path, double doneShare);
    // The progress bar's steps for the bytes of the run's texts, beside one step per text.
    int ByteSteps() const;
    // The run's settings as the Settings tab shows them now.
    RunSettings CurrentRunSettings() const;
    // The column groups the Settings tab asks the results to show.
    unsigned ChosenColumnGroups() const;
    void SetRunning(bool running);
    std::vector<std::string> FoldersOfCheckedTexts() const;

    // The result table.
    void SetupResultColumns();
    // Widths of the shown columns; the view forgets them when its columns change.
    void SetResultColumnWidths();
    void FillResultTable();
    void lsvResultColumnClick(int column);
    // Orders the rows by the sort state and shows it on the column's header.
    void ShowSort();
    void btnSaveClick();
    // The detail view of the text on `row`, and the chart of the shown rows.
    void lsvResultDblClick(int row);
    void btnChartClick();
    // The records of the shown rows, in display order, and the shown columns.
    TTReadabilityArray ShownRecords() const;
    std::vector<const TableColumn*> ShownColumns() const;

    std::unique_ptr<Ui::TForm1> ui;
    TextList FileList;
    TextListModel* fileListModel_ = nullptr;  // shows FileList in clbFileList
    bool highlightByCode_ = false;             // the highlight moves, not by the user
    TTReadabilityArray Results;
    ResultTableModel* resultModel_ = nullptr;  // shows the result table in lsvResult
    unsigned runGroups_ = 0;                   // the column groups of the last run
    Provenance runProvenance_;                 // what produced the shown results
    std::vector<std::string> listFolders_;     // the folders whose texts were listed, in the order chosen
    std::optional<std::string> checkedByFilter_;  // the expression that checked the texts, until a hand changes them
    std::string WordVersion;
    QString dirPath_;  // the folder the folder label stands for
    int SelectedCount = 0;
    int SortColumn = 0;
    int SortClicks = 0;
    QLabel* lblRunStatus = nullptr;  // "n of N: name" during a run
    std::unique_ptr<AnalysisWork> run_;  // the run in progress
    QElapsedTimer runClock_;             // since the run began
    std::function<std::unique_ptr<StatisticsSession>()> makeStatisticsSession_;
    int runThreads_ = 0;
    TextDecoding runDecoding_;  // how the last run read its texts
    bool adding_ = false;  // texts of a folder are coming into the list
    // Set when the window closes while a table's rows are being listed: the
    // listing ends at its next look at it, not at the table's end.
    std::shared_ptr<std::atomic<bool>> tableListingStop_;
    bool detailLoading_ = false;  // a text is being read for its detail view
    bool closeRequested_ = false;
    bool settingWidths_ = false;  // column widths set by the program, not the user
};
