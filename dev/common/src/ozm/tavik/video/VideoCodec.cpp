#include <ozm_tavik/VideoCodec.h>

namespace tavik {

bool VideoCodec::GetAlpha(uint8_t&, float, float) const
{
    // Only the alpha plane of an open decoder could answer, and this codec
    // has no decoder to open: it stays closed.
    return false;
}

} // namespace tavik
