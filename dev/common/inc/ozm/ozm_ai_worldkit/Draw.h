#pragma once

#include <base/RandomUniform.h>

#include <cstdint>
#include <functional>

namespace ai {

// The one road of a world's random choices: a draw from the SDK's shared
// generator (`Util::RandNum`) or from a class's own, mapped onto what the
// caller needs. The generator's raw value may round to exactly 1.0 while
// every caller counts on [0, 1): a draw gives the largest float below 1
// instead, so that an index stays below its count and a period below its
// maximum. Bounds given the wrong way round are put in order first.

// Where a draw's raw value comes from: the generator itself unless a hook is
// set. Tests script their draws through it; a test fixture resets it.
using DrawHook = std::function<float(oxa::RandomUniform& source)>;
void SetDrawHook(DrawHook hook);
void ResetDrawHook();

// A value in [0, 1). A raw value outside [0, 1) or NaN is held into it.
float DrawUnit(oxa::RandomUniform& source);
float DrawUnit();

// min + u * (max - min), worked in double: a value in [min, max), or min when
// the bounds meet. A NaN bound counts as 0.
float DrawRange(oxa::RandomUniform& source, float min, float max);
float DrawRange(float min, float max);

// A whole number in [lowest, highest]: lowest + the whole part of
// u * (highest - lowest + 1).
int64_t DrawWhole(oxa::RandomUniform& source, int64_t lowest, int64_t highest);
int64_t DrawWhole(int64_t lowest, int64_t highest);

// An index below `count`: the whole part of u * count; 0 when the count is 0,
// which the caller must not use as an index.
uint32_t DrawIndex(oxa::RandomUniform& source, uint32_t count);
uint32_t DrawIndex(uint32_t count);

} // namespace ai
