// SPDX-License-Identifier: MIT
#include "Logo.h"

#include <QPainter>

QPixmap LogoPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    // A navy page with three text lines of falling length and a red bar.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    painter.setBrush(QColor(240, 248, 255));
    painter.drawRect(QRectF(14, 16, 36, 5));
    painter.drawRect(QRectF(14, 27, 28, 5));
    painter.drawRect(QRectF(14, 38, 20, 5));
    painter.setBrush(QColor(255, 0, 128));
    painter.drawRect(QRectF(42, 36, 8, 14));
    return pixmap;
}
