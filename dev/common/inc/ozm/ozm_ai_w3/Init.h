#pragma once

namespace ai {

// The world 3 logic library's entry point: registers the world-wide classes,
// then zone by zone (zones 1 to 6, then 12), each in the order of its table.
// Start-up runs it once, after worlds 1 and 2 and before world 4.
void InitAi_w3();

// The zone registrations, each with its zone's classes. They carry the world
// in their names so that every world links into one program.
void RegisterZone_w3_z01();
void RegisterZone_w3_z02();
void RegisterZone_w3_z03();
void RegisterZone_w3_z04();
void RegisterZone_w3_z05();
void RegisterZone_w3_z06();
void RegisterZone_w3_z12();

} // namespace ai
