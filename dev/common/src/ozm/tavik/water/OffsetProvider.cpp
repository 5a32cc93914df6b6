/*
 * Supplies empty defaults for provider steps, so a derived provider overrides just those it needs;
 * the face update reports true.
 */
#include <ozm_tavik/OffsetProvider.h>

namespace tavik {

const ozm_base::Class OffsetProvider::ms_class("OffsetProvider", &Resource::ms_class, 0, nullptr);

void OffsetProvider::Load(oxa::ParsedSection*)
{
}

void OffsetProvider::Init(float, uint32_t)
{
}

void OffsetProvider::Clear()
{
}

void OffsetProvider::Update(WaterRLERegion*, FaceRaster*)
{
}

bool OffsetProvider::Update(WaterFace*)
{
    return true;
}

} // namespace tavik
