/*
 * Exercises a resource that holds a scene node: where it hangs that node in the layered scene root
 * of a context, and which signals it sends. Resources are put below a container of the context;
 * activating the context hangs their nodes on the layer node for their index and type, and
 * deactivating takes them off. The tests compare a node's father with the expected layer node and
 * ask the static queries of Node whether a layer is in use. Others replace the node, change its
 * matrix, or activate it outside a context.
 */
#include "RootLayersFixture.h"
#include "../../TavikTestUtil.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <base/Slot.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace tavik_scene_test {
namespace {

using tavik::NevraNodeResource;
using tavik::Node;

constexpr float kPi = std::numbers::pi_v<float>;

// Every emission of a signal, in order.
template <class... Args>
class RecordingSlot : public oxa::SlotCall<void, Args...> {
public:
    // The arguments are stored decayed, by value. A signal that passes a const reference, such as
    // the matrix one, so leaves a copy that stays valid after the emission.
    void Call(Args... args) override { m_Calls.emplace_back(args...); }
    std::vector<std::tuple<std::decay_t<Args>...>> m_Calls;
};

// Whether a layer is used is asked through static functions of Node, so one test could disturb the
// next; the context is therefore destroyed at the end of each.
class NevraNodeResourceTest : public RootLayersFixture {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the context lives entirely within what
        // the base provides.
        RootLayersFixture::SetUp();
        m_Context = std::make_unique<tavik::Context>("/scene/", tavik::ContextIdentifier(1, 2, 3));
    }
    void TearDown() override
    {
        m_Context.reset();
        RootLayersFixture::TearDown();
    }

    // A resource of the context (below a container, as resource files put
    // them) on that layer and type.
    NevraNodeResource* Add(const char* name, uint32_t layer, Node::LayerNodeType type)
    {
        // Made by the first Add and shared by the later ones. gtest builds a new fixture object
        // for each test, so the pointer is null again at the start of each.
        if (!m_Container) {
            m_Container = new tavik::ContainerResource();
            m_Container->SetName("container");
            m_Context->AddResource(m_Container);
        }
        auto* resource = new NevraNodeResource();
        resource->SetName(name);
        resource->SetLayerIndex(layer);
        resource->SetLayerNodeType(type);
        // Added last, with name, layer and type already set, so an activation finds them in place.
        m_Container->AddResource(resource);
        return resource;
    }

    std::unique_ptr<tavik::Context> m_Context;
    // Handed to the context in Add; not to be used once TearDown has reset the context.
    tavik::ContainerResource* m_Container = nullptr;
};

// Needs no fixture: a resource can be built and asked for its node without any context. The
// default index is 4, but the default type is NONE, so a new resource claims no layer until a type
// is chosen.
TEST(NevraNodeResource, Construction)
{
    NevraNodeResource resource;
    ASSERT_NE(nullptr, resource.GetNode());
    EXPECT_EQ(0u, resource.GetNode()->GetChildrenCount());
    EXPECT_EQ(4u, resource.GetLayerIndex());
    EXPECT_EQ(Node::LAYER_NODE_NONE, resource.GetLayerNodeType());
    EXPECT_EQ(2u, resource.ID());
    EXPECT_TRUE(resource.IsInstanceOf(tavik::Resource::GetStaticType()));
    EXPECT_EQ(NevraNodeResource::GetStaticType(), resource.GetType());
    EXPECT_EQ(oxa::Matrix44::Identity, resource.GetLocalMatrix());
}

// Both resources ask for layer 2, yet the light is expected under layer 0: for that type the index
// given to the resource does not decide the place.
TEST_F(NevraNodeResourceTest, AnActiveResourceHangsOnItsLayerOfTheContextsSceneRoot)
{
    NevraNodeResource* geometry = Add("geometry", 2, Node::LAYER_NODE_GEOMETRY);
    NevraNodeResource* light = Add("light", 2, Node::LAYER_NODE_LIGHT);
    // Choosing a layer and a type does not attach anything while the resource is inactive.
    EXPECT_EQ(nullptr, geometry->GetNode()->GetFather());
    m_Context->Activate();
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(2, Node::LAYER_NODE_GEOMETRY), geometry->GetNode()->GetFather());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(2, Node::LAYER_NODE_GEOMETRY));
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(0, Node::LAYER_NODE_LIGHT), light->GetNode()->GetFather());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT));
    // Attached again: still one node there.
    geometry->AttachToParent();
    EXPECT_EQ(1u, m_Context->GetNode()->GetLayerNode(2, Node::LAYER_NODE_GEOMETRY)->GetChildrenCount());

    m_Context->Deactivate();
    EXPECT_EQ(nullptr, geometry->GetNode()->GetFather());
    EXPECT_EQ(nullptr, light->GetNode()->GetFather());
    // Use is asked at two levels, for a whole layer and for one type on it. Layer 2 is free as
    // soon as the geometry node leaves, since the light was counted on layer 0.
    EXPECT_FALSE(Node::IsRootLayerUsed(2));
    EXPECT_FALSE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT));

    // Destroyed while active, a resource leaves its layer.
    m_Context->Activate();
    // The destructor has to undo the activation and also leave the container. Otherwise layer 2
    // would stay marked as used and the container would still find a deleted resource.
    delete geometry;
    EXPECT_FALSE(Node::IsRootLayerUsed(2));
    EXPECT_EQ(nullptr, m_Container->FindResourceInHolder("geometry"));
}

TEST_F(NevraNodeResourceTest, LayerMovesAndTheLayerIndexSignal)
{
    NevraNodeResource* resource = Add("moving", 1, Node::LAYER_NODE_GEOMETRY);
    RecordingSlot<tavik::Resource*, uint32_t> moved;
    resource->m_SignalLayerIndexChanged.Connect(moved);
    m_Context->Activate();

    // Attached: a new type or index moves the node at once.
    resource->SetLayerNodeType(Node::LAYER_NODE_OVERLAY);
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(1, Node::LAYER_NODE_OVERLAY), resource->GetNode()->GetFather());
    EXPECT_FALSE(Node::IsRootLayerNodeUsed(1, Node::LAYER_NODE_GEOMETRY));
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(1, Node::LAYER_NODE_OVERLAY));
    resource->SetLayerIndex(3);
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(3, Node::LAYER_NODE_OVERLAY), resource->GetNode()->GetFather());
    // Both ends of the move are checked: layer 1 has to be given up when layer 3 is taken.
    EXPECT_FALSE(Node::IsRootLayerUsed(1));
    EXPECT_TRUE(Node::IsRootLayerUsed(3));
    // The slot was connected before the activation, so the activation, the type change and the
    // index change could all have been recorded. Only the index change emits.
    ASSERT_EQ(1u, moved.m_Calls.size());
    EXPECT_EQ(std::make_tuple(static_cast<tavik::Resource*>(resource), 3u), moved.m_Calls[0]);
    // The same index again: nothing, not even the signal.
    resource->SetLayerIndex(3);
    EXPECT_EQ(1u, moved.m_Calls.size());

    // Detached: the values are only stored; the signal still tells.
    m_Context->Deactivate();
    resource->SetLayerIndex(5);
    resource->SetLayerNodeType(Node::LAYER_NODE_PANEL);
    EXPECT_EQ(nullptr, resource->GetNode()->GetFather());
    // The change to 5 raised the count from 1 to 2; the type change after it adds nothing.
    EXPECT_EQ(2u, moved.m_Calls.size());
    m_Context->Activate();
    // This activation uses the stored values: the node appears on layer 5 as a panel although
    // neither setter moved it.
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(5, Node::LAYER_NODE_PANEL), resource->GetNode()->GetFather());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(5, Node::LAYER_NODE_PANEL));
    m_Context->Deactivate();
}

TEST_F(NevraNodeResourceTest, WithoutALayerTheOwnerPlacesTheNode)
{
    NevraNodeResource* parent = Add("parent", 0, Node::LAYER_NODE_GEOMETRY);
    NevraNodeResource* child = Add("child", 0, Node::LAYER_NODE_NONE);
    // The child has no layer type, so its place is below the parent's node. It is also a resource
    // of the same container, so activating the context reaches it too and must leave this link
    // alone.
    parent->AddChild(child);
    EXPECT_EQ(parent->GetNode(), child->GetNode()->GetFather());
    m_Context->Activate();
    // Activation left it where its owner put it ...
    EXPECT_EQ(parent->GetNode(), child->GetNode()->GetFather());
    // ... deactivation takes it from whatever parent it has.
    child->Deactivate();
    EXPECT_EQ(nullptr, child->GetNode()->GetFather());
    // Added again because the deactivation cut the link; RemoveChild needs something to remove.
    parent->AddChild(child);
    parent->RemoveChild(child);
    EXPECT_EQ(0u, parent->GetNode()->GetChildrenCount());

    // Moving to a layer when nothing holds the node only stores the type.
    child->SetLayerNodeType(Node::LAYER_NODE_PANEL);
    EXPECT_EQ(nullptr, child->GetNode()->GetFather());
    m_Context->Deactivate();
}

TEST_F(NevraNodeResourceTest, ReplacingTheNodeKeepsItsPlaceInTheScene)
{
    NevraNodeResource* resource = Add("replaced", 4, Node::LAYER_NODE_GEOMETRY);
    m_Context->Activate();
    // This reference keeps the first node alive after the resource lets go of it, so that its
    // father can still be asked for below.
    oxa::RefPtr<nevra::Node> old(resource->GetNode());
    oxa::RefPtr<nevra::Node> replacement(nevra::Node::Create());
    // Null and the node already held both change nothing; the first node is still the one
    // returned.
    resource->Set(nullptr);
    resource->Set(old.Get());
    EXPECT_EQ(old.Get(), resource->GetNode());
    resource->Set(replacement.Get());
    EXPECT_EQ(replacement.Get(), resource->GetNode());
    EXPECT_EQ(nullptr, old->GetFather());
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(4, Node::LAYER_NODE_GEOMETRY), replacement->GetFather());
    // A count of 1 shows that the replacement took the old node's place and did not join it.
    EXPECT_EQ(1u, m_Context->GetNode()->GetLayerNode(4, Node::LAYER_NODE_GEOMETRY)->GetChildrenCount());
    m_Context->Deactivate();
    EXPECT_FALSE(Node::IsRootLayerUsed(4));
}

// The plain node is made only when asked for: a node set first is the one
// that hangs, alone, on the layer; a null node still leaves one to ask for.
TEST_F(NevraNodeResourceTest, ANodeSetBeforeAnyWasAskedForIsTheOneHung)
{
    NevraNodeResource* resource = Add("given", 3, Node::LAYER_NODE_GEOMETRY);
    oxa::RefPtr<nevra::Node> given(nevra::Node::Create());
    resource->Set(given.Get());
    m_Context->Activate();
    EXPECT_EQ(given.Get(), resource->GetNode());
    EXPECT_EQ(m_Context->GetNode()->GetLayerNode(3, Node::LAYER_NODE_GEOMETRY), given->GetFather());
    // A count of 1 also rules out a plain node made and hung beside the given one.
    EXPECT_EQ(1u, m_Context->GetNode()->GetLayerNode(3, Node::LAYER_NODE_GEOMETRY)->GetChildrenCount());
    m_Context->Deactivate();
    EXPECT_EQ(nullptr, given->GetFather());

    NevraNodeResource plain;
    plain.Set(nullptr);
    ASSERT_NE(nullptr, plain.GetNode());
    // The node made on demand is kept: asking twice gives the same pointer.
    EXPECT_EQ(plain.GetNode(), plain.GetNode());
    EXPECT_EQ(oxa::Matrix44::Identity, plain.GetLocalMatrix());
}

TEST_F(NevraNodeResourceTest, TheLocalMatrixAndTheOrientation)
{
    NevraNodeResource resource;
    RecordingSlot<tavik::Resource*, const oxa::Matrix44&> changed;
    resource.m_SignalLocalMatrixChanged.Connect(changed);

    struct Case {
        oxa::Vector3 position;
        float pitch;
        float yaw;
    };
    // The rotation part stays identity, so both angles come from the position alone. Yaw turns
    // from +Y towards -X, which puts +X at three halves of pi and not at minus one half. Pitch is
    // the rise above the XY plane: (0, 1, 1) gives a quarter of pi. A position very near the
    // origin counts as having no direction; by its signs alone the second case would have a yaw of
    // five quarters of pi.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0},
        {{0.00005f, -0.00005f, 0.0001f}, 0, 0},
        {{0, 1, 0}, 0, 0},
        {{-1, 0, 0}, 0, kPi / 2},
        {{0, -3, 0}, 0, kPi},
        {{1, 0, 0}, 0, 3 * kPi / 2},
        {{0, 0, 5}, kPi / 2, 0},
        {{0, 0, -2}, -kPi / 2, 0},
        {{0, 1, 1}, kPi / 4, 0},
    };
    for (const Case& c : cases) {
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        matrix.m[3] = c.position.x;
        matrix.m[7] = c.position.y;
        matrix.m[11] = c.position.z;
        resource.SetLocalMatrix(matrix);
        EXPECT_EQ(matrix, resource.GetLocalMatrix());
        // No case expects -9, so an output the call left unwritten would show.
        float pitch = -9;
        float yaw = -9;
        resource.GetOrientation(pitch, yaw);
        EXPECT_NEAR(c.pitch, pitch, 1e-5f) << c.position.x << " " << c.position.y << " " << c.position.z;
        EXPECT_NEAR(c.yaw, yaw, 1e-5f) << c.position.x << " " << c.position.y << " " << c.position.z;
    }
    // Each SetLocalMatrix emits once, even the first, whose matrix equals the identity the
    // resource started with. Here, unlike with the layer index, setting an equal value still
    // signals.
    ASSERT_EQ(std::size(cases), changed.m_Calls.size());
    EXPECT_EQ(&resource, std::get<0>(changed.m_Calls.back()));
    EXPECT_EQ(resource.GetLocalMatrix(), std::get<1>(changed.m_Calls.back()));
}

// A layer type needs the scene root of a context to hang on, and a container activated by itself
// offers none. The activation goes through, but the node stays without a father and a warning is
// given.
TEST_F(NevraNodeResourceTest, OutsideAContextALayeredResourceIsReported)
{
    tavik_test::WarningRecorder warnings;
    tavik::ContainerResource holder;
    auto* resource = new NevraNodeResource();
    resource->SetLayerNodeType(Node::LAYER_NODE_GEOMETRY);
    holder.AddResource(resource);
    holder.Activate();
    EXPECT_EQ(nullptr, resource->GetNode()->GetFather());
    EXPECT_TRUE(warnings.Contains("no context scene root"));
    holder.Deactivate();
}

} // namespace
} // namespace tavik_scene_test
