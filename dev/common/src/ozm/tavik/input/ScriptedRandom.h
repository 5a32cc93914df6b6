#pragma once

namespace tavik {

// A run played from an input script replays alike: every random source of
// the game starts from one fixed seed, those made from now on and those the
// libraries made when they were loaded, so that the same script shows the
// same frames in every run and in either build.
void FixRandomSourcesForScript();

} // namespace tavik
