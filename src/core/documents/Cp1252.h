// SPDX-License-Identifier: MIT
#pragma once

// The Unicode character of a byte in Windows code page 1252, the code page of
// 8-bit text in Word documents; bytes that it leaves undefined keep their value.
char32_t Cp1252ToUnicode(unsigned char byte);
