// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The program's logo, drawn at `size` × `size` pixels (the same drawing as
// lexivane.svg, which the desktop uses).
QPixmap LogoPixmap(int size);
