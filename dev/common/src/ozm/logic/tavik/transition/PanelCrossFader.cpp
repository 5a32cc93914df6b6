#include <ozm_ai_tavik/PanelCrossFader.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Flare.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Resource.h>

#include <ozm_base/Any.h>

#include <utility>

namespace ai {

namespace {
// Source alpha over the inverse source alpha.
constexpr int32_t kBlendSource = 5;
constexpr int32_t kBlendDestination = 6;
// In front of the scene.
constexpr float kPanelDepth = 0.2f;
} // namespace

PanelCrossFader::PanelCrossFader(ResPtr panel, ResPtr interpolator)
    : m_panel(std::move(panel)), m_interpolator(std::move(interpolator))
{
    m_connections.Connect(InterpolatorGetSignalValueChanged(m_interpolator), this,
                          &PanelCrossFader::OnOpacityChanged, 0);
    m_connections.Connect(InterpolatorGetSignalFinished(m_interpolator), this, &PanelCrossFader::OnInterpolationEnd, 0);
    InterpolatorLoop(m_interpolator, false);
    GeometrySetBlendAlpha(m_panel, 0.0f);
    GeometrySetBlendMode(m_panel, kBlendSource, kBlendDestination);
}

// The interpolators are shared resources of the global context: a fade left
// running by a fader that is gone (its transition deleted mid-fade as its
// node was left) would go on without anyone watching, and its end would
// reach the next fader on the same interpolator and finish that fader's fade
// for it, or its clock would stay at the end for the next run. The fade goes
// with its fader, back at its start.
PanelCrossFader::~PanelCrossFader() { Cancel(); }

void PanelCrossFader::Cancel()
{
    if (!m_fading)
        return;
    m_fading = false;
    if (!m_interpolator.Exist() || !m_interpolator.IsInstanceOf(InterpolatorClass()))
        return;
    InterpolatorStop(m_interpolator);
    InterpolatorReset(m_interpolator);
}

void PanelCrossFader::SetState(ResPtr state)
{
    PanelSetDepth(m_panel, kPanelDepth);
    PanelSetState(m_panel, state);
}

void PanelCrossFader::PlayState(ResPtr video) { VideoPlay(video); }
void PanelCrossFader::Opacity(float opacity) { GeometrySetBlendAlpha(m_panel, opacity); }
void PanelCrossFader::Visible(bool visible) { GeometrySetVisibility(m_panel, visible); }
void PanelCrossFader::Play()
{
    InterpolatorPlay(m_interpolator);
    m_fading = true;
}

void PanelCrossFader::Stop()
{
    InterpolatorStop(m_interpolator);
    m_fading = false;
}

void PanelCrossFader::BlendGeometry(ResPtr& geometry) { GeometrySetBlendAlpha(geometry, 1.0f - m_currentOpacity); }

// Depth first; only flares are changed and entered.
void PanelCrossFader::BlendFlares(tavik::Resource& resource)
{
    const tavik::ResourceHolder& children = resource.GetHolder();
    for (auto child = children.Begin(); child != children.End(); ++child) {
        tavik::Resource* const flare = child->second;
        if (!flare || !flare->IsInstanceOf(FlareResourceClass()))
            continue;
        ResPtr handle(flare);
        BlendGeometry(handle);
        BlendFlares(*flare);
    }
}

void PanelCrossFader::OnOpacityChanged(tavik::Resource*, ozm_base::Any& value)
{
    // Anything but a float is no opacity.
    const float* const held = value.Get<float>();
    if (!held)
        return;
    const float opacity = *held;
    Opacity(opacity);
    m_currentOpacity = opacity;
    if (!m_flaresFollow)
        return;
    oxa::BasicString name;
    ContextGetCurrent(name);
    if (tavik::Resource* const context = tavik::Resource::GetResource(name.c_str()))
        BlendFlares(*context);
}

void PanelCrossFader::OnInterpolationEnd(tavik::Resource*)
{
    m_fading = false;
    InterpolatorReset(m_interpolator);
    Emit(this);
}

} // namespace ai
