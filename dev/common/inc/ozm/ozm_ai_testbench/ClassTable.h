#pragma once

// Class-table fuzz programs: every logic class a world registers, picked by
// an input's first part (see FuzzBench::PlayAnyClass), each on a node that
// holds the same resources, in the standard global context. Their seeds
// come from the classes' own readers: the keys each asks for when it reads
// an empty init file, each given a resource of the scene of the kind its
// name suggests.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ai_bench {

// The scene: panels p0 to p3 with videos, geometries g0 to g5 (clicked),
// rails r0 and r1 (dragged), interpolators i0 and i1, key-frame variables
// kf0 to kf3 and a block b0, on "w6_z01_n021" for the classes whose names
// are no node's.
FuzzScene ClassTableScene(std::function<void()> registerClasses);

// The bench of a class-table program for the whole run: the scene, with the
// standard global context.
FuzzBench& ClassTableBench(std::function<void()> registerClasses);

// The seed of one class: its name, the init file of the keys its reader
// asks for, no variable values, and a script of frames, clicks and drags.
std::string ClassTableSeed(FuzzBench& bench, const std::string& className);

// With OXA_SEED_DIR set, writes every class's seed there as "<class>.bin".
// The number of classes of the world.
size_t KeepClassTableSeeds(FuzzBench& bench);

// A world's seeds test: on a bench of the class-table scene, every class
// the registration adds reads, from its seed's init file, each key it asks
// for on an empty one, in that order; its seed names it, carries that file
// and plays (a class that makes no object ends the program); some class of
// the world reads a key. The seeds are kept as above.
void PlayClassTableSeeds(std::function<void()> registerClasses);

} // namespace ai_bench
