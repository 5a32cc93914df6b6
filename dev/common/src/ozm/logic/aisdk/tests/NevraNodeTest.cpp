/*
 * Checks the functions that place scene nodes, hang them in layers or below each other, and switch
 * the root's layers. A resource has a stored layer index and type, and its nevra::Node has a
 * father; the two can differ, so the tests look at both after a call. The fixture puts two
 * geometries, a light and a plain node resource into the global context and reaches them through
 * handles or command text. The bare-node functions are tested on nodes that belong to no resource.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/LightResource.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using tavik::Node;

constexpr float kPi = std::numbers::pi_v<float>;

// Every layer index a resource announced.
class LayerIndexLog {
public:
    void On(tavik::Resource*, uint32_t index) { m_Indices.push_back(index); }
    std::vector<uint32_t> m_Indices;
};

class NevraNodeTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Comes before Start(), and DeInit() after the base class's TearDown(), so the steps are
        // undone in reverse order.
        Node::Init();
        Start();
        // Starts from a fresh manager, without commands left by an earlier user of the singleton.
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsNevraNode();
        m_Global = Manager()->GetGlobalContext();
        Add(new tavik::GeometryResource(), "door");
        Add(new tavik::GeometryResource(), "frame");
        Add(new tavik::LightResource(), "lamp");
        Add(new tavik::NevraNodeResource(), "anchor");
    }
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
        Node::DeInit();
    }
    void Add(tavik::NevraNodeResource* resource, const char* name)
    {
        resource->SetName(name);
        m_Global->AddResource(resource);
    }
    std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // The node that resources of this layer index and type hang below; the tests compare it with
    // FatherOf(), which is null for a node that hangs nowhere.
    nevra::Node* Layer(uint32_t index, Node::LayerNodeType type) { return m_Global->GetNode()->GetLayerNode(index, type); }
    static nevra::Node* FatherOf(ResPtr& handle) { return ai::NevraNodeGetNode(handle)->GetFather(); }

    tavik::Context* m_Global = nullptr;
    ResPtr m_Door{"global.door"};
    ResPtr m_Frame{"global.frame"};
    ResPtr m_Lamp{"global.lamp"};
};

TEST_F(NevraNodeTest, SetTransformPlacesTheNodeAlongPitchAndYaw)
{
    struct Case {
        float pitch, yaw, distance, scale;
        oxa::Vector3 position;
    };
    // Angles are in degrees. The position is distance * (-cos(pitch) * sin(yaw), cos(pitch) *
    // cos(yaw), sin(pitch)), so zero angles point along y and a pitch of 90 along z. The last case
    // gives about (3, 1.732, 2): its scale of 2 does not move the node.
    const Case cases[] = {
        {0, 0, 10, 1, {0, 10, 0}},
        {90, 0, 10, 1, {0, 0, 10}},
        {0, 90, 10, 1, {-10, 0, 0}},
        {30, -60, 4, 2, {4 * std::cos(kPi / 6) * std::sin(kPi / 3), 4 * std::cos(kPi / 6) * std::cos(kPi / 3), 2}},
    };
    for (const Case& c : cases) {
        const std::string call = "NevraNodeSetTransform(global.door, " + std::to_string(c.pitch) + ", " +
                                 std::to_string(c.yaw) + ", " + std::to_string(c.distance) + ", " +
                                 std::to_string(c.scale) + ")";
        Run(call);
        const oxa::Matrix44& m = ai::NevraNodeGetLocalMatrix(m_Door);
        oxa::Vector3 position;
        m.GetTranslation(position);
        EXPECT_NEAR(c.position.x, position.x, 1e-4f) << call;
        EXPECT_NEAR(c.position.y, position.y, 1e-4f) << call;
        EXPECT_NEAR(c.position.z, position.z, 1e-4f) << call;
        // The rotation part is a rotation scaled uniformly: its columns
        // have the scale's length, and the second points at the node.
        for (int column = 0; column < 3; ++column) {
            const float length = std::sqrt(m(0, column) * m(0, column) + m(1, column) * m(1, column) +
                                           m(2, column) * m(2, column));
            EXPECT_NEAR(c.scale, length, 1e-4f) << call;
        }
        // The second column is the unit direction times the scale. In the last case x is 3 * 2 / 4
        // = 1.5 and z is 2 * 2 / 4 = 1.
        EXPECT_NEAR(c.position.x * c.scale / c.distance, m(0, 1), 1e-4f) << call;
        EXPECT_NEAR(c.position.z * c.scale / c.distance, m(2, 1), 1e-4f) << call;
        EXPECT_EQ(0.0f, m(3, 0));
        EXPECT_EQ(1.0f, m(3, 3));

        // Back through the orientation, in radians, the yaw in [0, 2 pi).
        float pitch = -1;
        // Both start at -1, which no case expects, so a pitch left unwritten fails, and so does a
        // yaw where it is compared.
        float yaw = -1;
        ai::NevraNodeGetOrientation(m_Door, pitch, yaw);
        EXPECT_NEAR(c.pitch * kPi / 180, pitch, 1e-4f) << call;
        // At a pitch of 90 the cosine is 0 and each yaw gives the same position, so the yaw is not
        // compared.
        if (c.pitch != 90) {
            // fmod keeps the sign of its first argument, so a full turn is added first: -60
            // degrees becomes 300, about 5.236 radians.
            EXPECT_NEAR(std::fmod(c.yaw * kPi / 180 + 2 * kPi, 2 * kPi), yaw, 1e-4f) << call;
        }
    }
    // Compares addresses, not values: both functions return a reference to the same matrix.
    EXPECT_EQ(&ai::NevraNodeGetLocalMatrix(m_Door), &ai::NevraNodeGetGlobalMatrix(m_Door));
}

TEST_F(NevraNodeTest, LayerMovesRehangTheNodeAndAnnounceOnlyChanges)
{
    // Declared before the slot that points at it, so it is destroyed later.
    LayerIndexLog log;
    tavik::NevraNodeResource::LayerIndexSignal::Descriptor::FunctionMember<LayerIndexLog> slot;
    slot.Set(&log, &LayerIndexLog::On);
    ai::NevraNodeGetSignalChangeLayerIndex(m_Door).Connect(slot);

    // Not hanging anywhere: the values are only stored.
    ai::NevraNodeSetLayerIndex(m_Door, 2);
    EXPECT_EQ(nullptr, FatherOf(m_Door));
    Run("NevraNodeSetLayerIndex(global.door, 2)");
    EXPECT_EQ(std::vector<uint32_t>{2}, log.m_Indices) << "an unchanged index is not announced";

    ai::NevraNodeAttachToLayer(m_Door, 3, Node::LAYER_NODE_GEOMETRY);
    EXPECT_EQ(Layer(3, Node::LAYER_NODE_GEOMETRY), FatherOf(m_Door));
    EXPECT_EQ(3u, ai::NevraNodeGetLayerIndex(m_Door));
    EXPECT_EQ(Node::LAYER_NODE_GEOMETRY, ai::NevraNodeGetLayerNodeType(m_Door));

    // Moving a hanging node rehangs it, once.
    ai::NevraNodeAttachToLayer(m_Door, 1, Node::LAYER_NODE_OVERLAY);
    EXPECT_EQ(Layer(1, Node::LAYER_NODE_OVERLAY), FatherOf(m_Door));
    // Index and type change in one call here; one child in the new layer and none in the old show
    // that the node was neither hung twice nor left behind.
    EXPECT_EQ(1u, Layer(1, Node::LAYER_NODE_OVERLAY)->GetChildrenCount());
    EXPECT_EQ(0u, Layer(3, Node::LAYER_NODE_GEOMETRY)->GetChildrenCount());
    ai::NevraNodeSetLayerNodeType(m_Door, Node::LAYER_NODE_GEOMETRY);
    EXPECT_EQ(Layer(1, Node::LAYER_NODE_GEOMETRY), FatherOf(m_Door));
    // The index 1 appears once: changing just the type afterwards rehangs the node but announces
    // no index.
    EXPECT_EQ((std::vector<uint32_t>{2, 3, 1}), log.m_Indices);

    // Out of the layers again, through either detach.
    ai::NevraNodeDetach(m_Door);
    EXPECT_EQ(nullptr, FatherOf(m_Door));
    // Detaching also resets the stored type, so the resource no longer claims a layer.
    EXPECT_EQ(Node::LAYER_NODE_NONE, ai::NevraNodeGetLayerNodeType(m_Door));
    ai::NevraNodeAttachToLayer(m_Door, 1, Node::LAYER_NODE_GEOMETRY);
    ai::NevraNodeDetachFromLayer(m_Door);
    EXPECT_EQ(nullptr, FatherOf(m_Door));
}

TEST_F(NevraNodeTest, OnlyGeometriesTakeTheGeometryLayerCalls)
{
    ai::NevraNodeSetLayerNodeType(m_Lamp, Node::LAYER_NODE_LIGHT);
    EXPECT_THROW(ai::NevraNodeDetachFromLayer(m_Lamp), oxa::Exception);
    // The cast to a geometry fails before the type is touched, so the light keeps its layer type.
    EXPECT_EQ(Node::LAYER_NODE_LIGHT, ai::NevraNodeGetLayerNodeType(m_Lamp));
    ai::NevraNodeDetach(m_Lamp);
    EXPECT_EQ(Node::LAYER_NODE_NONE, ai::NevraNodeGetLayerNodeType(m_Lamp));

    // The layer index is set before the geometry's cast fails.
    ResPtr anchor("global.anchor");
    EXPECT_THROW(ai::NevraNodeAttachToLayer(anchor, 2, Node::LAYER_NODE_GEOMETRY), oxa::Exception);
    EXPECT_EQ(2u, ai::NevraNodeGetLayerIndex(anchor));
    EXPECT_EQ(Node::LAYER_NODE_NONE, ai::NevraNodeGetLayerNodeType(anchor));
    EXPECT_EQ(nullptr, FatherOf(anchor));

    ResPtr state("global.state");
    using Call = std::function<void()>;
    // Attach is tried with the wrong resource on either side, as parent and as child.
    const Call wrongClass[] = {
        [&] { ai::NevraNodeGetLayerIndex(state); },
        [&] { ai::NevraNodeSetTransform(state, 0, 0, 1, 1); },
        [&] { ai::NevraNodeAttach(m_Door, state); },
        [&] { ai::NevraNodeAttach(state, m_Door); },
    };
    for (const Call& call : wrongClass)
        EXPECT_THROW(call(), oxa::Exception);
    // The refused attach left no child below the door.
    EXPECT_EQ(0u, ai::NevraNodeGetNode(m_Door)->GetChildrenCount());
}

TEST_F(NevraNodeTest, AttachTakesTheChildOutOfItsLayerAndBelowTheParent)
{
    ai::NevraNodeAttachToLayer(m_Door, 4, Node::LAYER_NODE_GEOMETRY);
    ai::NevraNodeAttachToLayer(m_Frame, 4, Node::LAYER_NODE_GEOMETRY);
    ai::NevraNodeSetTransform(m_Door, 0, 0, 5, 1);
    Run("NevraNodeAttach(global.door, global.frame)");
    EXPECT_EQ(ai::NevraNodeGetNode(m_Door), FatherOf(m_Frame));
    EXPECT_EQ(Node::LAYER_NODE_NONE, ai::NevraNodeGetLayerNodeType(m_Frame));
    // Just the door is left in the layer; the frame now hangs below it.
    EXPECT_EQ(1u, Layer(4, Node::LAYER_NODE_GEOMETRY)->GetChildrenCount());

    // Below a transformed parent, the global matrix is still the local one.
    ai::NevraNodeSetTransform(m_Frame, 0, 0, 1, 1);
    EXPECT_EQ(ai::NevraNodeGetLocalMatrix(m_Frame), ai::NevraNodeGetGlobalMatrix(m_Frame));
    oxa::Vector3 position;
    ai::NevraNodeGetGlobalMatrix(m_Frame).GetTranslation(position);
    // The door stands at y = 5 and the frame at 1 relative to it. Were the parent's transform
    // included, this would be 6.
    EXPECT_FLOAT_EQ(1.0f, position.y);

    // Detaching a type-17 node takes it from below its parent.
    ai::NevraNodeDetach(m_Frame);
    EXPECT_EQ(ai::NevraNodeGetNode(m_Door), FatherOf(m_Frame)) << "an unchanged type moves nothing";
    // Attaching had already set the type to none, so the detach above changed nothing. With a
    // layer type set again, the next detach is a real change and takes the node off its father.
    ai::NevraNodeSetLayerNodeType(m_Frame, Node::LAYER_NODE_GEOMETRY);
    ai::NevraNodeDetach(m_Frame);
    EXPECT_EQ(nullptr, FatherOf(m_Frame));
}

TEST_F(NevraNodeTest, BareNodesAttachDetachAndClear)
{
    // The references keep the nodes alive after they leave their parent, so their fathers can
    // still be read.
    oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> a(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> b(nevra::Node::Create());
    // Clearing a node without children is allowed.
    ai::NevraNodePtrClearAllChild(parent.Get());
    ai::NevraNodePtrDetach(a.Get());
    EXPECT_EQ(nullptr, a->GetFather()) << "a node without a parent stays so";

    ai::NevraNodePtrAttach(parent.Get(), a.Get());
    ai::NevraNodePtrAttach(parent.Get(), b.Get());
    EXPECT_EQ(2u, parent->GetChildrenCount());
    EXPECT_EQ(parent.Get(), a->GetFather());
    ai::NevraNodePtrDetach(a.Get());
    EXPECT_EQ(nullptr, a->GetFather());
    EXPECT_EQ(1u, parent->GetChildrenCount());
    // Hung again so that clearing has two children to remove.
    ai::NevraNodePtrAttach(parent.Get(), a.Get());
    ai::NevraNodePtrClearAllChild(parent.Get());
    EXPECT_EQ(0u, parent->GetChildrenCount());
    EXPECT_EQ(nullptr, b->GetFather());
}

TEST_F(NevraNodeTest, RootLayersAndTheCurrentContextsMatrix)
{
    EXPECT_EQ("6", Run("NevraNodeGetNumberOfLayers()"));
    EXPECT_EQ("true", Run("NevraNodeIsLayerIndexEnable(2)"));
    Run("NevraNodeEnableLayerIndex(2, false)");
    EXPECT_FALSE(ai::NevraNodeIsLayerIndexEnable(2));
    EXPECT_TRUE(ai::NevraNodeIsLayerIndexEnable(3));
    ai::NevraNodeEnableLayerIndex(2, true);
    EXPECT_EQ("true", Run("NevraNodeIsLayerIndexEnable(2)"));
    // With six layers the valid indices are 0 to 5; one past the end answers false and does not
    // raise.
    EXPECT_EQ("false", Run("NevraNodeIsLayerIndexEnable(6)"));

    ASSERT_EQ(nullptr, Manager()->GetCurrentContext());
    // Without a current context the function falls back to the identity matrix.
    EXPECT_EQ(oxa::Matrix44::Identity, ai::NevraNodeWorldToNodeMatrix());
    ChangeTo(6, 1, 21);
    ASSERT_NE(nullptr, Manager()->GetCurrentContext());
    // The same address shows that the context's own matrix is returned, not a copy.
    EXPECT_EQ(&Manager()->GetCurrentContext()->GetNode()->GetWorldToNodeMatrix(), &ai::NevraNodeWorldToNodeMatrix());
}

} // namespace
} // namespace ai_test
