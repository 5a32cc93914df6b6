/*
 * Plays a clip from pictures in memory: a move only sets the current frame number, DoFrame makes
 * that frame the shown one, and copies and planes read the shown one until a later DoFrame changes
 * it.
 */
#include <tavik_video/HeldClip.h>

#include <tavik_video/KeyFrames.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tavik {

HeldClip::HeldClip(const VideoSourceSummary& summary, std::vector<Picture> pictures, std::vector<bool> keyframes)
    : m_Summary(summary), m_Pictures(std::move(pictures)), m_Keyframes(std::move(keyframes))
{
}

// With the video off, or a number outside 1 to the picture count, the last picture stays shown;
// this keeps the index m_Shown - 1 in range.
void HeldClip::DoFrame()
{
    const uint32_t target = m_Current;
    if (m_VideoOn && target >= 1 && target <= m_Pictures.size())
        m_Shown = target;
}

uint32_t HeldClip::GetKeyFrame(uint32_t frame, uint32_t direction) const
{
    return FindKeyFrame(uint32_t(m_Keyframes.size()), frame, direction,
                        [this](uint32_t f) { return bool(m_Keyframes[f - 1]); });
}

void HeldClip::CopyToBuffer(void* destination, uint32_t pitch, uint32_t height, uint32_t, uint32_t,
                            uint32_t surfaceType)
{
    const Picture* picture = Shown();
    if (!picture || !destination)
        return;
    const uint32_t rows = std::min(height, picture->m_Height);
    // Rows are clipped to the height but columns are not, so a pitch too small for a whole row
    // copies nothing: 128 pixels need 512 bytes.
    if (rows == 0 || pitch < picture->m_Width * 4)
        return;
    // Without the alpha format the words carry none.
    const uint32_t mask = (surfaceType & ~kCopyAll) == kSurface32Alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    auto* bytes = static_cast<uint8_t*>(destination);
    for (uint32_t row = 0; row < rows; ++row) {
        const uint32_t* from = picture->m_Colour.data() + size_t(row) * picture->m_Width;
        uint32_t* to = reinterpret_cast<uint32_t*>(bytes + size_t(row) * pitch);
        for (uint32_t column = 0; column < picture->m_Width; ++column)
            to[column] = from[column] & mask;
    }
}

VideoPlane HeldClip::Luminance() const
{
    const Picture* picture = Shown();
    if (!picture)
        return {};
    // The pointer stays good while the clip lives, as m_Pictures is not changed after
    // construction.
    return {picture->m_Luminance.data(), picture->m_LuminancePitch, picture->m_Height};
}

VideoPlane HeldClip::AlphaPlane() const
{
    const Picture* picture = Shown();
    if (!picture || picture->m_Alpha.empty())
        return {};
    return {picture->m_Alpha.data(), picture->m_AlphaPitch, picture->m_Height};
}

} // namespace tavik
