// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "tables/TableStop.h"

class QWidget;

// Every modal dialog, message box and shell open of the window goes through
// here, so that tests can answer them in advance instead of a user.
class Dialogs {
public:
    // The caption of every message box.
    static QString ApplicationTitle();

    // A plain message with one OK button.
    static void Message(QWidget* parent, const QString& text);
    // An error box with one OK button.
    static void Error(QWidget* parent, const QString& text);
    // A question with Yes and No; true for Yes.
    static bool Question(QWidget* parent, const QString& text);
    // The folder dialog; opens at the last confirmed folder. Empty when cancelled.
    static QString ChooseFolder(QWidget* parent);
    // The save dialog with `fileName` in `folder` and the name filters
    // `filters`, the first one chosen at the start; it asks no overwrite
    // question of its own. Sets `chosenFilter` to the filter the user left
    // chosen. Empty when cancelled.
    static QString SaveFileName(QWidget* parent, const QString& fileName, const QString& folder,
                                const QStringList& filters, QString& chosenFilter);
    // The file dialog of a table of texts (.csv, .tsv, .jsonl, .xlsx). Empty when cancelled.
    static QString OpenTableFile(QWidget* parent);
    // The columns (and sheet) of a table, chosen in TableColumnsDialog;
    // `read(sheet, stop)` gives what a table offers (run off the window's
    // thread; `stop` asks it to give up).
    // False when cancelled or when reading failed; then `error` says why.
    struct TableChoice {
        QString text, id, sheet;
    };
    struct TableHeader {
        QStringList sheets;   // a workbook's, in its order; none for other tables
        QStringList columns;  // of the sheet asked for
    };
    static bool ChooseTableColumns(QWidget* parent, const QString& table,
                                   const std::function<TableHeader(const QString& sheet, const TableStop& stop)>& read,
                                   TableChoice& choice, QString& error);
    // Opens `url` (a folder, a mail link) with the desktop; failures are ignored.
    static void Open(const QUrl& url);

    // Scripted mode for tests: nothing is shown or opened. Questions take the
    // queued answers (No when none is left), the folder and save dialogs the
    // queued paths (cancel when none is left, or for an empty path), the save
    // dialog with the queued filter (the first one when none was given). Every
    // message and question text is recorded in Shown(), every url in Opened(),
    // and the arguments of the last save dialog in LastSaveRequest() (file
    // name, folder, the filters joined by ";;").
    static void StartScript();
    static void QueueAnswer(bool yes);
    static void QueueFolder(const QString& folder);
    static void QueueSaveName(const QString& path, const QString& filter = {});
    // The table file dialog takes the queued paths (cancel when none is
    // left); the columns dialog is made, its reading waited for, and set to
    // the queued choice through its boxes (sheet first, then the columns by
    // name), its offered columns recorded in Shown() as "columns: a, b", and
    // taken when the text column is offered (cancel when none is queued).
    static void QueueTableFile(const QString& path);
    static void QueueTableChoice(const TableChoice& choice);
    static QStringList TakeShown();
    static QList<QUrl> TakeOpened();
    static QStringList LastSaveRequest();
};
