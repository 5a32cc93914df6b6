#include <ozm_ai_testbench/ClassTable.h>

#include <ozm_ai_w3/Init.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

// The class-table fuzz program's seeds, kept with OXA_SEED_DIR set: every
// class the world registers makes its object and reads an init file of the
// keys it asks for, on the program's bench.
TEST(ClassTableSeedsTest, EveryClassOfTheWorldReadsTheKeysItAsksFor)
{
    PlayClassTableSeeds(&ai::InitAi_w3);
}

} // namespace
} // namespace ai_bench
