// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

class QWidget;

// Asks where to save through the save dialog (`name` in the user's documents,
// `filter`), gives the chosen path the extension of the type chosen in the
// dialog (else the first of `extensions`) unless it ends in one of
// `extensions` already, and asks before overwriting a file. Empty
// when the user cancels or keeps the file.
QString AskSavePath(QWidget* parent, const QString& name, const QString& filter,
                    const QStringList& extensions);

// Writes `content` to `path` atomically; false, after an error box that names
// the file and the reason, when it cannot.
bool WriteOrShowError(QWidget* parent, const QString& path, std::string_view content);
