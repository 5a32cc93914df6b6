// Feeds arbitrary bytes to the sound project reader, from memory, in both
// byte orders, and looks up whatever project it accepts: every bank set, event
// and name is found by its own key. The reader may refuse the input with a
// reason; anything else (a crash, a read outside the bytes, an allocation
// sized by an unchecked count) is a bug.
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   mkdir -p corpus && build-fuzz/sound/sibbe/fuzz_sibbe_SndProjectFuzz -max_total_time=300 corpus

#include "data/SndProject.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool bSwap : {false, true}) {
        SndProject stProject;
        SndDataFault stFault;
        if (!stProject.Read(data, size, bSwap, stFault)) {
            if (!stFault.szText[0])
                __builtin_trap(); // every refusal says why
            continue;
        }
        for (const SndProject::BankSet& rSet : stProject.GetBankSets()) {
            if (stProject.FindBankSet(rSet.szName) < 0)
                __builtin_trap();
            if (uint64_t{rSet.ulFirstBank} + rSet.ulNbBanks > stProject.GetBanks().size())
                __builtin_trap(); // sets name banks of the project only
        }
        for (size_t ulEvent = 0; ulEvent < stProject.GetEvents().size(); ++ulEvent) {
            const SndProject::Event& rEvent = stProject.GetEvents()[ulEvent];
            if (rEvent.uwBank >= stProject.GetBanks().size() ||
                stProject.FindEvent(rEvent.ulEditorId) != static_cast<int32_t>(ulEvent) ||
                stProject.FindEventByHandle(stProject.GetHandle(ulEvent)) != static_cast<int32_t>(ulEvent))
                __builtin_trap();
        }
        for (const SndProject::Name& rName : stProject.GetNames())
            if (stProject.FindEvent(stProject.FindEditorId(rName.szName)) < 0)
                __builtin_trap();
        for (const SndProject::Bank& rBank : stProject.GetBanks())
            if (std::strlen(rBank.szFileName) >= sizeof(rBank.szFileName))
                __builtin_trap();
    }
    return 0;
}
