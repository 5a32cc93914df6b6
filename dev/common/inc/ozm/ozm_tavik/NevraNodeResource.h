#pragma once

#include <ozm_tavik/Node.h>
#include <ozm_tavik/Resource.h>

#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <cstdint>

namespace oxa {
class ParsedRoot;
} // namespace oxa

namespace nevra {
class Node;
} // namespace nevra

namespace tavik {

class Context;

// The framework resource that owns one scene-graph node and keeps it in the
// scene while the resource is active: the base of every resource placed in
// the scene (geometry, panels, texture boxes, lights, overlays ...).
//
// A resource with a layer node type (0 to 16) hangs its node on that type
// of its layer (0 to 5) of the scene root of its context, the nearest
// tavik::Context above it; with type 17 it places nothing, and whoever owns
// the node attaches it. Subclasses load their node hierarchies from the
// export archives through the protected loaders.
class NevraNodeResource : public Resource {
public:
    // (the resource, its node's new local matrix)
    using LocalMatrixSignal = oxa::Signal<oxa::DescArg2<void, Resource*, const oxa::Matrix44&>, 1>;
    // (the resource, the new layer index)
    using LayerIndexSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 2;
    static const uint32_t ARCHIVE_DEFAULT_VERSION = 1;
    static const uint32_t kDefaultLayerIndex = 4;
    // Where the export bigfiles are mounted for the length of one load.
    static constexpr const char* kExportMountPoint = "/orvo_export/";
    // The longest archive entry name CreateFromBigFile builds.
    static constexpr uint32_t kMaxEntryNameLength = 255;

    // A fresh empty node, layer index 4, layer node type 17.
    NevraNodeResource();
    // Takes the node out of the scene when it still hangs there, then
    // releases it.
    ~NevraNodeResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // The children, then AttachToParent.
    void Activate() override;
    // The children, then DetachFromParent.
    void Deactivate() override;
    uint32_t ID() const override { return ms_id; }

    // Sets the node's local matrix, then emits m_SignalLocalMatrixChanged.
    virtual void SetLocalMatrix(const oxa::Matrix44& matrix);
    // The direction of the node's position seen from the origin: pitch in
    // [-pi/2, pi/2], yaw in [0, 2 pi) measured from +Y towards -X; both 0 for
    // a node at the origin.
    virtual void GetOrientation(float& pitch, float& yaw) const;
    // Moves a hanging node to the new layer at once; emits
    // m_SignalLayerIndexChanged whenever the index changes.
    virtual void SetLayerIndex(uint32_t index);
    // Hangs the node on its layer of the context's scene root; nothing with
    // type 17.
    virtual void AttachToParent();

    // Moves a hanging node to the new type at once; a detached resource
    // only stores it.
    void SetLayerNodeType(Node::LayerNodeType type);
    // Takes the node out of the scene: from its layer, or, with type 17,
    // from whatever parent it has.
    void DetachFromParent();

    // Replaces the node; null or the current node changes nothing. A node
    // hanging in the scene is replaced there by the new one.
    void Set(nevra::Node* node);
    // The node, made at the first call when nothing was Set before: most
    // scene resources replace the plain node they would start with.
    nevra::Node* GetNode() const { return m_Node ? m_Node.Get() : MakeNode(); }
    const oxa::Matrix44& GetLocalMatrix() const;
    uint32_t GetLayerIndex() const { return m_LayerIndex; }
    Node::LayerNodeType GetLayerNodeType() const { return m_LayerNodeType; }

    // Hangs, respectively takes away, the other resource's node below this
    // one's.
    void AddChild(NevraNodeResource* child);
    void RemoveChild(NevraNodeResource* child);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }

    LocalMatrixSignal m_SignalLocalMatrixChanged;
    LayerIndexSignal m_SignalLayerIndexChanged;

protected:
    // The nearest tavik::Context above this resource, null when none.
    Context* GetParentContext() const;

    // The hierarchy loaders. Each gives the node hierarchy its archive entry
    // holds, or null (with a warning) when the bigfile cannot be opened or
    // the entry is missing or holds no scene node. The export bigfiles are
    // mounted at kExportMountPoint for the one load and unmounted on every
    // way out; a corrupt entry raises the archive's exception. The context
    // directory is the path of the context being loaded. The parsed
    // description root is not used.
    //
    // The archive at context directory + subfolder, entry `name`.
    oxa::RefPtr<nevra::Node> LoadFromArchive(oxa::ParsedRoot* root, const char* name, const char* subfolder);
    // The bigfile context directory + subfolder + name, entry
    // "notshared/<name>/root".
    oxa::RefPtr<nevra::Node> LoadFromBigFile(oxa::ParsedRoot* root, const char* name, const char* subfolder);
    // The bigfile context directory + "graphic/" + name, entry
    // "notshared/<name>/hierarchy/<file>".
    oxa::RefPtr<nevra::Node> LoadFromBigFileMultiExport(oxa::ParsedRoot* root, const char* name, const char* file);
    // The bigfile at `bundle`, entry "notshared/<name>/hierarchy/<name>",
    // refused when longer than kMaxEntryNameLength.
    oxa::RefPtr<nevra::Node> CreateFromBigFile(const char* bundle, const char* name);

private:
    // A plain node of its own; raises std::bad_alloc when none can be made.
    nevra::Node* MakeNode() const;
    // The father of the node, null while there is no node yet.
    nevra::Node* NodeFather() const;

    // Null until GetNode or Set: mutable, as GetNode makes it on demand.
    mutable oxa::RefPtr<nevra::Node> m_Node;
    uint32_t m_LayerIndex = kDefaultLayerIndex;
    Node::LayerNodeType m_LayerNodeType = Node::LAYER_NODE_NONE;
};

} // namespace tavik
