/*
 * Plays lightning bolts at random intervals and lights the scene to match each one. A timer picks
 * a free light set, one of the bolts tied to it and one horizontal band of an animation texture.
 * The bolt then shows its rippling geometry, and on every frame the texel under the scrolled
 * position sets the light set's intensity. Once the position runs past the end of the band, the
 * bolt stops and gives its light set back. A light set is out of the free list while its bolt
 * runs, so two bolts never drive the same lights.
 */
#include <ozm_ai_all/w3_lightning.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/TimerTicks.h>
#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiRipple.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Warning.h>

#include <orvo/Texture.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <algorithm>
#include <limits>

namespace ai {

namespace {

// The bolts' frames run after the timers of the same frame.
constexpr uint32_t kBoltFrameLevel = 5;
// One over 255, so a full byte gives an intensity of 1.
constexpr float kByteToIntensity = 0.003921569f;

// An index below a count that may be 0 (then 0, never used).
uint32_t PickIndex(oxa::RandomUniform& random, size_t count)
{
    // The count is clamped before the cast, because a larger one would wrap to a small number.
    return DrawIndex(random, static_cast<uint32_t>(std::min<size_t>(count, std::numeric_limits<uint32_t>::max())));
}

} // namespace

void w3_lightning::LightSetEntry::Serialize(InitStruct& init) { init.ReadMember("m_lightSet", m_lightSet, ResPtr("NULL")); }

void w3_lightning::ScrollElement::Serialize(InitStruct& init)
{
    init.ReadMember("m_shaderName", m_shaderName, oxa::BasicString("lightning"));
    init.ReadMember("m_stage", m_stage, 0u);
    init.ReadMember("m_scrollSpeedU", m_scrollSpeedU, 0.5f);
    init.ReadMember("m_scrollSpeedV", m_scrollSpeedV, 0.0f);
}

void w3_lightning::Lightning::Serialize(InitStruct& init)
{
    // Index into the light_sets list; OnActivate checks it against the size of that list.
    init.ReadMember("m_lightSetIndex", m_lightSetIndex, 0u);
    init.ReadMember("m_ripple", m_ripple, ResPtr("NULL"));
    init.ReadMember("m_animationShaderName", m_animationShaderName, oxa::BasicString("lightning"));
    init.ReadMember("m_animationTextureStage", m_animationTextureStage, 1u);
    init.ReadList("scroll_elements", m_scrollElements);
}

w3_lightning::~w3_lightning() = default;

void w3_lightning::OnLoadInitStruct(InitStruct& init)
{
    init.ReadList("light_sets", m_lightSets);
    init.ReadList("lightnings", m_lightnings);
    init.ReadMember("m_intervalMin", m_intervalMin, 0.1f);
    init.ReadMember("m_intervalMax", m_intervalMax, 0.5f);
    init.ReadMember("m_nbrLightningAnimInTexture", m_nbrLightningAnimInTexture, 10u);
    init.ReadMember("m_nbrPixelsPerAnimation", m_nbrPixelsPerAnimation, 3u);
}

uint32_t w3_lightning::DrawInterval()
{
    // The bounds are scaled by 1000 before the conversion, so the defaults 0.1 and 0.5 give a draw
    // between 100 and 500.
    return TimerTicks(static_cast<double>(DrawRange(m_random, m_intervalMin, m_intervalMax)) * 1000.0);
}

void w3_lightning::OnActivate()
{
    // Appending a freed light set must never reallocate while bolts run.
    m_freeList.clear();
    // Each set is listed at most once, so room for all of them is enough for every later push in
    // Stop.
    m_freeList.reserve(m_lightSets.size());
    for (LightSetEntry& entry : m_lightSets) {
        LightsetDisconnect(entry.m_lightSet);
        LightsetSetIntensity(entry.m_lightSet, 0.0f, 0.0f, 0.0f);
        entry.m_lightnings.clear();
        // The free list and the bolts keep pointers into m_lightSets, so that list must not grow
        // or shrink after this.
        m_freeList.push_back(&entry);
    }
    for (Lightning& bolt : m_lightnings) {
        const uint32_t index = bolt.GetLightSetIndex();
        if (index >= m_lightSets.size()) {
            AI_WARNING("w3_lightning: a bolt names light set %u of %u; it is left out", index,
                       static_cast<uint32_t>(m_lightSets.size()));
            continue;
        }
        // A bolt that fails here joins no light set. OnTimer reaches bolts only through their
        // sets, so it is never started.
        if (!bolt.Init(*this))
            continue;
        LightSetEntry& entry = m_lightSets[index];
        entry.m_lightnings.push_back(&bolt);
        bolt.m_lightSet = &entry;
    }
    // Seeded from the frame number, so the sequence depends on when the object is activated.
    m_random.Randomize(EngineGetCurrentFrameNumber());
    m_timer.Reset();
    m_timer.SetTick(DrawInterval());
    m_timer.Start();
    Connect(m_timer, this, &w3_lightning::OnTimer, 0);
}

void w3_lightning::OnTimer(Timer&)
{
    // The timer is set again before the early returns below; a tick that starts no bolt must still
    // lead to the next one.
    m_timer.Reset();
    m_timer.SetTick(DrawInterval());
    if (m_freeList.empty())
        return;
    const uint32_t i = PickIndex(m_random, m_freeList.size());
    LightSetEntry& chosen = *m_freeList[i];
    // A set with no usable bolt stays in the free list, and drawing it just lets this tick pass.
    if (chosen.m_lightnings.empty())
        return;
    Lightning& bolt = *chosen.m_lightnings[PickIndex(m_random, chosen.m_lightnings.size())];
    const uint32_t band = DrawIndex(m_random, m_nbrLightningAnimInTexture);
    bolt.Start(band);
    // Start leaves the free list alone, so i still names the chosen set. The set comes back when
    // the bolt calls Stop.
    m_freeList.erase(m_freeList.begin() + i);
}

bool w3_lightning::Lightning::Init(w3_lightning& owner)
{
    m_owner = &owner;
    m_running = false;
    m_readWarned = false;
    m_rippleObject = FindLogic<AiRipple>(m_ripple, "AiRipple");
    // Start and Stop use the ripple object without a check, so a bolt without one is refused.
    if (!m_rippleObject)
        return false;
    m_rippleObject->GetGeometryToRipple(m_geometry);
    m_rippleObject->Stop();
    m_geometry.Child(m_animationEffect, m_animationShaderName.c_str());
    // Without the effect there is no texture: the bolt still flashes its
    // geometry, and its light set stays dark.
    m_animationTexture =
        m_animationEffect.Exist() ? PfxGetTexture(m_animationEffect, m_animationTextureStage) : nullptr;
    // Connected once and left disabled; Start and Stop then only switch the connection on and off.
    owner.Connect(EngineGetSignalDoFrame(), this, &Lightning::OnDoFrame, kBoltFrameLevel);
    owner.DisableConnection(EngineGetSignalDoFrame(), this, &Lightning::OnDoFrame);
    for (ScrollElement& element : m_scrollElements) {
        element.m_owner = this;
        m_geometry.Child(element.m_effect, element.m_shaderName.c_str());
    }
    return true;
}

// Band 4 with 3 rows a band begins at row 12. In a texture 32 rows high its centre is (1.5 + 12) /
// 32 = 0.421875, which shifts V by -0.078125.
void w3_lightning::Lightning::Start(uint32_t band)
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    if (m_animationTexture)
        m_animationTexture->GetTextureDimensions(width, height, depth, 0);
    const uint32_t rowsPerBand = m_owner->m_nbrPixelsPerAnimation;
    // Worked in 64 bits: the band and its height come from the init file.
    const uint64_t row = static_cast<uint64_t>(rowsPerBand) * band;
    // Clamped rather than wrapped: a texture height fits 16 bits, so ReadTexel is sure to reject a
    // clamped row.
    m_bandRow = static_cast<uint32_t>(std::min<uint64_t>(row, std::numeric_limits<uint32_t>::max()));
    // A texture without rows has no band to centre: the bolt shows its
    // middle line as it is.
    const float centre =
        height > 0 ? static_cast<float>((rowsPerBand * 0.5 + static_cast<double>(row)) / height) : 0.5f;

    GeometrySetVisibility(m_geometry, true);
    m_rippleObject->Start();
    // The reset comes before the band matrix is set, since an element may name the same effect and
    // stage and would otherwise disturb the band's offset.
    for (ScrollElement& element : m_scrollElements)
        PfxUvReset(element.m_effect, element.m_stage);
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix(1, 3) = centre - 0.5f;
    PfxSetTexCoordMatrix(m_animationEffect, m_animationTextureStage, matrix);
    // These speeds move the texture along U. OnDoFrame follows the animation stage's U and ends
    // the bolt when it passes 1.
    for (ScrollElement& element : m_scrollElements)
        PfxSetUvScrollSpeed(element.m_effect, element.m_stage, element.m_scrollSpeedU, element.m_scrollSpeedV);
    m_running = true;
    m_owner->EnableConnection(EngineGetSignalDoFrame(), this, &Lightning::OnDoFrame);
}

// Must be called once for each Start: a second call would list the light set twice and let two
// bolts share it.
void w3_lightning::Lightning::Stop()
{
    m_owner->m_freeList.push_back(m_lightSet);
    GeometrySetVisibility(m_geometry, false);
    LightsetSetIntensity(m_lightSet->m_lightSet, 0.0f, 0.0f, 0.0f);
    m_rippleObject->Stop();
    for (ScrollElement& element : m_scrollElements)
        PfxSetUvScrollSpeed(element.m_effect, element.m_stage, 0.0f, 0.0f);
    m_running = false;
    m_owner->DisableConnection(EngineGetSignalDoFrame(), this, &Lightning::OnDoFrame);
}

// Reads the first byte of one texel in the band's first row. The position must already lie between
// 0 and 1; value is left untouched when the result is false.
bool w3_lightning::Lightning::ReadTexel(float position, uint8_t& value)
{
    if (!m_animationTexture)
        return false;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    m_animationTexture->GetTextureDimensions(width, height, depth, 0);
    // Formats under 8 bits a texel give 0 here and are refused below, as their texels have no byte
    // address of their own.
    const uint32_t bytesPerTexel = m_animationTexture->GetNumberOfBitsPerPixel() / 8u;
    if (width == 0 || m_bandRow >= height || bytesPerTexel == 0)
        return false;
    // At width 64, position 0.5 gives column 32, while position 1 would give 64 and is held to 63.
    const uint32_t column = std::min(static_cast<uint32_t>(width * position), width - 1u);
    m_animationTexture->ModifyBegin(true);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    m_animationTexture->GetImageLODAddress(0, address, pitch, slicePitch);
    const bool inside = address != nullptr;
    // Rows are pitch bytes apart, which may be more than width times texel size. Row 12, pitch
    // 256, 4 bytes a texel and column 32 give byte 3200.
    if (inside)
        value = address[static_cast<size_t>(m_bandRow) * pitch + static_cast<size_t>(bytesPerTexel) * column];
    // Closes ModifyBegin even when no address came back.
    m_animationTexture->ModifyEnd();
    return inside;
}

void w3_lightning::Lightning::OnDoFrame(uint32_t, uint32_t)
{
    oxa::Matrix44 matrix;
    PfxGetTexCoordMatrix(m_animationEffect, m_animationTextureStage, matrix);
    oxa::Vector3 point;
    // The point has U 0, so the transformed x is the distance the texture has scrolled.
    matrix.TransformPoint(point, oxa::Vector3(0.0f, 0.5f, 0.0f));
    float position = point.x;
    // Not a number counts as the start of the band.
    if (!(position >= 0.0f))
        position = 0.0f;
    // Exactly 1 still reads the last column. After Stop the frame must end here, or the code below
    // would light the freed set again.
    if (position > 1.0f) {
        Stop();
        return;
    }
    uint8_t texel = 0;
    if (!ReadTexel(position, texel)) {
        if (!m_readWarned)
            AI_WARNING("w3_lightning: band row %u lies outside the animation texture of effect \"%s\", or the "
                       "texture has less than a byte a texel; its light set stays dark",
                       m_bandRow, m_animationShaderName.c_str());
        // Cleared only in Init, so a bolt warns once per activation and not on every frame.
        m_readWarned = true;
        texel = 0;
    }
    const float intensity = texel * kByteToIntensity;
    LightsetSetIntensity(m_lightSet->m_lightSet, intensity, intensity, intensity);
}

} // namespace ai
