#include "RegistrationGroups.h"

namespace orvo_loader {

// Each group constructs its descriptors as function-local statics: the first
// run registers them, later runs find them constructed, and they are
// destroyed (unregistered) in reverse order when the program ends. A group is
// defined beside the records it registers.
void RegisterVertexArrays();
void RegisterUserArray();
void RegisterSkinningParameters();
void RegisterPrimitives();
void RegisterInterleavedPrimitive();
void RegisterRenderTasks();
void RegisterTextures();
void RegisterCameras();
void RegisterParameterizedResources();
void RegisterExternalDataContainer();
void RegisterFonts();

namespace {

// The groups in registration order; a class's place in this list is its
// place in the class registry's history, which nothing may reorder.
constexpr void (*kRegistrationGroups[])() = {
    &RegisterVertexArrays,           // orvo::ArrayVertexIndex ... orvo::ArrayVertexBlendingWeight
    &RegisterUserArray,              // orvo::UserArray
    &RegisterSkinningParameters,     // orvo::SkinningParameters
    &RegisterPrimitives,             // orvo::IndexedTriangleStrip ... orvo::SpriteList2D
    &RegisterInterleavedPrimitive,   // orvo::InterleavedPrimitive
    &RegisterRenderTasks,            // orvo::RenderTask, orvo::Matrix, orvo::RenderState
    &RegisterTextures,               // orvo::Texture, orvo::TextureFrame
    &RegisterCameras,                // orvo::CameraOrthogonal, orvo::CameraPerspective
    &RegisterParameterizedResources, // orvo::RenderMethod, orvo::Effect, orvo::Light
    &RegisterExternalDataContainer,  // orvo::ExternalDataContainer
    &RegisterFonts,                  // orvo_tools::Font: always the last group
};

} // namespace

void RunRegistrationGroups()
{
    for (void (*group)() : kRegistrationGroups)
        group();
}

} // namespace orvo_loader
