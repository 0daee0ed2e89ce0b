// SPDX-License-Identifier: MIT
#include "Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QList>
#include <QComboBox>
#include <QMessageBox>
#include <utility>

#include "TableColumnsDialog.h"
#include "Version.h"

namespace {

// Shows the program's messages, questions and file dialogs, or stands in for the user once
// StartScript() has run. In a script, the Queue methods fill the lists of this one shared struct
// beforehand, the dialog methods take their answers from the front, and texts and links are
// recorded for TakeShown() and TakeOpened() instead of appearing. ChooseTableColumns() differs: it
// builds its real dialog even in a script and works its combo boxes without showing it.
struct Script {
    bool active = false;
    QList<bool> answers;
    QStringList folders;
    QStringList saveNames;
    QStringList saveFilters;  // one per queued name; empty: the first filter
    QStringList tableFiles;
    QList<Dialogs::TableChoice> tableChoices;
    QStringList shown;
    QList<QUrl> opened;
    QStringList lastSaveRequest;
};

Script& TheScript() {
    static Script script;
    return script;
}

template <typename T>
T TakeFirstOr(QList<T>& queue, T fallback) {
    // An empty queue answers with the fallback, which the callers choose to mean a refusal: No for
    // a question, an empty path for a cancelled dialog.
    return queue.isEmpty() ? fallback : queue.takeFirst();
}

// A short message would make a box too narrow for its caption.
void KeepTitleReadable(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    // The caption's width is measured in the box's own font; the 120 pixels on top leave room
    // beside the text.
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
    // An item of no height in a new last row, across all columns, widens the box without moving
    // its contents. The grid takes ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    if (TheScript().active) {
        TheScript().shown << text;
        return;
    }
    QMessageBox box(icon, Dialogs::ApplicationTitle(), text, QMessageBox::Ok, parent);
    KeepTitleReadable(box);
    box.exec();
}

}  // namespace

QString Dialogs::ApplicationTitle() { return QStringLiteral("Lexivane " LEXIVANE_VERSION); }

void Dialogs::Message(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::NoIcon, text);
}

void Dialogs::Error(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Critical, text);
}

bool Dialogs::Question(QWidget* parent, const QString& text) {
    Script& script = TheScript();
    if (script.active) {
        script.shown << text;
        return TakeFirstOr(script.answers, false);
    }
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    KeepTitleReadable(box);
    // Closing the box without a choice counts as No, since only Yes gives true.
    return box.exec() == QMessageBox::Yes;
}

QString Dialogs::ChooseFolder(QWidget* parent) {
    Script& script = TheScript();
    if (script.active) return TakeFirstOr(script.folders, QString());
    // Lives as long as the program, so the next dialog opens at the folder chosen last; a
    // cancelled dialog leaves it as it was.
    static QString lastFolder;
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFilter(dialog.filter() | QDir::Hidden);  // hidden folders are offered too
    if (!lastFolder.isEmpty()) dialog.setDirectory(lastFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    lastFolder = dialog.selectedFiles().constFirst();
    return lastFolder;
}

QString Dialogs::OpenTableFile(QWidget* parent) {
    Script& script = TheScript();
    if (script.active) return TakeFirstOr(script.tableFiles, QString());
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Table"), QString(),
                                        QStringLiteral("Tables of texts (*.csv *.tsv *.jsonl *.xlsx);;All files (*)"));
}

bool Dialogs::ChooseTableColumns(QWidget* parent, const QString& table,
                                 const std::function<TableHeader(const QString&, const TableStop&)>& read,
                                 TableChoice& choice, QString& error) {
    TableColumnsDialog dialog(parent, table, read);
    Script& script = TheScript();
    if (script.active) {
        // A test waits for the reading as a user would; false when it failed.
        const auto readEnded = [&dialog, &error] {
            QEventLoop loop;
            QObject::connect(&dialog, &TableColumnsDialog::ReadEnded, &loop, &QEventLoop::quit);
            // Looks at Reading() first: if the reading has already ended, its signal has gone by
            // and the loop would never quit.
            if (dialog.Reading()) loop.exec();
            error = dialog.Error();
            return error.isEmpty();
        };
        if (!readEnded()) return false;
        if (script.tableChoices.isEmpty()) return false;
        const TableChoice queued = script.tableChoices.takeFirst();
        auto* sheet = dialog.findChild<QComboBox*>(QStringLiteral("cbxTableSheet"));
        auto* text = dialog.findChild<QComboBox*>(QStringLiteral("cbxTextColumn"));
        auto* id = dialog.findChild<QComboBox*>(QStringLiteral("cbxIdColumn"));
        // A queued choice without a sheet keeps the one the dialog has selected.
        if (!queued.sheet.isEmpty()) sheet->setCurrentIndex(sheet->findText(queued.sheet));
        // Waits again before the columns are looked at, since a change of sheet can start another
        // reading.
        if (!readEnded()) return false;
        QStringList offered;
        for (int i = 0; i < text->count(); ++i) offered << text->itemText(i);
        // Records the columns on offer among the shown texts, as in "columns: title, body", so
        // that a test can check them.
        script.shown << QStringLiteral("columns: ") + offered.join(QStringLiteral(", "));
        // findText() gives -1 for a name that is not on offer, which clears the selection and ends
        // in the false below.
        text->setCurrentIndex(text->findText(queued.text));
        // Without a queued id column the first entry of the list is taken.
        id->setCurrentIndex(queued.id.isEmpty() ? 0 : id->findText(queued.id));
        if (text->currentIndex() < 0) return false;
    } else if (dialog.exec() != QDialog::Accepted) {
        // Set on a cancelled dialog as well, so the caller can tell a failed reading from a plain
        // refusal by whether the error is empty.
        error = dialog.Error();
        return false;
    }
    // Written only here, so each earlier return leaves the caller's choice untouched.
    choice = {dialog.textColumn(), dialog.idColumn(), dialog.sheet()};
    return !choice.text.isEmpty();
}

QString Dialogs::SaveFileName(QWidget* parent, const QString& fileName, const QString& folder,
                              const QStringList& filters, QString& chosenFilter) {
    Script& script = TheScript();
    // Also the filter the file dialog starts with. value(0) gives an empty string for an empty
    // list, where an index would be out of range.
    chosenFilter = filters.value(0);
    if (script.active) {
        script.lastSaveRequest = {fileName, folder, filters.join(QStringLiteral(";;"))};
        // Taken on every call, even when empty, because QueueSaveName() adds one filter per name:
        // skipping one would pair later names with the wrong filters.
        const QString queued = TakeFirstOr(script.saveFilters, QString());
        if (!queued.isEmpty()) chosenFilter = queued;
        return TakeFirstOr(script.saveNames, QString());
    }
    // The dialog does not ask before an existing file is chosen, so a returned path may name one.
    return QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(fileName),
                                        filters.join(QStringLiteral(";;")), &chosenFilter,
                                        QFileDialog::DontConfirmOverwrite);
}

void Dialogs::Open(const QUrl& url) {
    if (TheScript().active) {
        TheScript().opened << url;
        return;
    }
    QDesktopServices::openUrl(url);
}

void Dialogs::StartScript() {
    // A fresh Script drops answers and records left over from an earlier one.
    TheScript() = Script();
    TheScript().active = true;
}
void Dialogs::QueueAnswer(bool yes) { TheScript().answers << yes; }
void Dialogs::QueueFolder(const QString& folder) { TheScript().folders << folder; }
void Dialogs::QueueTableFile(const QString& path) { TheScript().tableFiles << path; }
void Dialogs::QueueTableChoice(const TableChoice& choice) { TheScript().tableChoices << choice; }
void Dialogs::QueueSaveName(const QString& path, const QString& filter) {
    TheScript().saveNames << path;
    TheScript().saveFilters << filter;
}
// Hands over the list and leaves an empty one, so the next call returns only what was shown since.
QStringList Dialogs::TakeShown() { return std::exchange(TheScript().shown, {}); }
QList<QUrl> Dialogs::TakeOpened() { return std::exchange(TheScript().opened, {}); }
// A copy: unlike the two above, it stays until the next scripted save request or StartScript().
QStringList Dialogs::LastSaveRequest() { return TheScript().lastSaveRequest; }
