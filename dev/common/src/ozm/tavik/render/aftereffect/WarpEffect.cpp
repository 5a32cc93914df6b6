/*
 * Draws a list of geometries over a cleared target, each textured with the input picture where it
 * has a texture target. The list holds plain pointers, so every entry carries a slot that removes
 * it when its geometry is deleted.
 */
#include <ozm_tavik/WarpEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/TextureEffectResource.h>

namespace tavik {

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
    // The entries stay listed, so a later Init finds them again.
    for (const Listed& listed : m_Geometries)
        listed.geometry->Visible(false);
    m_View.Release();
}

void WarpEffect::AddGeometry(GeometryResource* geometry)
{
    if (!geometry)
        return;
    auto deleted = std::make_unique<DeleteSlot>(this, &WarpEffect::OnGeometryDeleted);
    geometry->GetDeleteSignal().Connect(*deleted);
    m_Geometries.push_back(Listed{geometry, AfterEffectView::TextureTargetOf(geometry), std::move(deleted)});
}

void WarpEffect::OnGeometryDeleted(Resource* geometry)
{
    // Adding does not reject duplicates, so the walk goes on after a match and removes them all.
    for (auto listed = m_Geometries.begin(); listed != m_Geometries.end();) {
        if (static_cast<Resource*>(listed->geometry) == geometry)
            listed = m_Geometries.erase(listed);
        else
            ++listed;
    }
}

void WarpEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    const fullscreen::PassStates states;
    fullscreen::TargetAndClear(out);
    m_View.Follow(camera);
    for (const Listed& listed : m_Geometries) {
        if (listed.target)
            listed.target->SetTexture(0, in);
        m_View.Show(listed.geometry);
    }
}

} // namespace tavik
