#include <nevra_loader/SceneHelpers.h>

#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/Serializer.h>

#include <cstdio>
#include <memory>

namespace nevra_loader {

namespace {

using orvo_loader::Field;
using orvo_loader::Reference;

// The first version that stores each optional field.
constexpr uint32_t kVisibilityVersion = 3;
constexpr uint32_t kExternalDataVersion = 11;

// "Child 3", "LOD 1": the labels of counted references, 1-based.
struct NumberedLabel {
    char text[40];
    NumberedLabel(const char* prefix, uint32_t index) { std::snprintf(text, sizeof text, "%s %u", prefix, index + 1); }
};

// A counted list of references, both directions. Reading keeps the set
// entries in order and skips unset ones, which the scene classes cannot
// take. The list grows as references arrive: a corrupt count ends at the end
// of the data, never in one huge allocation.
template <class T>
void ReferenceList(oxa::Serializer& serializer, uint32_t count, const char* prefix, std::vector<oxa::RefPtr<T>>& list)
{
    if (serializer.IsWriting()) {
        for (uint32_t i = 0; i < count; ++i)
            Reference(serializer, NumberedLabel(prefix, i).text, list[i]);
        return;
    }
    list.clear();
    for (uint32_t i = 0; i < count; ++i) {
        oxa::RefPtr<T> item;
        Reference(serializer, NumberedLabel(prefix, i).text, item);
        if (item)
            list.push_back(std::move(item));
    }
}

// The count of a list about to be written or just read.
uint32_t CountField(oxa::Serializer& serializer, const char* label, size_t size)
{
    uint32_t count = static_cast<uint32_t>(size);
    Field(serializer, label, count);
    return count;
}

} // namespace

void LightHelper::Fill(nevra::Light& source, oxa::Serializer&)
{
    light = source.GetLight();
}

void LightHelper::Serialize(oxa::Serializer& serializer)
{
    Reference(serializer, "Light", light);
}

CreatedResource LightHelper::Create(oxa::Serializer&)
{
    nevra::Light* created = nevra::Light::Create(light.Get());
    if (!created)
        throw oxa::MemoryException();
    return CreatedResource{created, true};
}

void NodeHelper::Fill(nevra::Node& source, oxa::Serializer&)
{
    localMatrix = *source.GetLocalMatrix();
    object = source.GetObject();
    for (uint32_t i = 0; i < source.GetChildrenCount(); ++i)
        children.emplace_back(source.GetChild(i));
    externalDataContainer = source.GetExternalDataContainer();
}

void NodeHelper::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading()) {
        // The node exists before anything nested is read: the name of the
        // file being loaded goes to the first node made while it loads, the
        // file's root.
        node.Reset(nevra::Node::Create());
        if (!node)
            throw oxa::MemoryException();
        if (const std::unique_ptr<oxa::BasicString> fileName{oxa::FileArchive::GetNamedPtr()})
            nodeName = fileName->c_str();
    }
    serializer.Identify("Local Matrix ");
    orvo_loader::Matrix44Value(serializer, localMatrix);
    Reference(serializer, "Object       ", object);
    const uint32_t count = CountField(serializer, "Children nb  ", children.size());
    ReferenceList(serializer, count, "Child", children);
    if (serializer.GetVersion() >= kExternalDataVersion)
        Reference(serializer, "ExternalDataContainer", externalDataContainer);
}

CreatedResource NodeHelper::Create(oxa::Serializer&)
{
    node->SetLocalMatrix(localMatrix);
    node->SetObject(object.Get());
    for (const oxa::RefPtr<nevra::Node>& child : children) {
        nevra::Node* added = nullptr;
        node->AddChild(child.Get(), added, false);
    }
    node->SetName(nodeName);
    node->SetExternalDataContainer(externalDataContainer.Get());
    return CreatedResource{node.Take(), true};
}

void GeometricInstanceHelper::Fill(nevra::GeometricInstance& source, oxa::Serializer&)
{
    visible = source.GetIsVisible();
    for (uint32_t i = 0; i < source.GetNumberOfLOD(); ++i)
        levels.emplace_back(source.GetLOD(i));
}

void GeometricInstanceHelper::Serialize(oxa::Serializer& serializer)
{
    const uint32_t count = CountField(serializer, "LOD nb", levels.size());
    if (serializer.GetVersion() >= kVisibilityVersion)
        Field(serializer, "IsVisible", visible);
    ReferenceList(serializer, count, "LOD", levels);
}

CreatedResource GeometricInstanceHelper::Create(oxa::Serializer&)
{
    NewResource<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    if (!instance)
        throw oxa::MemoryException();
    instance->SetIsVisible(visible);
    for (const oxa::RefPtr<nevra::GeometricInstanceLOD>& level : levels)
        instance->AddLOD(level.Get());
    return CreatedResource{instance.Take(), true};
}

void GeometricInstanceLODHelper::Fill(nevra::GeometricInstanceLOD& source, oxa::Serializer&)
{
    for (uint32_t i = 0; i < source.GetNumberOfRenderTask(); ++i)
        renderTasks.emplace_back(source.GetRenderTask(i));
}

void GeometricInstanceLODHelper::Serialize(oxa::Serializer& serializer)
{
    const uint32_t count = CountField(serializer, "RenderTask nb", renderTasks.size());
    ReferenceList(serializer, count, "RenderTask", renderTasks);
}

CreatedResource GeometricInstanceLODHelper::Create(oxa::Serializer&)
{
    NewResource<nevra::GeometricInstanceLOD> level(nevra::GeometricInstanceLOD::Create());
    if (!level)
        throw oxa::MemoryException();
    // The level of detail fits each task's bounding volume itself.
    for (const oxa::RefPtr<orvo::RenderTask>& task : renderTasks)
        level->AddRenderTask(task.Get(), nullptr);
    return CreatedResource{level.Take(), true};
}

} // namespace nevra_loader
