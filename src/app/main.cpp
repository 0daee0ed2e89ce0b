// SPDX-License-Identifier: MIT
// lexivane: the window program. It reads no command line.
#include <malloc.h>

#include <QApplication>
#include <QIcon>

#include "Dialogs.h"
#include "Logo.h"
#include "TForm1.h"

int main(int, char** argv) {
    // Lets the allocator keep one text's large buffers for the next text
    // instead of returning them to the system and faulting them in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    int qtArgc = 1;  // Qt sees the program name only
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("lexivane"));
    QApplication::setOrganizationName(QStringLiteral("lexivane"));  // settings in ~/.config/lexivane
    QApplication::setWindowIcon(QIcon(LogoPixmap(64)));
    TForm1 form;
    form.move(0, 0);  // where the restored window stands
    form.showMaximized();
    return QApplication::exec();
}
