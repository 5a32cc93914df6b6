#include <ozm_tavik/SpecularEffect.h>

namespace tavik {

// The light image and the surfaces it falls on.
uint32_t SpecularEffect::GetNbrOfScratchBuffers() const
{
    return 2;
}

void SpecularEffect::GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const
{
    sizes[0] = 1.0f;
    sizes[1] = 1.0f;
}

void SpecularEffect::Render(TextureBox*, uint32_t, orvo::Texture* const*, uint32_t, nevra::Node*,
                        nevra::NodeVisitorRender&)
{
}

} // namespace tavik
