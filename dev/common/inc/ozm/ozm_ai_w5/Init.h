#pragma once

namespace ai {

// The world 5 logic library's entry point: registers zone by zone, in the
// order zones 1, 2, 4 and 9, each in the order of its table; the world has
// no world-wide classes. Start-up runs it once, after world 4.
void InitAi_w5();

// The zone registrations, each with its zone's classes. They carry the world
// in their names so that every world links into one program.
void RegisterZone_w5_z01();
void RegisterZone_w5_z02();
void RegisterZone_w5_z04();
void RegisterZone_w5_z09();

} // namespace ai
