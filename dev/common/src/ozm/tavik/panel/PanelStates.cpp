/*
 * Tests a resource's run-time type before casting it, so that callers can treat videos and
 * materials alike and can tie a material to its panel.
 */
#include "panel/PanelStates.h"

#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceRef.h>

#include <orvo/RenderTask.h>

namespace tavik {

void ForEachChildVideo(Resource* resource, const std::function<void(Video&)>& action)
{
    if (!resource)
        return;
    for (auto it = resource->Begin(); it != resource->End(); ++it) {
        Resource* child = it->second;
        // A reference is followed one step only. Its target replaces child and may be null, so the
        // test below checks the pointer afresh.
        if (child && child->IsInstanceOf(ResourceRef::GetStaticType()))
            child = static_cast<ResourceRef*>(child)->GetReferencedResource();
        if (child && child->IsInstanceOf(Video::GetStaticType()))
            action(*static_cast<Video*>(child));
    }
}

Video::VideoFrameSignal* FrameSignalOf(Resource* state)
{
    if (!state)
        return nullptr;
    if (state->IsInstanceOf(Video::GetStaticType()))
        return &static_cast<Video*>(state)->VideoFrameChangeSignal;
    // A state that is neither a video nor a material falls through to null, so callers must test
    // the result before connecting to it.
    if (state->IsInstanceOf(MaterialResource::GetStaticType()))
        return &static_cast<MaterialResource*>(state)->VideoFrameChangeSignal;
    return nullptr;
}

void AttachMaterial(MaterialResource& material, PanelResource& panel)
{
    material.SetPanel(&panel);
}

} // namespace tavik
