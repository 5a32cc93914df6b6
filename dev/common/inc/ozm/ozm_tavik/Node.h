#pragma once

#include <ozm_tavik/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace oxa {
class ParsedFile;
class Serializer;
} // namespace oxa

namespace nevra {
class Node;
class NodeVisitor;
} // namespace nevra

namespace tavik {

// The description of one node (one viewpoint) of the game, which every
// context owns: normal node or sub-node, the viewpoint's position,
// rotations and field of view, named orientations the logic can turn the
// camera to, and the scene-graph layers its resources hang their subtrees
// on.
//
// The static side owns the root layers the render module walks: six root
// layers (layer indices 0 to 5) of the layer node types 0 to 9, and one
// single root layer of the types 11 to 16 shared by every layer index.
// Activating a node hangs each of its layer nodes under the matching root
// node; each root node counts the attached layer nodes that hold something,
// so that the render module can skip empty layers and types.
class Node : public Resource {
public:
    // Types 0 to 9 exist once per layer index, 11 to 16 once for all of
    // them; any type above 9 addresses the single root layer whatever the
    // layer index. A world type's node takes the world-to-node matrix as its
    // local matrix, so what hangs below it is placed in world space.
    enum LayerNodeType : uint32_t {
        LAYER_NODE_PANEL = 0,
        LAYER_NODE_TEXTURE_BOX = 1,
        LAYER_NODE_LAYER_MASK = 2,
        LAYER_NODE_ZPLANES = 3,
        LAYER_NODE_RESERVED_4 = 4,
        LAYER_NODE_GEOMETRY = 5,
        LAYER_NODE_GEOMETRY_WORLD = 6, // child of 5, world type
        LAYER_NODE_RESERVED_7 = 7,
        LAYER_NODE_OVERLAY = 8,
        LAYER_NODE_OVERLAY_WORLD = 9, // child of 8, world type
        LAYER_NODE_LIGHT = 11,
        LAYER_NODE_LIGHT_WORLD = 12, // child of 11, world type
        LAYER_NODE_CURSOR = 13,
        LAYER_NODE_ZBOX = 14,
        LAYER_NODE_PROJECTOR = 15,
        LAYER_NODE_FULL_VIEWPORT = 16,
        LAYER_NODE_NONE = 17 // not attached to any layer
    };

    enum TYPE : uint32_t { NODE_TYPE_NORMAL = 0, NODE_TYPE_SUB_NODE = 1 };

    // A named camera direction: two angles, stored in that order.
    class Orientation {
    public:
        Orientation() = default;
        Orientation(float first, float second) : m_First(first), m_Second(second) {}
        void Serialize(oxa::Serializer& serializer);
        float GetFirst() const { return m_First; }
        float GetSecond() const { return m_Second; }

    private:
        float m_First = 0.0f;
        float m_Second = 0.0f;
    };

    // A contiguous range of layer node types with one scene node per type,
    // created empty.
    class LayerBase {
    public:
        LayerBase(uint32_t firstType, uint32_t lastType);
        LayerBase(const LayerBase&) = delete;
        LayerBase& operator=(const LayerBase&) = delete;
        ~LayerBase();

        bool Covers(uint32_t type) const { return type >= m_FirstType && type <= m_LastType; }
        // The node of that type, null for a type outside the range.
        nevra::Node* GetNode(uint32_t type) const;
        uint32_t GetFirstType() const { return m_FirstType; }
        uint32_t GetLastType() const { return m_LastType; }
        uint32_t GetCount() const { return m_Count; }
        bool IsAttached() const { return m_Attached; }
        void SetAttached(bool attached) { m_Attached = attached; }
        // Releases every node.
        void Clear();

    private:
        uint32_t m_FirstType;
        uint32_t m_LastType;
        uint32_t m_Count;
        std::vector<oxa::RefPtr<nevra::Node>> m_Nodes;
        bool m_Attached = false;
    };

    class Layer : public LayerBase {
    public:
        using LayerBase::LayerBase;
    };

    // A layer of the static roots: which types are world types, and how
    // many attached layer nodes with children each type holds.
    class RootLayer : public LayerBase {
    public:
        RootLayer(uint32_t firstType, uint32_t lastType);
        ~RootLayer();

        bool IsUsed() const { return m_Used; }
        bool IsEnabled() const { return m_Enabled; }
        void SetEnabled(bool enabled) { m_Enabled = enabled; }
        uint32_t GetUsedCount(uint32_t type) const;
        void AddWorldType(uint32_t type) { m_WorldTypes.push_back(type); }
        const std::vector<uint32_t>& GetWorldTypes() const { return m_WorldTypes; }
        // Makes one type node the child of another of this layer.
        void Nest(uint32_t childType, uint32_t parentType);

        void RaiseUsedCount(uint32_t type);
        // Never below 0; the used flag is recomputed when a count reaches 0.
        void LowerUsedCount(uint32_t type);
        void Clear();

    private:
        bool m_Used = false;
        bool m_Enabled = true;
        std::vector<uint32_t> m_WorldTypes;
        std::vector<uint32_t> m_UsedCounts;
    };

    static const ozm_base::Class ms_class;

    static constexpr uint32_t kLayerCount = 6;
    static constexpr uint32_t kFirstSingleLayerNode = 11;
    static constexpr uint32_t kLastSingleLayerNode = 16;
    static constexpr float kDefaultFOV = 85.0f;

    // The description's defaults (see Load).
    Node();
    ~Node() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // Hangs each layer's nodes under the matching root nodes, counting the
    // ones that hold something, then gives the roots' world types this
    // node's world-to-node matrix. A node already attached stays as it is.
    void Activate() override;
    // The reverse of Activate.
    void Deactivate() override;
    // The base fields, then: u32 node type (2 is a sub-node, any other value
    // a normal node), position x, y, z, x rotation, z rotation, field of
    // view, u32 orientation count and each orientation (scrambled name, two
    // floats). A read that fails leaves the description as it was.
    void Serialize(oxa::Serializer& serializer) override;

    using Resource::Load;
    // Resets the description: normal node, field of view 85, position 0,
    // both rotations 0, identity world-to-node matrix.
    void Load(const char* name);

    // Hangs the child under this node's node of that type (the single layer
    // for a type above 9, otherwise layer `layer`); an attached layer's
    // first child marks the root type used. A type or layer out of range is
    // refused with a warning.
    void AddChildToLayer(uint32_t layer, LayerNodeType type, nevra::Node* child);
    // Takes the child from under that node; the root type's count goes down
    // when the attached layer node is left empty. A node that is not a child
    // there changes nothing.
    void RemoveChildFromLayer(uint32_t layer, LayerNodeType type, nevra::Node* child);
    // The two angles of the named orientation; false (outputs untouched)
    // when the description has none of that name.
    bool FindOrigin(const char* name, float& first, float& second) const;
    // Releases every layer node and forgets the orientations; the node
    // detaches first when attached.
    void Clear();

    // The parsed ".dsc" description: "version", "node_type" ("normal" or
    // "sub_node"), "position" (x, y, z), "z_rotation", "x_rotation", "fov",
    // "user"; then the world-to-node matrix is built.
    void LoadDSCFile(oxa::ParsedFile* file);
    // The parsed orientations file: a first section "orientations" whose
    // entries are orientations named by their identifier, with their first
    // two parameters. False when the file has no such first section.
    bool LoadOrientationsFile(oxa::ParsedFile* file);

    bool IsActive() const { return m_Active; }
    TYPE GetNodeType() const { return m_NodeType; }
    float GetFOV() const { return m_FOV; }
    oxa::Vector3 GetPosition() const { return m_Position; }
    float GetRotationX() const { return m_RotationX; }
    float GetRotationZ() const { return m_RotationZ; }
    oxa::BasicString GetUser() const { return m_User; }
    const oxa::Matrix44& GetWorldToNodeMatrix() const { return m_WorldToNodeMatrix; }
    uint32_t GetOrientationCount() const { return static_cast<uint32_t>(m_Orientations.size()); }
    // This node's own node of that layer and type, null out of range.
    nevra::Node* GetLayerNode(uint32_t layer, LayerNodeType type) const;

    // Rx(-x rotation) . Rz(-z rotation) . T(-position), angles in degrees.
    static oxa::Matrix44 BuildWorldToNodeMatrix(const oxa::Vector3& position, float rotationX, float rotationZ);

    // Static root layers, from Init to DeInit (the render module's start and
    // stop). Before Init, or after DeInit, every query answers false and
    // every walk does nothing.
    static void Init();
    static void DeInit();
    static bool IsInitialized() { return ms_rootSingleLayerNodes != nullptr; }
    static void RootLayerAccept(uint32_t layer, LayerNodeType type, nevra::NodeVisitor* visitor);
    static bool IsRootLayerUsed(uint32_t layer);
    static bool IsRootLayerEnable(uint32_t layer);
    static void EnableRootLayer(uint32_t layer, bool enable);
    static bool IsRootLayerNodeUsed(uint32_t layer, LayerNodeType type);
    // Every node of every root layer takes the scene graph's refresh walk.
    static void RefreshAllRoot();
    // Every world type node of every root layer takes the matrix.
    static void SetLayersWorldToNodeMatrix(const oxa::Matrix44& matrix);
    // The light hangs under the single root layer's light node, which
    // counts it as used.
    static void AddDefaultLight(nevra::Node* light);
    // The root node of that layer and type, null out of range or before
    // Init.
    static nevra::Node* GetRootLayerNode(uint32_t layer, LayerNodeType type);

    static uint32_t GetFarthestLayer() { return kLayerCount - 1; }
    static uint32_t GetNumberOfLayerNodeTypes() { return 10; }
    static uint32_t GetFirstSingleLayerNode() { return kFirstSingleLayerNode; }
    static uint32_t GetNumberOfSingleLayerNodes() { return kLayerCount; }
    static uint32_t GetNumberOfLayers() { return kLayerCount; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    using OrientationMap = oxa::Map<oxa::BasicString, Orientation, std::less<>>;

    // The root layer that addresses (layer, type), null when out of range or
    // before Init.
    static RootLayer* FindRootLayer(uint32_t layer, uint32_t type);
    // This node's layer for (layer, type), null when out of range.
    Layer* FindLayer(uint32_t layer, uint32_t type) const;
    RootLayer* RootOf(uint32_t layerIndex) const;
    bool IsLayerOnCurrentRoots(const Layer& layer) const;
    void DetachLayers();

    std::array<std::unique_ptr<Layer>, kLayerCount> m_Layers;
    std::unique_ptr<Layer> m_SingleLayer;
    TYPE m_NodeType = NODE_TYPE_NORMAL;
    float m_FOV = kDefaultFOV;
    oxa::Vector3 m_Position{0.0f, 0.0f, 0.0f};
    float m_RotationX = 0.0f;
    float m_RotationZ = 0.0f;
    oxa::Matrix44 m_WorldToNodeMatrix = oxa::Matrix44::Identity;
    OrientationMap m_Orientations;
    oxa::BasicString m_User;
    bool m_Active = false;
    // Which Init the layers were attached under: roots made again since
    // then never saw this node's layers.
    uint32_t m_RootGeneration = 0;

    static std::array<std::unique_ptr<RootLayer>, kLayerCount> ms_rootLayers;
    static std::unique_ptr<RootLayer> ms_rootSingleLayerNodes;
    static uint32_t ms_rootGeneration;
    // The last refresh walk over the roots found or left them all up to
    // date, at this change count of the trees and generation of the roots.
    static bool ms_rootsRefreshed;
    static uint64_t ms_refreshedChangeCount;
    static uint32_t ms_refreshedRootGeneration;
};

} // namespace tavik
