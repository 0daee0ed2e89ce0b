// SPDX-License-Identifier: MIT
#include "WindowFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

// Registers the built-in faces once; the family name they carry.
QString BuiltInFamily() {
    // The faces are registered on the first call only, which needs the QApplication to exist
    // already. If neither loads, the name stays Tahoma and Qt looks for a match among the system's
    // fonts.
    static const QString family = [] {
        QString name = QStringLiteral("Tahoma");
        for (const char* face : {":/fonts/tahoma.ttf", ":/fonts/tahomabd.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) name = families.constFirst();
        }
        return name;
    }();
    return family;
}

}  // namespace

QFont WindowFont(int pixelSize) {
    QFont font(BuiltInFamily());
    // Pixels, not points, keep the size independent of the screen's resolution.
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}
