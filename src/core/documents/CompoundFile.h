// SPDX-License-Identifier: MIT
#pragma once

#include "documents/RegularFile.h"

// Checks the structure of a compound file (the container of Word 97
// documents) before libgsf reads it, since libgsf trusts what it reads: a
// sector chain that loops, a directory whose links loop or nest deeply, a
// mini stream chain longer than its buffer, or a stream longer than its
// chain would make it hang, overflow its stack or read outside its buffers.
// Every count, offset and chain is checked against the file's size, and
// every chain is walked at most once. Throws DocumentFormatError ("damaged
// compound file (<reason>)") when the file is not sound.
void CheckCompoundFile(RegularFile& file);
