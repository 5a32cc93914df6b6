#include <ozm_aisdk/Geometry.h>

namespace ai {

namespace {

tavik::GeometryResource* GeometryOf(const ResPtr& handle)
{
    // Resolving a handle caches the resource it found; the name stays.
    return const_cast<ResPtr&>(handle).Cast<tavik::GeometryResource>();
}

} // namespace

const ozm_base::Class* GeometryClass() { return tavik::GeometryResource::GetStaticType(); }

void GeometrySetLayerNodeType(ResPtr& handle, LayerNodeType type) { GeometryOf(handle)->SetLayerNodeType(type); }
void GeometrySetAsZPlane(ResPtr& handle) { GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_ZPLANES); }

void GeometrySetAsVolumetricLight(ResPtr& handle)
{
    GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_OVERLAY);
}

void GeometrySetAsVolumetricLightInWorld(ResPtr& handle)
{
    GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_OVERLAY_WORLD);
}

void GeometrySetAsSky(ResPtr& handle)
{
    tavik::GeometryResource* const geometry = GeometryOf(handle);
    geometry->SetLayerIndex(0);
    geometry->SetLayerNodeType(tavik::Node::LAYER_NODE_PROJECTOR);
}

} // namespace ai
