// Every logic class of world 5 over arbitrary bytes: the input's first part
// names the class, the rest is its init file, no variable values and a
// script of frames, clicks and drags (see FuzzBench::PlayAnyClass). Every
// class's node holds the same resources, which the seeds' init files name.

#include <ozm_ai_testbench/ClassTable.h>

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ai_bench::ClassTableBench(&ai::InitAi_w5).PlayAnyClass(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
