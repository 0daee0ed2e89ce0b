// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps the children of a container at fixed distances to the container's
// edges named in their "anchors" property ("left,top,right,bottom" in any
// selection; left and top when the property is missing), measured from the
// places the children have in a container of `designSize`.
class Anchors : public QObject {
    Q_OBJECT
public:
    Anchors(QWidget* container, QSize designSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QWidget* container_;
    QSize designSize_;
    QHash<QWidget*, QRect> designPlaces_;
};
