// The byte sum check of a save file over arbitrary bytes.

#include "SaveFuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_fuzz::SaveFuzzWorld world;
    world.SetBytes(data, size);
    const ai::IOError result = ai::AiSaveGame::DoCheckSum("/save/fuzz.ozms");
    // A version the game does not know is refused before it is summed.
    if (result != ai::IO_ERROR_NONE && result != ai::IO_ERROR_DAMAGED_FILE && result != ai::IO_ERROR_UNSUPPORTED_VERSION)
        std::abort();
    if (result == ai::IO_ERROR_NONE && size < 12)
        std::abort(); // too short to hold a header and a trailer
    return 0;
}
