// Reading the preview picture of a save holding arbitrary bytes; the first
// byte picks the mode (see SaveFuzzWorld.h).

#include "SaveFuzzWorld.h"

#include <orvo/Texture.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_fuzz::SaveFuzzWorld world;
    world.SetModeInput(data, size);
    oxa::RefPtr<orvo::Texture> preview;
    const ai::IOError result = world.m_Save->GetPreview(preview, "fuzz.ozms");
    if ((result == ai::IO_ERROR_NONE) != (preview.Get() != nullptr))
        std::abort(); // a texture without success, or success without one
    return 0;
}
