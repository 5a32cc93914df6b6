#pragma once

namespace ai {

// The world 4 logic library's entry point: registers the world-wide classes,
// then zone by zone (zones 1 to 6), each in the order of its table. Start-up
// runs it once, after world 3 and before world 5.
void InitAi_w4();

// The zone registrations, each with its zone's classes. They carry the world
// in their names so that every world links into one program.
void RegisterZone_w4_z01();
void RegisterZone_w4_z02();
void RegisterZone_w4_z03();
void RegisterZone_w4_z04();
void RegisterZone_w4_z05();
void RegisterZone_w4_z06();

} // namespace ai
