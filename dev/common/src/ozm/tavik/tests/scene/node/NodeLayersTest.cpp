/*
 * Exercises the static root layers of tavik::Node and the way node instances hang their own layer
 * nodes beneath them. A child goes below the node's layer node, and activation puts that layer
 * node below the matching root, where it raises a use count that the static queries read. The
 * roots and counts are shared state, so most tests take freshly made ones from the fixture, while
 * one plain TEST drives Init and DeInit itself. Matrices follow the same path: a change is set on
 * a root or node and reaches the global matrices with the next RefreshAllRoot.
 */
#include "RootLayersFixture.h"
#include "../../TavikTestUtil.h"

#include <nevra/Object.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <utility>

namespace tavik_scene_test {
namespace {

using tavik::Node;

// Layers 0 to 5 have their own roots for types 0 to 9, while the light and z-box types live in one
// extra layer that ignores the layer index.
TEST_F(RootLayersFixture, RootLayersNestTheirWorldTypesAndShareTheSingleLayer)
{
    for (uint32_t layer = 0; layer < Node::GetNumberOfLayers(); ++layer) {
        // The ASSERT stops the test on a null root, because the father checks below dereference
        // these nodes.
        for (uint32_t type = 0; type <= 9; ++type)
            ASSERT_NE(nullptr, Node::GetRootLayerNode(layer, Node::LayerNodeType(type))) << layer << "/" << type;
        EXPECT_EQ(Node::GetRootLayerNode(layer, Node::LAYER_NODE_GEOMETRY),
                  Node::GetRootLayerNode(layer, Node::LAYER_NODE_GEOMETRY_WORLD)->GetFather());
        EXPECT_EQ(Node::GetRootLayerNode(layer, Node::LAYER_NODE_OVERLAY),
                  Node::GetRootLayerNode(layer, Node::LAYER_NODE_OVERLAY_WORLD)->GetFather());
        // Neighbouring layers must have different geometry roots. The modulo wraps layer 5 round
        // to layer 0, so the last layer has a neighbour to compare with too.
        EXPECT_NE(Node::GetRootLayerNode(layer, Node::LAYER_NODE_GEOMETRY),
                  Node::GetRootLayerNode((layer + 1) % 6, Node::LAYER_NODE_GEOMETRY));
        // The world node nested below a root is part of the roots and does not count as use: a
        // fresh layer is enabled but unused.
        EXPECT_FALSE(Node::IsRootLayerUsed(layer));
        EXPECT_TRUE(Node::IsRootLayerEnable(layer));
    }
    EXPECT_EQ(Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT),
              Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT_WORLD)->GetFather());

    // Above 9 the layer index does not count: layer 3's type 11 is layer 0's.
    RecordingVisitor fromThree;
    // The visitor keeps node pointers in walk order, so equal lists mean the very same nodes and
    // not merely trees of the same shape.
    RecordingVisitor fromZero;
    Node::RootLayerAccept(3, Node::LAYER_NODE_LIGHT, &fromThree);
    Node::RootLayerAccept(0, Node::LAYER_NODE_LIGHT, &fromZero);
    // Two nodes are expected: the light root and the light world node nested below it.
    ASSERT_EQ(2u, fromZero.Visited().size());
    EXPECT_EQ(fromZero.Visited(), fromThree.Visited());
    // Even a layer index far beyond the six, such as 99, is accepted for a single-layer type.
    EXPECT_EQ(Node::GetRootLayerNode(0, Node::LAYER_NODE_ZBOX), Node::GetRootLayerNode(99, Node::LAYER_NODE_ZBOX));

    // Nothing answers out of range: layer 6, type 10, type 17.
    RecordingVisitor nothing;
    Node::RootLayerAccept(6, Node::LAYER_NODE_GEOMETRY, &nothing);
    Node::RootLayerAccept(0, Node::LayerNodeType(10), &nothing);
    Node::RootLayerAccept(0, Node::LAYER_NODE_NONE, &nothing);
    EXPECT_TRUE(nothing.Visited().empty());
    EXPECT_FALSE(Node::IsRootLayerUsed(6));
    EXPECT_FALSE(Node::IsRootLayerEnable(6));
    // This call has no result to look at; with no layer 6 to switch it only has to return.
    Node::EnableRootLayer(6, true);

    // Layer 1 is read while layer 2 is off, which shows that the flag is kept per layer.
    Node::EnableRootLayer(2, false);
    EXPECT_FALSE(Node::IsRootLayerEnable(2));
    EXPECT_TRUE(Node::IsRootLayerEnable(1));
    Node::EnableRootLayer(2, true);
    EXPECT_TRUE(Node::IsRootLayerEnable(2));
}

// Runs without the fixture, since it needs a state in which no roots exist.
TEST(RootLayers, BeforeInitAndAfterDeInitNothingAnswersAndANodeStillActivates)
{
    // Brings about the state without roots whatever ran before, so DeInit has to tolerate being
    // called when there is nothing to take down.
    Node::DeInit();
    // Both passes make the same checks: the first after the bare DeInit above, the second after
    // the Init and DeInit pair at the end of the loop body. A leftover flag, count or root from
    // that pair would fail the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(Node::IsInitialized());
        EXPECT_FALSE(Node::IsRootLayerUsed(0));
        EXPECT_FALSE(Node::IsRootLayerEnable(0));
        EXPECT_FALSE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_GEOMETRY));
        EXPECT_EQ(nullptr, Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT));
        RecordingVisitor visitor;
        Node::RootLayerAccept(0, Node::LAYER_NODE_GEOMETRY, &visitor);
        EXPECT_TRUE(visitor.Visited().empty());
        // Neither this walk nor the matrix call after it has roots to work on; both must simply
        // return.
        Node::RefreshAllRoot();
        Node::SetLayersWorldToNodeMatrix(oxa::Matrix44::Identity);
        oxa::RefPtr<nevra::Node> light(nevra::Node::Create());
        // Without a light root the light is left unattached, so it still has no father.
        Node::AddDefaultLight(light.Get());
        EXPECT_EQ(nullptr, light->GetFather());

        Node node;
        oxa::RefPtr<nevra::Node> child(nevra::Node::Create());
        // The node's own layer nodes do not depend on the roots: a child can be added, and the
        // active flag still follows Activate and Deactivate, although there is nothing to attach
        // to.
        node.AddChildToLayer(1, Node::LAYER_NODE_GEOMETRY, child.Get());
        node.Activate();
        EXPECT_TRUE(node.IsActive());
        node.Deactivate();
        EXPECT_FALSE(node.IsActive());

        Node::Init();
        Node::DeInit();
    }
}

// The count belongs to a node's layer and type, not to a single child: it goes up when an active
// node has its first child there and down when the last one leaves.
TEST_F(RootLayersFixture, UsedCountsFollowActivationAndChildren)
{
    Node node;
    // An active node without children uses no layer.
    node.Activate();
    EXPECT_FALSE(Node::IsRootLayerUsed(2));

    oxa::RefPtr<nevra::Node> geometry = NewNode();
    // Three levels result: the child below the node's layer node, and that layer node below the
    // static root. The two father checks follow this chain upwards.
    node.AddChildToLayer(2, Node::LAYER_NODE_GEOMETRY, geometry.Get());
    EXPECT_EQ(node.GetLayerNode(2, Node::LAYER_NODE_GEOMETRY), geometry->GetFather());
    EXPECT_EQ(Node::GetRootLayerNode(2, Node::LAYER_NODE_GEOMETRY),
              node.GetLayerNode(2, Node::LAYER_NODE_GEOMETRY)->GetFather());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(2, Node::LAYER_NODE_GEOMETRY));
    EXPECT_TRUE(Node::IsRootLayerUsed(2));
    EXPECT_FALSE(Node::IsRootLayerUsed(1));

    // A second child of the same type counts once; a first one of another
    // type keeps the layer used when the geometry goes.
    oxa::RefPtr<nevra::Node> second = NewNode();
    oxa::RefPtr<nevra::Node> panel = NewNode();
    node.AddChildToLayer(2, Node::LAYER_NODE_GEOMETRY, second.Get());
    node.AddChildToLayer(2, Node::LAYER_NODE_PANEL, panel.Get());
    // Geometry still holds the second child, so its count must stay. Removing that one as well
    // drops geometry to unused, while the panel keeps layer 2 used until it goes too.
    node.RemoveChildFromLayer(2, Node::LAYER_NODE_GEOMETRY, geometry.Get());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(2, Node::LAYER_NODE_GEOMETRY));
    node.RemoveChildFromLayer(2, Node::LAYER_NODE_GEOMETRY, second.Get());
    EXPECT_FALSE(Node::IsRootLayerNodeUsed(2, Node::LAYER_NODE_GEOMETRY));
    EXPECT_TRUE(Node::IsRootLayerUsed(2));
    node.RemoveChildFromLayer(2, Node::LAYER_NODE_PANEL, panel.Get());
    EXPECT_FALSE(Node::IsRootLayerUsed(2));
    EXPECT_EQ(nullptr, panel->GetFather());

    // Removing what is not there changes no count (it would otherwise take
    // away the count another child raised).
    node.AddChildToLayer(2, Node::LAYER_NODE_PANEL, panel.Get());
    // The panel hangs below the panel type, so asking geometry to remove it finds nothing, just as
    // the null child on the next line does. Lowering a count here would make layer 2 read as
    // unused although the panel is still attached.
    node.RemoveChildFromLayer(2, Node::LAYER_NODE_GEOMETRY, panel.Get());
    node.RemoveChildFromLayer(2, Node::LAYER_NODE_GEOMETRY, nullptr);
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(2, Node::LAYER_NODE_PANEL));

    // Deactivation takes the layer nodes away and their counts with them;
    // children added meanwhile count when the node comes back.
    node.Deactivate();
    EXPECT_FALSE(Node::IsRootLayerUsed(2));
    // The layer node itself outlives the deactivation, with the panel still below it; it has only
    // lost its root as father.
    EXPECT_EQ(nullptr, node.GetLayerNode(2, Node::LAYER_NODE_PANEL)->GetFather());
    // The geometry child has been free since its removal from layer 2, so it can be placed again.
    // The node is inactive, hence layer 4 stays unused until Activate counts what was added.
    node.AddChildToLayer(4, Node::LAYER_NODE_OVERLAY, geometry.Get());
    EXPECT_FALSE(Node::IsRootLayerUsed(4));
    node.Activate();
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(2, Node::LAYER_NODE_PANEL));
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(4, Node::LAYER_NODE_OVERLAY));
    // A second activation changes nothing.
    node.Activate();
    EXPECT_EQ(2u, Node::GetRootLayerNode(4, Node::LAYER_NODE_OVERLAY)->GetChildrenCount()); // world node + this
    // A single Deactivate has to undo both activations. Had the second one raised the counts
    // again, layer 4 would still read as used here.
    node.Deactivate();
    EXPECT_FALSE(Node::IsRootLayerUsed(4));
}

// Each active node adds its own layer node and its own count to a shared root, so one node leaving
// must not hide the use by the other.
TEST_F(RootLayersFixture, TwoActiveNodesShareTheRootsAndEachCounts)
{
    Node shared;
    Node current;
    oxa::RefPtr<nevra::Node> a = NewNode();
    oxa::RefPtr<nevra::Node> b = NewNode();
    shared.AddChildToLayer(5, Node::LAYER_NODE_GEOMETRY, a.Get());
    current.AddChildToLayer(5, Node::LAYER_NODE_GEOMETRY, b.Get());
    shared.Activate();
    current.Activate();
    EXPECT_EQ(3u, Node::GetRootLayerNode(5, Node::LAYER_NODE_GEOMETRY)->GetChildrenCount()); // world node + two
    // The remaining count is that of the first node. It falls when that node loses its only child,
    // although the node itself stays active.
    current.Deactivate();
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(5, Node::LAYER_NODE_GEOMETRY));
    shared.RemoveChildFromLayer(5, Node::LAYER_NODE_GEOMETRY, a.Get());
    EXPECT_FALSE(Node::IsRootLayerUsed(5));

    // A node destroyed while active leaves the roots.
    const uint32_t before = Node::GetRootLayerNode(0, Node::LAYER_NODE_ZBOX)->GetChildrenCount();
    {
        Node gone;
        gone.AddChildToLayer(0, Node::LAYER_NODE_ZBOX, a.Get());
        gone.Activate();
        // Asked with layer 3 although the child was added with layer 0: the z-box belongs to the
        // single layer, so both indices lead to the same count.
        EXPECT_TRUE(Node::IsRootLayerNodeUsed(3, Node::LAYER_NODE_ZBOX));
    }
    EXPECT_FALSE(Node::IsRootLayerNodeUsed(3, Node::LAYER_NODE_ZBOX));
    EXPECT_EQ(before, Node::GetRootLayerNode(0, Node::LAYER_NODE_ZBOX)->GetChildrenCount());
}

// For single-layer types a child may be added, queried and removed with different layer indices,
// and they all reach the same node.
TEST_F(RootLayersFixture, SingleLayerTypesAndRefusedAddresses)
{
    Node node;
    node.Activate();
    oxa::RefPtr<nevra::Node> light = NewNode();
    // Added with layer 4, found through layer 0, and further down removed through layer 1.
    node.AddChildToLayer(4, Node::LAYER_NODE_LIGHT_WORLD, light.Get());
    EXPECT_EQ(node.GetLayerNode(0, Node::LAYER_NODE_LIGHT_WORLD), light->GetFather());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT_WORLD));
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(5, Node::LAYER_NODE_LIGHT_WORLD));
    // The single layer is not one of the six.
    for (uint32_t layer = 0; layer < 6; ++layer)
        EXPECT_FALSE(Node::IsRootLayerUsed(layer));
    node.RemoveChildFromLayer(1, Node::LAYER_NODE_LIGHT_WORLD, light.Get());
    EXPECT_FALSE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT_WORLD));

    // Must exist before the refused calls, since their warnings are what it counts.
    tavik_test::WarningRecorder warnings;
    oxa::RefPtr<nevra::Node> stray = NewNode();
    // The pairs are a layer past the last with a valid type, then the unused type 10, the type 17
    // that stands for none, and a type far out of range. The same stray node serves for all four,
    // because a refusal leaves it without a father.
    for (auto [layer, type] : {std::pair<uint32_t, uint32_t>{6, 5}, {0, 10}, {0, 17}, {0, 200}}) {
        node.AddChildToLayer(layer, Node::LayerNodeType(type), stray.Get());
        EXPECT_EQ(nullptr, stray->GetFather()) << layer << "/" << type;
    }
    // One warning for each refused pair; the text check below takes the first pair, layer 6 with
    // type 5.
    EXPECT_EQ(4u, warnings.Count());
    EXPECT_TRUE(warnings.Contains("no layer 6 of type 5"));
}

TEST_F(RootLayersFixture, TheDefaultLightAndTheWorldTypes)
{
    oxa::RefPtr<nevra::Node> light = NewNode();
    // The light goes directly below the light root, with no node's layer node in between, and
    // still counts as use.
    Node::AddDefaultLight(light.Get());
    EXPECT_EQ(Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT), light->GetFather());
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT));

    // Activation gives the roots' world types the node's matrix; what hangs
    // below a world type is placed by it after the refresh walk.
    Node node;
    node.Load(nullptr);
    oxa::Matrix44 shifted = Node::BuildWorldToNodeMatrix(oxa::Vector3(1, 2, 3), 0, 0);
    Node::SetLayersWorldToNodeMatrix(oxa::Matrix44::Identity);
    oxa::RefPtr<nevra::Node> inWorld = NewNode();
    oxa::Matrix44 at = oxa::Matrix44::Identity;
    // Elements 3, 7 and 11 hold the translation, so this child stands at (1, 2, 3) in the world.
    at.m[3] = 1;
    at.m[7] = 2;
    at.m[11] = 3;
    inWorld->SetLocalMatrix(at);
    node.AddChildToLayer(1, Node::LAYER_NODE_GEOMETRY_WORLD, inWorld.Get());
    node.Activate();
    // The node was read with no position: identity everywhere.
    EXPECT_EQ(oxa::Matrix44::Identity, *Node::GetRootLayerNode(1, Node::LAYER_NODE_GEOMETRY_WORLD)->GetLocalMatrix());
    // Has to follow Activate, which writes the node's own matrix into the world types and would
    // replace the shifted one.
    Node::SetLayersWorldToNodeMatrix(shifted);
    for (uint32_t layer = 0; layer < 6; ++layer) {
        EXPECT_EQ(shifted, *Node::GetRootLayerNode(layer, Node::LAYER_NODE_GEOMETRY_WORLD)->GetLocalMatrix());
        EXPECT_EQ(shifted, *Node::GetRootLayerNode(layer, Node::LAYER_NODE_OVERLAY_WORLD)->GetLocalMatrix());
        // The plain types keep identity: the shift reaches only the world nodes nested below them,
        // so children placed relative to the node are not moved.
        EXPECT_EQ(oxa::Matrix44::Identity, *Node::GetRootLayerNode(layer, Node::LAYER_NODE_GEOMETRY)->GetLocalMatrix());
    }
    EXPECT_EQ(shifted, *Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT_WORLD)->GetLocalMatrix());
    EXPECT_EQ(oxa::Matrix44::Identity, *Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT)->GetLocalMatrix());

    // Global matrices are worked out by this walk. The child at (1, 2, 3) lies below a matrix that
    // takes (1, 2, 3) to the origin, so its global position becomes (0, 0, 0).
    Node::RefreshAllRoot();
    oxa::Vector3 origin;
    inWorld->GetGlobalMatrix44()->GetTranslation(origin);
    EXPECT_FLOAT_EQ(0.0f, origin.x);
    EXPECT_FLOAT_EQ(0.0f, origin.y);
    EXPECT_FLOAT_EQ(0.0f, origin.z);
}

// Moves another node the first time its own node's matrix is refreshed, as
// an object told of a refresh may.
class MovingObject : public nevra::Object {
public:
    MovingObject(nevra::Node* target, const oxa::Matrix44& to) : m_Target(target), m_To(to) {}
    Object* Clone(orvo::EnumCloneType) override { return nullptr; }
    void AcceptVisitor(nevra::Node* node, nevra::NodeVisitor* visitor) override { visitor->Visit(node); }
    void OnRefreshMatrix(const oxa::Matrix44&) override
    {
        // The pointer is emptied before the move, so the target moves once only. Moving it at each
        // refresh would change a tree during each walk, and the roots would not come to rest.
        if (nevra::Node* target = std::exchange(m_Target, nullptr))
            target->SetLocalMatrix(m_To);
    }

private:
    // Not owned: the target must stay alive until the first refresh has used it.
    nevra::Node* m_Target;
    oxa::Matrix44 m_To;
};

oxa::Vector3 GlobalOrigin(const nevra::Node& node)
{
    // Gives the position as of the last refresh walk; a local matrix set since then does not show
    // yet.
    oxa::Vector3 origin;
    node.GetGlobalMatrix44()->GetTranslation(origin);
    return origin;
}

// The walk over the roots is passed over while no tree changed since one
// that left them all up to date: every change, one made during a walk and
// roots made again included, brings the next walk back.
TEST_F(RootLayersFixture, RootRefreshesFollowEveryChangeOfTheTrees)
{
    oxa::Matrix44 one = oxa::Matrix44::Identity;
    one.SetTranslation(oxa::Vector3(1.0f, 0.0f, 0.0f));
    oxa::Matrix44 two = oxa::Matrix44::Identity;
    two.SetTranslation(oxa::Vector3(2.0f, 0.0f, 0.0f));
    oxa::RefPtr<nevra::Node> passed = NewNode();
    Node::GetRootLayerNode(0, Node::LAYER_NODE_PANEL)->AddChild(passed.Get());
    Node::RefreshAllRoot();
    // The second walk finds nothing changed, which sets up the case where walks are passed over.
    // The move that follows must end that state.
    Node::RefreshAllRoot();

    passed->SetLocalMatrix(one);
    Node::RefreshAllRoot();
    EXPECT_FLOAT_EQ(1.0f, GlobalOrigin(*passed).x);

    // Moved by an object of a later layer, after the walk passed it.
    oxa::RefPtr<nevra::Node> mover = NewNode();
    mover->SetObject(new MovingObject(passed.Get(), two));
    // Layer 3 comes after layer 0 in the walk, so the passed node is already refreshed with x = 1
    // when the mover changes it.
    Node::GetRootLayerNode(3, Node::LAYER_NODE_GEOMETRY)->AddChild(mover.Get());
    Node::RefreshAllRoot();
    EXPECT_FLOAT_EQ(1.0f, GlobalOrigin(*passed).x);
    // The move made during the last walk must have left the trees marked as changed; otherwise
    // this walk would be passed over and x would stay 1.
    Node::RefreshAllRoot();
    EXPECT_FLOAT_EQ(2.0f, GlobalOrigin(*passed).x);

    // Attached below a root layer node, then moved with its new father.
    oxa::RefPtr<nevra::Node> father = NewNode();
    father->SetLocalMatrix(one);
    Node::GetRootLayerNode(0, Node::LAYER_NODE_PANEL)->RemoveChild(passed.Get());
    father->AddChild(passed.Get());
    // The offsets add up along the chain: 1 from the father and 2 from the passed node give 3.
    // Moving the overlay root by 1 as well then gives 4.
    Node::GetRootLayerNode(5, Node::LAYER_NODE_OVERLAY)->AddChild(father.Get());
    Node::RefreshAllRoot();
    EXPECT_FLOAT_EQ(3.0f, GlobalOrigin(*passed).x);
    Node::GetRootLayerNode(5, Node::LAYER_NODE_OVERLAY)->SetLocalMatrix(one);
    Node::RefreshAllRoot();
    EXPECT_FLOAT_EQ(4.0f, GlobalOrigin(*passed).x);

    // Roots made again start unrefreshed, whatever the last walk found.
    Node::RefreshAllRoot();
    Node::Init();
    Node::RefreshAllRoot();
    EXPECT_FALSE(Node::GetRootLayerNode(0, Node::LAYER_NODE_GEOMETRY_WORLD)->NeedsRefresh());
    father->RemoveChild(passed.Get());
}

// A node attached to roots that were since replaced must neither raise nor lower the counts of the
// new ones until it is activated again.
TEST_F(RootLayersFixture, RootsMadeAgainNeverSeeTheOldAttachments)
{
    Node node;
    oxa::RefPtr<nevra::Node> child = NewNode();
    node.AddChildToLayer(0, Node::LAYER_NODE_PANEL, child.Get());
    node.Activate();
    // Someone still holds an old root node.
    oxa::RefPtr<nevra::Node> oldRoot(Node::GetRootLayerNode(0, Node::LAYER_NODE_PANEL));
    Node::DeInit();
    Node::Init();
    // Still attached as far as the node knew, but not under these roots.
    oxa::RefPtr<nevra::Node> more = NewNode();
    // The node still takes itself for active, yet this first child of a new type must not be
    // counted in the new roots, since its other layer nodes are not below them.
    node.AddChildToLayer(0, Node::LAYER_NODE_TEXTURE_BOX, more.Get());
    EXPECT_FALSE(Node::IsRootLayerUsed(0));
    // Takes back attachments to the old roots only; the new counts were not raised by this node
    // and must stay at zero.
    node.Deactivate();
    EXPECT_FALSE(Node::IsRootLayerUsed(0));
    // Activation attaches both types afresh: the panel filled before the roots were replaced and
    // the texture box filled after.
    node.Activate();
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_PANEL));
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_TEXTURE_BOX));
    EXPECT_EQ(0u, oldRoot->GetChildrenCount());
    EXPECT_EQ(Node::GetRootLayerNode(0, Node::LAYER_NODE_PANEL), node.GetLayerNode(0, Node::LAYER_NODE_PANEL)->GetFather());
    // Shows that the counts balance again: what the second activation raised is taken away in
    // full.
    node.Deactivate();
    EXPECT_FALSE(Node::IsRootLayerUsed(0));
}

} // namespace
} // namespace tavik_scene_test
