// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <stdexcept>
#include <string>

// The widget named `name` below `root`; a missing or differently typed widget
// ends the test with a message naming it.
template <typename T>
T* Find(const QWidget* root, const char* name) {
    T* widget = root->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        throw std::runtime_error(std::string("no widget named ") + name + " of the expected kind");
    }
    return widget;
}

// The widget's own enabled flag, whatever its parents' state.
inline bool OwnEnabled(const QWidget* widget) {
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}
