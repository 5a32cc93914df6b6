/*
 * Checks how nodes of a scene tree own their children and objects, and how their refresh flags and
 * matrices follow changes. Changing a local matrix or adding a child only sets flags; the global
 * matrices stay as they were until a refresh walk from the root recomputes them. Most tests
 * therefore run one walk first, since new nodes start flagged, then make a change and look at the
 * flags or globals before and after the next walk. A probe object writes each attach, detach and
 * refresh to a log, which shows what a node tells its object and in what order.
 */
#include "../NevraFixture.h"

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/Object.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/Matrix.h>

#include <base/RefPtr.h>

#include <string>
#include <vector>

namespace {

using nevra_test::NevraFixture;

// An object that notes what the node tells it.
class ProbeObject : public nevra::Object {
public:
    static ProbeObject* Create(std::vector<std::string>* log) { return new ProbeObject(log); }
    // The copy writes to the same log as the source, so a test sees the events of both in one
    // list. A type other than shared or deep gives null.
    ProbeObject* Clone(orvo::EnumCloneType type) override
    {
        if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
            return nullptr;
        return new ProbeObject(m_log);
    }
    void AcceptVisitor(nevra::Node* node, nevra::NodeVisitor* visitor) override { visitor->Visit(node); }
    void OnRefreshMatrix(const oxa::Matrix44&) override { m_log->push_back("refresh"); }

protected:
    // Runs the base version first, so GetNode() already gives the new node, or null, by the time
    // the entry is written.
    void SetNode(nevra::Node* node) override
    {
        Object::SetNode(node);
        m_log->push_back(node ? "attach" : "detach");
    }

private:
    explicit ProbeObject(std::vector<std::string>* log) : m_log(log) {}
    // Not owned, and written to even on the detach when a node dies. Tests declare the log before
    // the nodes and pointers that hold the probe, because locals are destroyed in reverse order.
    std::vector<std::string>* m_log;
};

class NodeTest : public NevraFixture {
protected:
    // Children named by letters under a root.
    oxa::RefPtr<nevra::Node> MakeParent(const char* names)
    {
        oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());
        for (const char* c = names; *c; ++c) {
            nevra::Node* child = nevra::Node::Create();
            // One letter makes one name, so "ABC" gives three children called A, B and C in that
            // order.
            child->SetName(std::string(1, *c));
            parent->AddChild(child);
        }
        return parent;
    }
    // Joins the children's names in child order, so a single string comparison checks both which
    // children there are and how they are ordered.
    static std::string Names(const nevra::Node* parent)
    {
        std::string out;
        for (uint32_t i = 0; i < parent->GetChildrenCount(); ++i)
            out += parent->GetChild(i)->GetName();
        return out;
    }
    // Uses a fresh visitor for each walk, so nothing is carried over from an earlier one.
    static void Refresh(nevra::Node* root)
    {
        nevra::NodeVisitorRefresh refresh;
        root->Accept(&refresh);
    }
};

TEST_F(NodeTest, NewNodeStartsIdentityAndDirty)
{
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    EXPECT_STREQ(node->GetClassName(), "nevra::Node");
    EXPECT_EQ(*node->GetLocalMatrix(), oxa::Matrix44::Identity);
    EXPECT_EQ(*node->GetGlobalMatrix44(), oxa::Matrix44::Identity);
    EXPECT_TRUE(node->MatrixNeedsRefresh());
    EXPECT_TRUE(node->BVNeedsRefresh());
    EXPECT_EQ(node->GetFather(), nullptr);
    EXPECT_EQ(node->GetChildrenCount(), 0u);
    EXPECT_EQ(node->GetObject(), nullptr);
    EXPECT_TRUE(node->GetName().empty());
}

TEST_F(NodeTest, ChildrenAddAtFrontOrBackAndRemoveBySwapWithTheLast)
{
    struct Case {
        const char* start;
        bool atFront;
        const char* expected;
    };
    // Adding at the front shifts the others along and keeps their order. A node without a father
    // is added itself, so the out parameter gives back the same pointer.
    for (const Case& c : {Case{"ABC", true, "DABC"}, Case{"ABC", false, "ABCD"}}) {
        oxa::RefPtr<nevra::Node> parent = MakeParent(c.start);
        nevra::Node* d = nevra::Node::Create();
        d->SetName("D");
        nevra::Node* added = nullptr;
        parent->AddChild(d, added, c.atFront);
        EXPECT_EQ(added, d);
        EXPECT_EQ(d->GetFather(), parent.Get());
        EXPECT_EQ(Names(parent.Get()), c.expected);
    }

    struct Removal {
        uint32_t index;
        const char* expected;
    };
    // Removal swaps the child with the last one and then drops the last, so order is not kept:
    // taking B out of ABCD puts D in its place and gives ADC. Removing the last child, D, swaps it
    // with itself and leaves ABC.
    for (const Removal& r : {Removal{1, "ADC"}, Removal{3, "ABC"}}) {
        oxa::RefPtr<nevra::Node> parent = MakeParent("ABCD");
        // Holds a reference of its own, because the parent gives up its reference on removal and
        // the node is still read afterwards.
        oxa::RefPtr<nevra::Node> removed(parent->GetChild(r.index));
        parent->RemoveChild(removed.Get());
        EXPECT_EQ(Names(parent.Get()), r.expected);
        EXPECT_EQ(removed->GetFather(), nullptr);
    }
    oxa::RefPtr<nevra::Node> parent = MakeParent("AB");
    oxa::RefPtr<nevra::Node> stranger(nevra::Node::Create());
    // Removing a node that is not a child, or null, leaves the list unchanged.
    parent->RemoveChild(stranger.Get());
    parent->RemoveChild(nullptr);
    EXPECT_EQ(Names(parent.Get()), "AB");
}

TEST_F(NodeTest, AddingANodeThatHasAFatherAddsASharedClone)
{
    oxa::RefPtr<nevra::Node> first = MakeParent("A");
    oxa::RefPtr<nevra::Node> second(nevra::Node::Create());
    nevra::Node* a = first->GetChild(0);
    a->SetInstanceName("inst");
    nevra::Node* added = nullptr;
    // The node already has a father, so it stays under the first parent and a copy goes under the
    // second. The out parameter is the way to reach that copy, which carries both the name and the
    // instance name.
    second->AddChild(a, &added);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, a);
    EXPECT_EQ(a->GetFather(), first.Get());
    EXPECT_EQ(added->GetFather(), second.Get());
    EXPECT_EQ(added->GetName(), "A");
    EXPECT_STREQ(added->GetInstanceName(), "inst");
}

TEST_F(NodeTest, FlagsMarkTheSubtreeAndTheAncestorsAndGlobalsStayStaleUntilRefresh)
{
    // root - a - b - leaf, and a sibling of b.
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    nevra::Node* a = nevra::Node::Create();
    nevra::Node* b = nevra::Node::Create();
    nevra::Node* sibling = nevra::Node::Create();
    nevra::Node* leaf = nevra::Node::Create();
    root->AddChild(a);
    a->AddChild(b);
    a->AddChild(sibling);
    b->AddChild(leaf);
    // New nodes start with both flags set, so they must be cleared here before the flags set by a
    // single move can be told apart.
    Refresh(root.Get());
    for (nevra::Node* n : {root.Get(), a, b, sibling, leaf})
        EXPECT_FALSE(n->NeedsRefresh());

    // A move flags matrices downwards and bounding volumes upwards. Here the leaf needs a new
    // matrix, b, a and the root only need new volumes, and the sibling is on neither path.
    leaf->SetLocalMatrix(Translation(1, 0, 0));
    EXPECT_TRUE(leaf->MatrixNeedsRefresh());
    for (nevra::Node* n : {root.Get(), a, b}) {
        EXPECT_FALSE(n->MatrixNeedsRefresh());
        EXPECT_TRUE(n->BVNeedsRefresh());
    }
    EXPECT_FALSE(sibling->NeedsRefresh());
    ExpectTranslation(*leaf->GetGlobalMatrix44(), 0, 0, 0); // stale

    // Moving an inner node flags the matrices of its whole subtree, including the sibling this
    // time, but not that of the root above it.
    a->SetLocalMatrix(Translation(0, 2, 0));
    for (nevra::Node* n : {a, b, sibling, leaf})
        EXPECT_TRUE(n->MatrixNeedsRefresh());
    EXPECT_FALSE(root->MatrixNeedsRefresh());

    root->SetLocalMatrix(Translation(0, 0, 3));
    Refresh(root.Get());
    for (nevra::Node* n : {root.Get(), a, b, sibling, leaf})
        EXPECT_FALSE(n->NeedsRefresh());
    // The globals add up the moves along the path: (0,0,3) from the root, (0,2,0) from a and
    // (1,0,0) from the leaf give (1,2,3). The sibling has no move of its own and ends at (0,2,3).
    ExpectTranslation(*leaf->GetGlobalMatrix44(), 1, 2, 3);
    ExpectTranslation(*sibling->GetGlobalMatrix44(), 0, 2, 3);
}

TEST_F(NodeTest, RefreshWalksOnlyTheFlaggedPaths)
{
    // root(a(leafA), b(leafB)), each node with an object noting its refreshes.
    std::vector<std::string> logs[5];
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    nevra::Node* nodes[5] = {root.Get(), nevra::Node::Create(), nevra::Node::Create(), nevra::Node::Create(),
                             nevra::Node::Create()};
    root->AddChild(nodes[1]);
    root->AddChild(nodes[2]);
    nodes[1]->AddChild(nodes[3]);
    nodes[2]->AddChild(nodes[4]);
    for (int i = 0; i < 5; ++i)
        nodes[i]->SetObject(ProbeObject::Create(&logs[i]));
    // Clears the starting flags; the logs are then emptied so that the attach entries and this
    // first refresh do not count below.
    Refresh(root.Get());
    for (std::vector<std::string>& log : logs)
        log.clear();

    // Nothing flagged: nothing refreshed.
    Refresh(root.Get());
    for (const std::vector<std::string>& log : logs)
        EXPECT_TRUE(log.empty());

    nodes[3]->SetLocalMatrix(Translation(1, 0, 0));
    Refresh(root.Get());
    // The root and node 1 are walked through because their volumes are flagged, but their matrices
    // are not, so their objects hear nothing. Only the moved leaf logs one refresh.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logs[i].size(), i == 3 ? 1u : 0u) << i;
    for (nevra::Node* node : nodes)
        EXPECT_FALSE(node->NeedsRefresh());
}

TEST_F(NodeTest, GlobalIsFatherTimesLocalAndTheMatrixResourceIsUpdatedInPlace)
{
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    nevra::Node* child = nevra::Node::Create();
    root->AddChild(child);
    oxa::Matrix44 rotation{0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // 90 degrees about z
    root->SetLocalMatrix(rotation);
    child->SetLocalMatrix(Translation(1, 0, 0));
    // Fetched before the refresh on purpose: the walk must write into this same resource, so that
    // whoever holds the pointer sees the new values.
    orvo::Matrix* shared = child->GetGlobalMatrix();
    Refresh(root.Get());
    EXPECT_EQ(child->GetGlobalMatrix(), shared);
    EXPECT_EQ(*shared->GetMatrix44(), rotation * Translation(1, 0, 0));
    // The order of the product matters: the father's rotation turns the child's offset (1,0,0)
    // into (0,1,0). Local times father would have left it at (1,0,0).
    ExpectTranslation(*child->GetGlobalMatrix44(), 0, 1, 0);
}

TEST_F(NodeTest, RemovedChildKeepsItsStaleMatrixUntilAddedElsewhere)
{
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    root->SetLocalMatrix(Translation(5, 0, 0));
    oxa::RefPtr<nevra::Node> child(nevra::Node::Create());
    nevra::Node* grandchild = nevra::Node::Create();
    child->AddChild(grandchild);
    root->AddChild(child.Get());
    Refresh(root.Get());
    // Removal sets no flags, so the subtree counts as up to date and keeps the 5 it got from its
    // old father.
    root->RemoveChild(child.Get());
    EXPECT_FALSE(child->NeedsRefresh());
    ExpectTranslation(*grandchild->GetGlobalMatrix44(), 5, 0, 0);

    oxa::RefPtr<nevra::Node> other(nevra::Node::Create());
    // Clears the new father's own starting flags, so the volume flag checked below can only come
    // from AddChild.
    Refresh(other.Get());
    other->AddChild(child.Get());
    EXPECT_TRUE(child->MatrixNeedsRefresh());
    EXPECT_TRUE(grandchild->MatrixNeedsRefresh());
    EXPECT_TRUE(other->BVNeedsRefresh());
    Refresh(other.Get());
    ExpectTranslation(*grandchild->GetGlobalMatrix44(), 0, 0, 0);
}

TEST_F(NodeTest, SettingObjectsDetachesAndAttaches)
{
    std::vector<std::string> log;
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    ProbeObject* object = ProbeObject::Create(&log);
    node->SetObject(object);
    EXPECT_EQ(object->GetNode(), node.Get());
    // Setting the object a node already has is not skipped: it is detached and attached again,
    // which gives the second and third log entries.
    node->SetObject(object);
    node->RefreshMatrix();
    EXPECT_EQ(log, (std::vector<std::string>{"attach", "detach", "attach", "refresh"}));

    // Taken before the node lets go, otherwise the object would be destroyed with the node's
    // reference. The count of 1 below shows that the node kept none.
    oxa::RefPtr<ProbeObject> kept(object);
    node->SetObject(nullptr);
    EXPECT_EQ(object->GetNode(), nullptr);
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(log.back(), "detach");
}

TEST_F(NodeTest, CloneCopiesTheSubtreeWithOwnMatricesAndSharedExternalData)
{
    std::vector<std::string> log;
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    root->SetName("root");
    root->SetInstanceName("rootInstance");
    root->SetLocalMatrix(Translation(1, 0, 0));
    Refresh(root.Get());
    // The walk left the global at 1 and this move is not refreshed, so a clone that computed its
    // global instead of copying it would show 9.
    root->SetLocalMatrix(Translation(9, 0, 0)); // dirty: the clone copies the stale global
    oxa::RefPtr<orvo::ExternalDataContainer> data(orvo::ExternalDataContainer::Create());
    root->SetExternalDataContainer(data.Get());
    root->SetObject(ProbeObject::Create(&log));
    for (const char* name : {"A", "B"}) {
        nevra::Node* child = nevra::Node::Create();
        child->SetName(name);
        root->AddChild(child);
    }

    for (orvo::EnumCloneType type : {orvo::CLONE_SHARED, orvo::CLONE_DEEP}) {
        oxa::RefPtr<nevra::Node> clone(root->Clone(type));
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetName(), "root");
        EXPECT_STREQ(clone->GetInstanceName(), "rootInstance");
        EXPECT_NE(clone->GetGlobalMatrix(), root->GetGlobalMatrix());
        ExpectTranslation(*clone->GetGlobalMatrix44(), 1, 0, 0);
        EXPECT_TRUE(clone->MatrixNeedsRefresh());
        // The external data is the same container for both clone types, even the deep one, while
        // the matrix resource and the object are always new.
        EXPECT_EQ(clone->GetExternalDataContainer(), data.Get());
        ASSERT_NE(clone->GetObject(), nullptr);
        EXPECT_NE(clone->GetObject(), root->GetObject());
        EXPECT_EQ(clone->GetObject()->GetNode(), clone.Get());
        // The instance name given to the root goes to the cloned node and not to its object.
        EXPECT_EQ(clone->GetObject()->GetInstanceName(), nullptr);
        EXPECT_EQ(clone->GetFather(), nullptr);
        ASSERT_EQ(clone->GetChildrenCount(), 2u);
        EXPECT_EQ(clone->GetChild(0)->GetName(), "A");
        EXPECT_EQ(clone->GetChild(1)->GetName(), "B");
        EXPECT_EQ(clone->GetChild(0)->GetFather(), clone.Get());
    }
    // The value 2 is neither of the types used above, and the whole clone is refused with null.
    EXPECT_EQ(root->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

TEST_F(NodeTest, DestroyingARootReleasesTheTreeAndDetachesEveryObject)
{
    std::vector<std::string> log;
    oxa::RefPtr<ProbeObject> kept(ProbeObject::Create(&log));
    oxa::RefPtr<nevra::Node> survivor(nevra::Node::Create());
    {
        // Only this scope holds the root, and only the root holds the child, so both go at the
        // closing brace. The probe and the survivor are also held outside and live on.
        oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
        nevra::Node* child = nevra::Node::Create();
        root->AddChild(child);
        child->SetObject(kept.Get());
        root->AddChild(survivor.Get());
    }
    EXPECT_EQ(kept->GetNode(), nullptr);
    EXPECT_EQ(kept->GetRefCount(), 1);
    EXPECT_EQ(log.back(), "detach");
    // The dying root clears the father of a child that outlives it, so the survivor is left with
    // no dangling pointer and just the test's reference.
    EXPECT_EQ(survivor->GetFather(), nullptr);
    EXPECT_EQ(survivor->GetRefCount(), 1);
}

} // namespace
