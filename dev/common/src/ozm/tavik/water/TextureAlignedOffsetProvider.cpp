/*
 * Turns a travelling sine wave into offset tables that displace the water pixels of a cube face.
 * Delta moves the phase, UpdateBegin marks the bottom and side tables stale, and Update with a
 * face rebuilds the table that face needs. Update with a region then draws from that table, so the
 * face call has to come first. The offsets are 8.8 fixed point, worked out from Q14 angles, sines
 * and amplitudes.
 */
#include <ozm_tavik/OffsetProviderTextureAligned.h>

#include "../resource/SerializedResource.h"
#include "WaterFixed.h"

#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterFastSin.h>
#include <ozm_tavik/WaterRLERegion.h>
#include <ozm_tavik/WaterRaster.h>

#include <base/MathUtil.h>
#include <base/Serializer.h>

#include <cmath>

namespace tavik {

using water::ToInt;
using water::ToOffset;
using water::WrapAngle;

const ozm_base::Class TextureAlignedOffsetProvider::ms_class("TextureAlignedOffsetProvider",
                                                             &OffsetProvider::ms_class, 0, nullptr);

namespace {

// As the limit of WrapAngle this sends an angle of exactly kPeriod back to 0, where a limit of
// kPeriod would let it stand.
constexpr int64_t kLastAngle = WaterFastSin::kPeriod - 1;

} // namespace

TextureAlignedOffsetProvider::TextureAlignedOffsetProvider() = default;

Resource* TextureAlignedOffsetProvider::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<TextureAlignedOffsetProvider>(serializer);
}

// The order of the calls is the stored layout, for reading and writing alike. The factor arrays
// carry no count, so their length is part of the layout too.
void TextureAlignedOffsetProvider::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    serializer.Serialize(m_Used);
    serializer.Serialize(m_Horizon);
    serializer.Serialize(m_Amplitude);
    serializer.Serialize(m_Frequency);
    serializer.Serialize(m_CycleTime);
    serializer.Serialize(m_BottomCenterFactor);
    serializer.Serialize(m_BottomEdgeFactor);
    for (float& factor : m_SideAmplitudeFactors)
        serializer.Serialize(factor);
    for (float& factor : m_SideFrequencyFactors)
        serializer.Serialize(factor);
}

// A level out of range is ignored. The new factor shows only after the side tables are next
// rebuilt, since nothing is marked stale here.
void TextureAlignedOffsetProvider::SetSideLevelAmplitudeFactor(uint32_t level, float value)
{
    if (level < kLevelCount)
        m_SideAmplitudeFactors[level] = value;
}

float TextureAlignedOffsetProvider::GetSideLevelAmplitudeFactor(uint32_t level) const
{
    return level < kLevelCount ? m_SideAmplitudeFactors[level] : 0.0f;
}

void TextureAlignedOffsetProvider::SetSideLevelFrequencyFactor(uint32_t level, float value)
{
    if (level < kLevelCount)
        m_SideFrequencyFactors[level] = value;
}

float TextureAlignedOffsetProvider::GetSideLevelFrequencyFactor(uint32_t level) const
{
    return level < kLevelCount ? m_SideFrequencyFactors[level] : 0.0f;
}

void TextureAlignedOffsetProvider::Init(float, uint32_t faceSize)
{
    m_Bottom.Allocate(faceSize);
    m_Side.Allocate(faceSize);
    m_FaceSize = faceSize;
    m_Time = 0.0f;
    // The sine table has to be filled before either build function reads it.
    WaterFastSin::GetSingletonInstance()->Init();
}

void TextureAlignedOffsetProvider::Clear()
{
    m_Bottom.Free();
    m_Side.Free();
}

void TextureAlignedOffsetProvider::UpdateBegin()
{
    m_Updating = true;
    m_Bottom.SetRebuild(true);
    m_Side.SetRebuild(true);
}

// With a cycle of 4 s and a time of 3.9 s, a step of 250 ms gives 4.15 s, which wraps to 0.15 s
// and a phase of about 0.236 radians.
void TextureAlignedOffsetProvider::Delta(uint32_t milliseconds)
{
    m_TimeStep = static_cast<float>(milliseconds) * 0.001f;
    m_Time += m_TimeStep;
    if (!(m_CycleTime > 0.0f) || !std::isfinite(m_CycleTime) || !std::isfinite(m_Time)) {
        // Without a cycle the waves stand still.
        m_Time = 0.0f;
        m_Phase = 0.0f;
        return;
    }
    // Taken modulo the cycle, so that no step, however long, leaves the time
    // (and the table angles) beyond one cycle.
    if (m_Time > m_CycleTime)
        m_Time = std::fmod(m_Time, m_CycleTime);
    m_Phase = m_Time / m_CycleTime * oxa::MATH_TWO_PI;
}

// Each table is built at most once after an UpdateBegin, by the first face that needs it; the side
// faces share one set.
bool TextureAlignedOffsetProvider::Update(WaterFace* face)
{
    if (!face)
        return true;
    m_CurrentFace = face->Type();
    if (m_CurrentFace == FACE_BOTTOM) {
        if (m_Bottom.NeedsRebuild()) {
            BuildBottomTable();
            m_Bottom.SetRebuild(false);
        }
    } else if (m_Side.NeedsRebuild()) {
        BuildSideTables();
        m_Side.SetRebuild(false);
    }
    return true;
}

// Level 0 lies at the bottom of the face and the last level takes all that is higher. With a face
// of 512, a horizon of 0.5 and y = 384, the height is 0.25 and 0.25 / 0.5 * 5 = 2.5 gives level 2.
uint32_t TextureAlignedOffsetProvider::SideLevel(uint32_t y) const
{
    if (m_FaceSize == 0)
        return 0;
    const float height = 1.0f - static_cast<float>(y) / static_cast<float>(m_FaceSize);
    const int32_t level = ToInt(height / m_Horizon * 5.0f);
    return level < 0 ? 0u : level >= static_cast<int32_t>(kLevelCount) ? kLevelCount - 1 : static_cast<uint32_t>(level);
}

void TextureAlignedOffsetProvider::Update(WaterRLERegion* region, FaceRaster* raster)
{
    if (!region || !raster)
        return;
    if (m_CurrentFace == FACE_BOTTOM) {
        region->Draw(*raster, m_Bottom);
        return;
    }
    // The level is chosen once, from the region's top row, and holds for all its rows.
    m_Side.UseLevel(SideLevel(region->YInFace()));
    region->Draw(*raster, m_Side);
}

void TextureAlignedOffsetProvider::BuildBottomTable()
{
    const uint32_t n = m_Bottom.Size();
    if (n == 0)
        return;
    const WaterFastSin* sine = WaterFastSin::GetSingletonInstance();
    int16_t* table = m_Bottom.Data();
    const uint32_t half = n / 2;
    int64_t p = ToInt(m_Phase * 16384.0f);
    const int64_t step = ToInt(m_Frequency * oxa::MATH_TWO_PI / static_cast<float>(n) * 16384.0f);
    int64_t a = ToInt(m_BottomEdgeFactor * m_Amplitude * 16384.0f);
    // The amplitude climbs from the edge value to the centre value over half the table, then falls
    // back by the same step. A table of one entry has no half to divide by.
    const int64_t da =
        half ? ToInt(m_Amplitude * (m_BottomCenterFactor - m_BottomEdgeFactor) / static_cast<float>(half) * 16384.0f)
             : 0;
    for (uint32_t i = 0; i < n; ++i) {
        p = WrapAngle(p, kLastAngle);
        // Q14 times Q14 is Q28, and the shift by 20 leaves 8.8: an amplitude of 2.0 (32768) at a
        // full sine of 16384 gives 512, two pixels.
        table[i] = ToOffset((a * sine->Sin(static_cast<int32_t>(p))) >> 20);
        a += i < half ? da : -da;
        p += step;
    }
    // Fades both ends to zero, so the face edges stay undisplaced. 546 is about 16384 / 30: entry
    // 0 becomes 0 and entry 15 keeps about half.
    for (uint32_t k = 0; k < kBottomFade && k < n; ++k) {
        table[k] = ToOffset((int64_t{table[k]} * 546 * k) >> 14);
        table[n - 1 - k] = ToOffset((int64_t{table[n - 1 - k]} * 546 * k) >> 14);
    }
}

void TextureAlignedOffsetProvider::BuildSideTables()
{
    const uint32_t n = m_Side.Size();
    if (n == 0)
        return;
    const WaterFastSin* sine = WaterFastSin::GetSingletonInstance();
    const float size = static_cast<float>(n);

    // Rows, from the bottom row up to the horizon.
    int16_t* rows = m_Side.Rows();
    const int64_t m = ToInt(size * m_Horizon);
    const int64_t amplitude = ToInt(m_Amplitude * 16384.0f);
    const int64_t step = ToInt(m_Frequency * oxa::MATH_TWO_PI / size * 16384.0f);
    const float w = size * m_Horizon;
    // The divisor f - s falls by 1/w per row, and its reciprocal e grows towards the horizon. With
    // w = 256, f is 16448 and g is 64: row 0 has e near 1.0, row 128 near 2.0 and row 256 exactly
    // 256.0 in Q14.
    const int64_t f = ToInt((1.0f / w + 1.0f) * 16384.0f);
    const int64_t g = ToInt(1.0f / w * 16384.0f);
    int64_t s = 0;
    int64_t e = 16384;
    int64_t p = ToInt(m_Phase * 16384.0f);
    for (uint32_t i = 0; i < n; ++i) {
        int16_t entry = 0;
        if (int64_t{i} <= m) {
            const uint32_t divisor = static_cast<uint32_t>(f - s);
            e = divisor ? (1u << 28) / divisor : 0;
            p = WrapAngle(p, WaterFastSin::kPeriod);
            // Dividing by e shrinks the waves with distance. An e of 0, from a divisor above 2^28,
            // leaves the row flat.
            if (e != 0)
                entry = ToOffset((sine->Sin(static_cast<int32_t>(p)) * ((amplitude << 14) / e)) >> 20);
        }
        rows[n - 1 - i] = entry;
        s += g;
        // The same e stretches the angle step, so waves crowd together towards the horizon.
        p += (e * step) >> 14;
        // Above the horizon the wrap at the top of the loop is skipped, so this one keeps the sum
        // bounded.
        p = WrapAngle(p, int64_t{1} << 40);
    }

    // Columns, one table per height level.
    for (uint32_t k = 0; k < kLevelCount; ++k) {
        int16_t* level = m_Side.Level(k);
        const int64_t levelStep = ToInt(m_Frequency * m_SideFrequencyFactors[k] * oxa::MATH_TWO_PI / size * 16384.0f);
        const int64_t levelAmplitude = ToInt(m_Amplitude * m_SideAmplitudeFactors[k] * 16384.0f);
        int64_t angle = ToInt(m_Phase * 16384.0f);
        for (uint32_t i = 0; i < n; ++i) {
            angle = WrapAngle(angle, kLastAngle);
            int64_t v = (sine->Sin(static_cast<int32_t>(angle)) * levelAmplitude) >> 14;
            // The outer columns fade in sixths: column 0 gets nothing, column 3 half, and the last
            // column one sixth.
            if (i < 6)
                v = (v * ToInt(static_cast<float>(i) * 0.16666667f * 16384.0f)) >> 14;
            // Compared as signed 64-bit values, since n - 6 would wrap round on a face narrower
            // than six.
            if (int64_t{i} > int64_t{n} - 6)
                v = (v * ToInt(static_cast<float>(n - i) * 0.16666667f * 16384.0f)) >> 14;
            level[i] = ToOffset(v >> 6);
            angle += levelStep;
        }
    }
}

} // namespace tavik
