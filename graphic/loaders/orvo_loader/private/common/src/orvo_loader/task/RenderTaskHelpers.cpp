/*
 * Converts render tasks, matrices and render states between live objects and the stream. A task's
 * record holds references to its matrix, primitive, state, effect and method, plus two plain
 * values; Fill gathers them, Serialize moves those the file version has, and Create builds a new
 * task from them.
 */
#include <orvo_loader/RenderTaskHelpers.h>

#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>
#include <base/Serializer.h>

namespace orvo_loader {

namespace {

// The first versions that store each optional field of a render task.
constexpr uint32_t kVisibleAndMethodVersion = 4;
constexpr uint32_t kTransparencyPriorityVersion = 8;

} // namespace

void RenderTaskHelper::Fill(orvo::RenderTask& source, oxa::Serializer&)
{
    worldMatrix = source.GetWorldMatrix();
    primitive = source.GetPrimitive();
    renderState = source.GetRenderState();
    effect = source.GetEffect();
    renderMethod = source.GetRenderMethod();
    visible = source.IsVisible();
    transparencyPriority = source.GetTransparencyPriority();
}

// A version 3 file has only the four references from matrix to effect; version 5 adds visibility
// and render method, and version 8 the priority. Fields a version lacks keep the value the record
// already had, and Create applies them all the same.
void RenderTaskHelper::Serialize(oxa::Serializer& serializer)
{
    const uint32_t version = serializer.GetVersion();
    if (version >= kVisibleAndMethodVersion)
        Field(serializer, "IsVisible", visible);
    Reference(serializer, "Matrix", worldMatrix);
    Reference(serializer, "Primitive", primitive);
    Reference(serializer, "RenderState", renderState);
    Reference(serializer, "Effect", effect);
    if (version >= kVisibleAndMethodVersion)
        Reference(serializer, "RenderMethod", renderMethod);
    if (version >= kTransparencyPriorityVersion)
        Field(serializer, "TransparencyPriority", transparencyPriority);
}

CreatedResource RenderTaskHelper::Create(oxa::Serializer&)
{
    // A null effect gives the task the default effect.
    NewResource<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), effect.Get(), renderState.Get()));
    if (!task)
        throw oxa::MemoryException();
    // Only primitive, effect and state go through the factory call; the remaining fields are set
    // afterwards.
    task->SetWorldMatrix(worldMatrix.Get());
    task->SetVisible(visible);
    task->SetRenderMethod(renderMethod.Get());
    task->SetTransparencyPriority(transparencyPriority);
    return CreatedResource{task.Take(), true};
}

void MatrixHelper::Fill(orvo::Matrix& source, oxa::Serializer&)
{
    // The matrix is copied by value, so the record does not depend on the source afterwards.
    value = *source.GetMatrix44();
}

void MatrixHelper::Serialize(oxa::Serializer& serializer)
{
    serializer.Identify("Matrix44");
    Matrix44Value(serializer, value);
}

CreatedResource MatrixHelper::Create(oxa::Serializer&)
{
    orvo::Matrix* matrix = orvo::Matrix::Create(value);
    if (!matrix)
        throw oxa::MemoryException();
    return CreatedResource{matrix, true};
}

// The new state takes nothing from the record or the stream.
CreatedResource RenderStateHelper::Create(oxa::Serializer&)
{
    orvo::RenderState* state = orvo::RenderState::Create();
    if (!state)
        throw oxa::MemoryException();
    return CreatedResource{state, true};
}

} // namespace orvo_loader
