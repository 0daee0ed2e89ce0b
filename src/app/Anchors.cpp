// SPDX-License-Identifier: MIT
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace {

// The place along one axis, as {start, length}: a control anchored to both
// edges stretches, one anchored to the far edge only keeps its distance to it,
// any other keeps its place.
std::pair<int, int> Place(int designStart, int designFarMargin, int start, int length, int size,
                          bool nearEdge, bool farEdge) {
    // A child at 10 with a far margin of 10 gets a length of 280 in a container of 300.
    if (nearEdge && farEdge) return {designStart, size - designStart - designFarMargin};
    // With a far margin of 10 and a length of 50, the start in a container of 300 is 240.
    if (farEdge) return {size - designFarMargin - length, length};
    return {start, length};
}

}  // namespace

Anchors::Anchors(QWidget* container, QSize designSize)
    : QObject(container), container_(container), designSize_(designSize) {
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Children without the property are not recorded, so Apply() never touches them; neither
        // does it touch a child added later.
        if (child->property("anchors").isValid()) designPlaces_.insert(child, child->geometry());
    }
    container->installEventFilter(this);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    // The event is only noticed, then passed on, so the container still handles its own resize.
    if (watched == container_ && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}

void Anchors::Apply() {
    const QSize size = container_->size();
    for (auto it = designPlaces_.cbegin(); it != designPlaces_.cend(); ++it) {
        QWidget* child = it.key();
        const QString anchors = child->property("anchors").toString();
        const QRect& design = it.value();
        const QRect now = child->geometry();
        // QRect::right() is x + width - 1, hence the further - 1: a child at 10 of width 180 has
        // right() 189, and 200 - 189 - 1 leaves a margin of 10.
        const auto [x, width] =
            Place(design.x(), designSize_.width() - design.right() - 1, now.x(), now.width(),
                  size.width(), anchors.contains("left"), anchors.contains("right"));
        const auto [y, height] =
            Place(design.y(), designSize_.height() - design.bottom() - 1, now.y(), now.height(),
                  size.height(), anchors.contains("top"), anchors.contains("bottom"));
        child->setGeometry(x, y, width, height);
    }
}
