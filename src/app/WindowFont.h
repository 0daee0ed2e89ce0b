// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The window's font at `pixelSize`: a Tahoma-compatible face built into the
// program (regular and bold), so that captions laid out for Tahoma fit on any
// machine whatever faces it has. Hinted vertically only, so that text widths
// do not depend on the desktop's hinting setting.
QFont WindowFont(int pixelSize);
