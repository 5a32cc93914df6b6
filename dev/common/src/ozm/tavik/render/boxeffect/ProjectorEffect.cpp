#include <ozm_tavik/ProjectorEffect.h>

namespace tavik {

// The light image and the surfaces it falls on.
uint32_t ProjectorEffect::GetNbrOfScratchBuffers() const
{
    return 2;
}

void ProjectorEffect::GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const
{
    sizes[0] = 1.0f;
    sizes[1] = 1.0f;
}

void ProjectorEffect::Render(TextureBox*, uint32_t, orvo::Texture* const*, uint32_t, nevra::Node*,
                        nevra::NodeVisitorRender&)
{
}

} // namespace tavik
