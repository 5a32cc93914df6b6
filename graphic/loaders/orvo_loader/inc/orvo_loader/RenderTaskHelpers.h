#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/Effect.h>
#include <orvo/Matrix.h>
#include <orvo/Primitive.h>
#include <orvo/RenderMethod.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_loader {

// The stored description of a render task: what it draws with what, and its
// visibility and transparency priority. Fields a file's version lacks keep
// these defaults. The record counts every resource it loaded until the task
// takes them.
struct RenderTaskHelper : ResourceRecord {
    using ResourceType = orvo::RenderTask;

    oxa::RefPtr<orvo::Matrix> worldMatrix;
    oxa::RefPtr<orvo::Primitive> primitive;
    oxa::RefPtr<orvo::RenderState> renderState;
    oxa::RefPtr<orvo::Effect> effect;
    oxa::RefPtr<orvo::RenderMethod> renderMethod;
    bool visible = true;
    int32_t transparencyPriority = 0;

    void Fill(orvo::RenderTask& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

// A shared 4x4 transform: the sixteen floats in memory order.
struct MatrixHelper : ResourceRecord {
    using ResourceType = orvo::Matrix;

    oxa::Matrix44 value = oxa::Matrix44::Identity;

    void Fill(orvo::Matrix& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

// A render state stores nothing but its instance name.
struct RenderStateHelper : ResourceRecord {
    using ResourceType = orvo::RenderState;

    void Fill(orvo::RenderState&, oxa::Serializer&) {}
    void Serialize(oxa::Serializer&) {}
    CreatedResource Create(oxa::Serializer& serializer);
};

// The registration group of the render task, the matrix and the render state.
void RegisterRenderTasks();

} // namespace orvo_loader
