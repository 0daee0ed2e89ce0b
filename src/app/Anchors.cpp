// SPDX-License-Identifier: MIT
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace {

// The place along one axis: `start` and `length` at design, `growth` the
// container's change of size, `nearEdge`/`farEdge` whether the edges are anchored.
std::pair<int, int> Place(int start, int length, int growth, bool nearEdge, bool farEdge) {
    if (nearEdge && farEdge) return {start, length + growth};
    if (farEdge) return {start + growth, length};
    return {start, length};
}

}  // namespace

Anchors::Anchors(QWidget* container, QSize designSize)
    : QObject(container), container_(container), designSize_(designSize) {
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property("anchors").isValid()) designPlaces_.insert(child, child->geometry());
    }
    container->installEventFilter(this);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}

void Anchors::Apply() {
    const QSize growth = container_->size() - designSize_;
    for (auto it = designPlaces_.cbegin(); it != designPlaces_.cend(); ++it) {
        const QString anchors = it.key()->property("anchors").toString();
        const QRect& design = it.value();
        const auto [x, width] = Place(design.x(), design.width(), growth.width(),
                                      anchors.contains("left"), anchors.contains("right"));
        const auto [y, height] = Place(design.y(), design.height(), growth.height(),
                                       anchors.contains("top"), anchors.contains("bottom"));
        it.key()->setGeometry(x, y, width, height);
    }
}
