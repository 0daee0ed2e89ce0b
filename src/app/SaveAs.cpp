// SPDX-License-Identifier: MIT
#include "SaveAs.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

#include "Dialogs.h"
#include "results/AtomicFile.h"

// Settles where a file goes and then writes it, in two separate steps. AskSavePath creates
// nothing: it only returns a path, so the caller checks for an empty one before passing it to
// WriteOrShowError. There a failed write ends as an error box and false, not as an exception.
QString AskSavePath(QWidget* parent, const QString& name, const QString& filter,
                    const QStringList& extensions) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString chosenFilter;
    QString path = Dialogs::SaveFileName(parent, name, folder, {filter}, chosenFilter);
    if (path.isEmpty()) return path;
    const bool hasOne = std::any_of(extensions.begin(), extensions.end(), [&path](const QString& extension) {
        return path.endsWith(extension, Qt::CaseInsensitive);
    });
    if (!hasOne) {  // the extension of the type chosen in the dialog
        const auto offered = std::find_if(extensions.begin(), extensions.end(), [&chosenFilter](const QString& extension) {
            // The character after the extension must close or separate the pattern, so that ".xls"
            // does not match "*.xlsx)".
            return chosenFilter.contains(QStringLiteral("*") + extension + QStringLiteral(")"), Qt::CaseInsensitive) ||
                   chosenFilter.contains(QStringLiteral("*") + extension + QStringLiteral(" "), Qt::CaseInsensitive);
        });
        // `extensions` must not be empty, as its first entry is the fallback.
        path += offered != extensions.end() ? *offered : extensions.front();
    }
    // Checked on the completed path: "table" may be new while "table.csv" exists.
    if (QFileInfo::exists(path) && !Dialogs::Question(parent, QStringLiteral("File exists, overwrite it?"))) {
        return {};
    }
    return path;
}

bool WriteOrShowError(QWidget* parent, const QString& path, std::string_view content) {
    try {
        WriteFileAtomically(QFile::encodeName(path).toStdString(), content);
        return true;
    } catch (const std::exception& error) {
        Dialogs::Error(parent, QString::fromStdString(error.what()));
        return false;
    }
}
