#include <ozm_tavik/WarpEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/TextureEffectResource.h>

namespace tavik {

using namespace fullscreen;

WarpEffect::~WarpEffect()
{
    Enable(false);
}

void WarpEffect::Init()
{
    m_View.Create(0.0f);
}

void WarpEffect::DeInit()
{
    for (const auto& [geometry, target] : m_Geometries)
        geometry->Visible(false);
    m_View.Release();
}

void WarpEffect::AddGeometry(GeometryResource* geometry)
{
    if (geometry)
        m_Geometries.emplace_back(geometry, AfterEffectView::TextureTargetOf(geometry));
}

void WarpEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    const PassStates states;
    TargetAndClear(out);
    m_View.Follow(camera);
    for (const auto& [geometry, target] : m_Geometries) {
        if (target)
            target->SetTexture(0, in);
        m_View.Show(geometry);
    }
}

} // namespace tavik
