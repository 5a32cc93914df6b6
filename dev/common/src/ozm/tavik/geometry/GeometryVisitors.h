#pragma once

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitor.h>

#include <orvo/ExternalData.h>
#include <orvo/ExternalDataContainer.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <cstring>

namespace orvo {
class RenderTask;
}

namespace tavik {

// The tasks of a node's own geometric instance: every level, every task in
// index order.
template <class Functor>
void ForEachOwnRenderTask(nevra::Node* node, Functor&& functor)
{
    if (nevra::Object* object = node->GetObject()) {
        if (nevra::GeometricInstance* instance = object->GetGeometricInstance()) {
            for (uint32_t l = 0; l < instance->GetNumberOfLOD(); ++l) {
                nevra::GeometricInstanceLOD* lod = instance->GetLOD(l);
                for (uint32_t t = 0; lod && t < lod->GetNumberOfRenderTask(); ++t) {
                    if (orvo::RenderTask* task = lod->GetRenderTask(t))
                        functor(task);
                }
            }
        }
    }
}

// The subtree walk every all-task operation uses: depth first, the node's
// own tasks before the children in index order.
template <class Functor>
void ForEachRenderTask(nevra::Node* node, Functor&& functor)
{
    if (!node)
        return;
    ForEachOwnRenderTask(node, functor);
    for (uint32_t c = 0; c < node->GetChildrenCount(); ++c)
        ForEachRenderTask(node->GetChild(c), functor);
}

// The name a node was exported under: its instance name, else its own.
inline const char* NodeName(const nevra::Node* node)
{
    const char* instance = node->GetInstanceName();
    return instance && *instance ? instance : node->GetName().c_str();
}

// The first node of that name in the subtree, the root included, in
// pre-order; null when none.
inline nevra::Node* FindNodeByName(nevra::Node* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    if (std::strcmp(NodeName(node), name) == 0)
        return node;
    for (uint32_t c = 0; c < node->GetChildrenCount(); ++c) {
        if (nevra::Node* found = FindNodeByName(node->GetChild(c), name))
            return found;
    }
    return nullptr;
}

// The external data of class T that a task or a node carries; with
// `create`, made on first use (with a container when there is none). Null
// when absent, or when memory is out.
template <class T, class Owner>
T* ExternalDataOf(Owner* owner, bool create)
{
    orvo::ExternalDataContainer* container = owner->GetExternalDataContainer();
    if (container) {
        if (orvo::ExternalData* data = container->GetExternalDataFromId(T::kClassID))
            return static_cast<T*>(data);
    }
    if (!create)
        return nullptr;
    if (!container) {
        oxa::RefPtr<orvo::ExternalDataContainer> made = orvo::ExternalDataContainer::Create();
        if (!made)
            return nullptr;
        owner->SetExternalDataContainer(made.Get());
        container = made.Get();
    }
    oxa::RefPtr<T> data = new T();
    if (!data)
        return nullptr;
    container->AddExternalData(data.Get());
    return data.Get();
}

// A geometric instance's visible flag as it was before a pause hid it, kept
// on its node with the engine frame it was saved in.
class GeometricInstanceVisibilityData : public orvo::ExternalData {
public:
    static constexpr uint32_t kClassID = 0x59700092u;

    static const char* ClassName() { return "GeometricInstanceVisibilityData"; }
    const char* GetClassName() const override { return ClassName(); }
    uint32_t GetClassID() const override { return kClassID; }

    bool m_Visible = true;
    uint32_t m_FrameNumber = 0;
    bool m_Saved = false;

protected:
    ~GeometricInstanceVisibilityData() override = default;
};

// Saves every instance's visible flag (once per engine frame, so that a
// second pause in the same frame keeps the first value) and hides it.
class NodeVisitorBackupVisiblityAndSet : public nevra::NodeVisitorAll {
public:
    explicit NodeVisitorBackupVisiblityAndSet(uint32_t frameNumber) : m_FrameNumber(frameNumber) {}
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override;

private:
    uint32_t m_FrameNumber;
};

// Gives every instance the visible flag saved by the backup visitor.
class NodeVisitorRestoreVisiblity : public nevra::NodeVisitorAll {
public:
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override;
};

// Level 0 of every instance needs no bounding volume any more.
class NodeVisitorRemoveBoundingVolume : public nevra::NodeVisitorAll {
public:
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override;
};

// Sets the alpha of every effect of every task of every level.
class NodeVisitorSetAlpha : public nevra::NodeVisitorAll {
public:
    explicit NodeVisitorSetAlpha(float alpha) : m_Alpha(alpha) {}
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override;

private:
    float m_Alpha;
};

// Reads the alpha of task 0 of level 0 of the first instance that has one,
// and stops there.
class NodeVisitorGetAlpha : public nevra::NodeVisitorAll {
public:
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node) override;
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override;

    bool Found() const { return m_Found; }
    float GetAlpha() const { return m_Alpha; }

private:
    bool m_Found = false;
    float m_Alpha = 1.0f;
};

} // namespace tavik
