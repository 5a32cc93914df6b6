/*
 * Sets the alpha or colour of a particle's node by running a GeometryResource functor over its
 * render tasks; a single instance, made on first request, serves all callers.
 */
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/PSGeometryRendererColorSetter.h>

#include "core/ResettableSingleton.h"
#include "geometry/GeometryVisitors.h"

#include <base/ColorPacked.h>
#include <base/Vector3.h>

namespace tavik {

PSGeometryRendererColorSetter* PSGeometryRendererColorSetter::ms_SingletonInstance = nullptr;

PSGeometryRendererColorSetter* PSGeometryRendererColorSetter::GetSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new PSGeometryRendererColorSetter(); });
}

void PSGeometryRendererColorSetter::DestroySingletonInstance()
{
    // The static pointer is cleared before the delete, so it doesn't point to an object that is
    // being destroyed.
    PSGeometryRendererColorSetter* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

void PSGeometryRendererColorSetter::SetAlpha(nevra::Node* particleNode, float alpha)
{
    if (particleNode)
        ForEachOwnRenderTask(particleNode, GeometryResource::SetAlphaFunctor(alpha));
}

void PSGeometryRendererColorSetter::SetColor(nevra::Node* particleNode, const oxa::ColorPacked& color)
{
    if (!particleNode)
        return;
    // Scales each channel from 0..255 to 0..1, so 51 becomes 0.2. The alpha held in color is not
    // used here; SetAlpha sets that separately.
    const oxa::Vector3 blend(static_cast<float>(color.GetRed()) / 255.0f,
                             static_cast<float>(color.GetGreen()) / 255.0f,
                             static_cast<float>(color.GetBlue()) / 255.0f);
    ForEachOwnRenderTask(particleNode, GeometryResource::SetColorDiffuseFunctor(blend));
}

} // namespace tavik
