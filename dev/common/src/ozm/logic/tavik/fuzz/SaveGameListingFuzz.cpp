// Listing a save folder whose one save holds arbitrary bytes: it is listed
// only when its byte sum holds.

#include "SaveFuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_fuzz::SaveFuzzWorld world;
    world.SetBytes(data, size);
    ai::AiSaveGame::SaveGameList list;
    if (world.m_Save->EnumSaveGames(list) != ai::IO_ERROR_NONE || list.size() > 1)
        std::abort();
    if (!list.empty() && ai::AiSaveGame::DoCheckSum("/save/fuzz.ozms") != ai::IO_ERROR_NONE)
        std::abort(); // a damaged file was listed
    return 0;
}
