// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/TypeIds.h"

// Standardised type-token ratio over consecutive chunks of `basis` tokens;
// the remainder is a chunk of its own with equal weight. 0 without tokens.
double ComputeSttr(const TypeIds& typeIds, int basis);
