#pragma once

#include <ozm_tavik/Video.h>

#include <functional>

namespace tavik {

class MaterialResource;
class PanelResource;
class Resource;

// Calls `action` for every video among the resource's children, references
// followed.
void ForEachChildVideo(Resource* resource, const std::function<void(Video&)>& action);

// The frame-changed signal of a video or of a material (which forwards its
// videos'), null for any other state.
Video::VideoFrameSignal* FrameSignalOf(Resource* state);

// Hands the panel's pair of tasks to the material: its videos learn the
// panel, the panel goes to the panel layer type, the main task takes the
// material's effect and is shown, the second task is left to the material.
void AttachMaterial(MaterialResource& material, PanelResource& panel);

} // namespace tavik
