// Loading a save game from arbitrary bytes: a file that does not load
// changes nothing; one that loads is restored at the next context load. The
// first byte picks the mode (see SaveFuzzWorld.h): sealed, the loading reads
// the blocks of every service.

#include "SaveFuzzWorld.h"

#include <ozm_aisdk/ContextServices.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_fuzz::SaveFuzzWorld world;
    world.SetModeInput(data, size);
    const tavik::WideString marker(u"unchanged");
    world.m_Journal->SetText(0, marker);
    if (world.m_Save->Load("fuzz.ozms") != ai::IO_ERROR_NONE) {
        if (world.m_Save->GetLoadState() || world.m_Journal->GetText(0) != marker)
            std::abort(); // a refused file changed the game
        return 0;
    }
    if (!world.m_Save->GetLoadState())
        std::abort();
    ai::ContextGetSignalBeforeContextLoad().Emit(6, 1, 21);
    if (world.m_Save->GetLoadState())
        std::abort(); // the restore did not run
    return 0;
}
