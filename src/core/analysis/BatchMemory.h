// SPDX-License-Identifier: MIT
#pragma once

// Lets the allocator keep the large buffers of one text for the next one
// instead of returning them to the system and faulting them in again, which
// otherwise costs more than the analysis itself. Safe to call repeatedly.
void KeepMemoryBetweenTexts();
