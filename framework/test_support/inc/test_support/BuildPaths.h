#pragma once

// The folders and programs of the build that a test or benchmark program
// reads (the data the build made, the program under test, fixture folders),
// by name. They are given to each program in one small source that the build
// generates for it (oxa_build_paths in cmake/OxaTargets.cmake) rather than in
// compile definitions, which would make every source reading them differ from
// one clone of the tree to the next and miss the compiler cache in each new
// clone.

namespace test_support {

// The path the build gave this program under `name` (for instance
// "DEMO_DATA_DIR"). A name the build did not give ends the program with a
// message naming it: the program asks for a path its build does not make.
const char* BuildPath(const char* name);

} // namespace test_support
