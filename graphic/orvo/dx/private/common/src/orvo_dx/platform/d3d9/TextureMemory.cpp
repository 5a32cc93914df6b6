#include "DeviceBody.h"

#include <orvo_dx/TextureMemory.h>

#include <orvo/Configuration.h>
#include <orvo_api/Texture.h>

namespace orvo_dx {

namespace {

uint32_t g_textureMemoryAtStart = 0;

} // namespace

uint32_t GetTextureMemoryAtStart()
{
    return g_textureMemoryAtStart;
}

void SetTextureMemoryAtStart(uint32_t bytes)
{
    g_textureMemoryAtStart = bytes;
}

} // namespace orvo_dx

namespace orvo_api {

// The memory taken since the start plus the new texture must stay below the
// configured share of what the device had at the start.
bool Texture::CheckMemoryBudget(uint32_t size)
{
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    const orvo::Configuration* config = orvo::Configuration::Get();
    if (device == nullptr || config == nullptr)
        return false;
    const uint32_t start = orvo_dx::GetTextureMemoryAtStart();
    const uint32_t used = size + start - device->GetAvailableTextureMem();
    return static_cast<double>(used) <
           static_cast<double>(config->general.max_percentage_of_local_textures) * static_cast<double>(start);
}

} // namespace orvo_api
