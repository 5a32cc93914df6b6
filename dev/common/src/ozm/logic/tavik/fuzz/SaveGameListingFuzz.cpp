// Listing a save folder whose one save holds arbitrary bytes: it is listed
// only when its byte sum holds. The first byte picks the mode (see
// SaveFuzzWorld.h): sealed, the listing reads the file's version and quick
// information.

#include "SaveFuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_fuzz::SaveFuzzWorld world;
    world.SetModeInput(data, size);
    ai::AiSaveGame::SaveGameList list;
    if (world.m_Save->EnumSaveGames(list) != ai::IO_ERROR_NONE || list.size() > 1)
        std::abort();
    if (!list.empty() && ai::AiSaveGame::DoCheckSum("/save/fuzz.ozms") != ai::IO_ERROR_NONE)
        std::abort(); // a damaged file was listed
    return 0;
}
