#include <ozm_ai_global/AiOverlay.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ScreenEffect.h>

#include <cmath>

namespace ai {

namespace {
// Pitch changes and factors at or below this are treated as none.
constexpr float kNegligible = 0.0001f;
} // namespace

const ozm_base::Class AiOverlay::ms_class("AiOverlay", Ai::GetStaticType(), 0, nullptr);

Ai* AiOverlay::Create() { return CreateLogic<AiOverlay>(); }

void AiOverlay::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_overlayGeometry", m_overlayGeometry, ResPtr("NULL"));
    init.ReadMember("m_opacity", m_opacity, 0.3f);
    init.ReadMember("m_maxZTranslation", m_maxZTranslation, 0.5f);
    init.ReadMember("m_maxCamPitch", m_maxCamPitch, 80.0f);
    init.ReadMember("m_camSpeedFactor", m_camSpeedFactor, 0.5f);
}

void AiOverlay::OnActivate()
{
    // A maximum pitch of 0 (or values that give no finite factor) makes a
    // fixed overlay rather than one moved by an infinite amount.
    m_translationFactor = m_maxZTranslation / m_maxCamPitch;
    if (m_maxCamPitch == 0.0f || !std::isfinite(m_translationFactor))
        m_translationFactor = 0.0f;
    if (std::fabs(m_translationFactor) > kNegligible) {
        Connect(CameraGetSignalOrientationChanged(), this, &AiOverlay::OnCameraOrientationChanged, 0);
        m_currentPitch = CameraGetPitch();
        Connect(EngineGetSignalDoFrame(), this, &AiOverlay::OnEngineDoFrame, 5);
    }
    AfxOverlaySetGeometry(m_overlayGeometry);
    AfxOverlaySetOpacity(m_opacity);
    AfxOverlayEnable();
}

void AiOverlay::OnDesactivate()
{
    AfxOverlayDisable();
    DisableAll();
}

void AiOverlay::OnCameraOrientationChanged(float pitch, float) { m_currentPitch = pitch; }

void AiOverlay::OnEngineDoFrame(uint32_t, uint32_t)
{
    // Small changes are not dropped: they add up until they count.
    if (std::fabs(m_appliedPitch - m_currentPitch) <= kNegligible)
        return;
    AfxOverlayTranslate(-(m_currentPitch - m_appliedPitch) * m_translationFactor);
    m_appliedPitch = m_currentPitch;
}

} // namespace ai
