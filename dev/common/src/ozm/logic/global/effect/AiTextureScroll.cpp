/*
 * Scrolls the texture stages of one material on each engine frame, by a base speed and, if linked,
 * by the camera's turn since the previous frame. The orientation handler only stores the latest
 * angles; the frame handler turns them into differences and applies them. Activation resolves the
 * material by name and connects nothing if it is missing.
 */
#include <ozm_ai_global/AiTextureScroll.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/PixelEffect.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cstdio>

namespace ai {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// One value per stage, under "<name>[i]": the file always gives all four.
void ReadStages(InitStruct& init, const char* name, float (&values)[AiTextureScroll::SCROLL_TEX_COUNT])
{
    for (uint32_t i = 0; i < AiTextureScroll::SCROLL_TEX_COUNT; ++i) {
        // The keys take the form "m_baseSpeedU[0]". A key longer than 63 characters would be cut
        // short and no longer match its member.
        char key[64];
        std::snprintf(key, sizeof key, "%s[%u]", name, i);
        init.ReadMember(key, values[i], 0.0f);
    }
}

} // namespace

const ozm_base::Class AiTextureScroll::ms_class("AiTextureScroll", Ai::GetStaticType(), 0, nullptr);

Ai* AiTextureScroll::Create() { return CreateLogic<AiTextureScroll>(); }

void AiTextureScroll::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_destinationMaterialResName", m_destinationMaterialResName, oxa::BasicString("NULL"));
    init.ReadMember("m_camLinkMethod", m_camLinkMethod, CAM_LINK_NONE);
    init.ReadMember("m_textureCount", m_textureCount, 0u);
    ReadStages(init, "m_baseSpeedU", m_baseSpeedU);
    ReadStages(init, "m_baseSpeedV", m_baseSpeedV);
    ReadStages(init, "m_camSpeedFactorU", m_camSpeedFactorU);
    ReadStages(init, "m_camSpeedFactorV", m_camSpeedFactorV);
}

void AiTextureScroll::OnActivate()
{
    ResPtr material(m_destinationMaterialResName);
    if (!material.Exist()) {
        ConsolePrint("[WARN] The AI '%s' of type AiTextureScroll cannot start because\n", GetShortName());
        ConsolePrint("       resource '%s' is invalid (see init struct).\n", m_destinationMaterialResName.c_str());
        return;
    }
    // The count comes from the init struct and later indexes the per-stage arrays, so it is held
    // to their size: 7 becomes 4.
    m_textureCount = std::min(m_textureCount, SCROLL_TEX_COUNT);
    m_destinationMaterial = material;
    Connect(CameraGetSignalOrientationChanged(), this, &AiTextureScroll::OnCameraOrientationChanged, 0);
    // The signal reports changes, so the present angles are fetched here for frames that run
    // before the camera moves. They are stored in radians.
    m_camPitch = CameraGetPitch() * oxa::MATH_DEGREES_TO_RADIANS;
    m_camYaw = CameraGetYaw() * oxa::MATH_DEGREES_TO_RADIANS;
    Connect(EngineGetSignalDoFrame(), this, &AiTextureScroll::OnEngineDoFrame, 5);
}

void AiTextureScroll::OnDesactivate() { DisableAll(); }

void AiTextureScroll::OnCameraOrientationChanged(float pitch, float yaw)
{
    m_camPitch = pitch * oxa::MATH_DEGREES_TO_RADIANS;
    m_camYaw = yaw * oxa::MATH_DEGREES_TO_RADIANS;
}

// The amounts are per frame, whatever the frame's length.
void AiTextureScroll::OnEngineDoFrame(uint32_t, uint32_t)
{
    // With no earlier frame to compare with, the previous angles are set to the current ones, so
    // the camera adds nothing the first time.
    if (m_firstFrame) {
        m_previousPitch = m_camPitch;
        m_previousYaw = m_camYaw;
    }
    for (uint32_t i = 0; i < m_textureCount; ++i) {
        float u = m_baseSpeedU[i];
        float v = m_baseSpeedV[i];
        if (m_camLinkMethod == CAM_LINK_DEFAULT) {
            // The speed factors are per degree, hence the conversion back from radians. A yaw
            // going from 10 to 12 degrees with a factor of 0.01 and a base speed of 0.001 gives u
            // = 0.001 + 2 * 0.01 = 0.021.
            u += (m_camYaw - m_previousYaw) * kRadiansToDegrees * m_camSpeedFactorU[i];
            v += (m_camPitch - m_previousPitch) * kRadiansToDegrees * m_camSpeedFactorV[i];
        }
        PfxUvTranslate(m_destinationMaterial, i, u, v);
    }
    // Updated even when the camera is not linked and only after all stages are done, so that each
    // stage sees the same difference.
    m_previousPitch = m_camPitch;
    m_previousYaw = m_camYaw;
    m_firstFrame = false;
}

} // namespace ai
