/*
 * Two passes over a subtree that together let a light be dimmed again and again without losing its
 * colour. The first stores each light's present colour as external data on its node; the second
 * writes that stored colour, scaled by an intensity, back into the light. The first must therefore
 * run before the second, which skips nodes without stored data.
 */
#include "light/LightVisitors.h"

#include <ozm_tavik/LightExternalData.h>

#include <nevra/Light.h>
#include <nevra/Node.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/Light.h>

#include <base/RefPtr.h>

namespace tavik {

namespace {

// The cast is unchecked: the caller must have matched the light's class ID to `Standard`.
template <class Standard>
orvo::COLOR_F32_4* ColorOf(orvo::Light* light)
{
    return &static_cast<Standard*>(light)->m_diffuseColor;
}

// Null when the node has no container or the container holds no data of this class.
LightExternalData* FindLightData(const nevra::Node* node)
{
    const orvo::ExternalDataContainer* container = node->GetExternalDataContainer();
    orvo::ExternalData* data = container ? container->GetExternalDataFromId(LightExternalData::kClassID) : nullptr;
    return static_cast<LightExternalData*>(data);
}

} // namespace

orvo::COLOR_F32_4* GetStandardLightColor(orvo::Light* light)
{
    if (!light)
        return nullptr;
    switch (light->GetClassID()) {
    case orvo::LightStdOmni::kClassID:
        return ColorOf<orvo::LightStdOmni>(light);
    case orvo::LightStdDirect::kClassID:
        return ColorOf<orvo::LightStdDirect>(light);
    case orvo::LightStdSpot::kClassID:
        return ColorOf<orvo::LightStdSpot>(light);
    default:
        return nullptr;
    }
}

void NodeVisitorCreateLightExternalData::Visit(nevra::Node* node, nevra::Light* light)
{
    oxa::RefPtr<LightExternalData> data(LightExternalData::Create());
    if (const orvo::COLOR_F32_4* color = GetStandardLightColor(light->GetLight())) {
        oxa::Color base;
        color->Get(base);
        data->SetBaseColor(base);
    }
    oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
    if (const orvo::ExternalDataContainer* old = node->GetExternalDataContainer()) {
        // An earlier LightExternalData is left behind, so running the pass again replaces the base
        // colour instead of adding a second one.
        for (uint32_t i = 0; i < old->GetExternalDataNb(); ++i) {
            orvo::ExternalData* kept = old->GetExternalData(i);
            if (!kept || kept->GetClassID() != LightExternalData::kClassID)
                container->AddExternalData(kept);
        }
    }
    container->AddExternalData(data.Get());
    node->SetExternalDataContainer(container.Get());
    nevra::NodeVisitorAll::Visit(node, light);
}

void NodeVisitorSetLightIntensity::Visit(nevra::Node* node, nevra::Light* light)
{
    orvo::COLOR_F32_4* color = GetStandardLightColor(light->GetLight());
    const LightExternalData* data = FindLightData(node);
    if (color && data) {
        const oxa::Color& base = data->GetBaseColor();
        // Scales the stored base, not the light's present colour, so steps do not build up: a base
        // red of 0.8 gives 0.4 at intensity 0.5 and 0.8 again at 1.0.
        color->Set(base.r * m_Intensity.x, base.g * m_Intensity.y, base.b * m_Intensity.z, base.a);
    }
    nevra::NodeVisitorAll::Visit(node, light);
}

} // namespace tavik
