/*
 * Checks two visitors that search a small node tree by walking it: one compares the last segment
 * of a node's name and keeps its first match, the other compares instance names and keeps its
 * last. The fixture builds a new tree for each test, and a search runs by passing a visitor to
 * Accept on the start node and then reading GetNode.
 */
#include <ozm_tavik/NodeVisitorFindNodeFromInstanceName.h>
#include <ozm_tavik/NodeVisitorFindNodeFromPath.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <string>

namespace tavik_scene_test {
namespace {

// root
//   a/box          (instance "lamp")
//     box          (instance "lamp")
//   b
//     deep/box
//     c            (instance "lamp")
class NodeVisitorFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these calls is the order in which a pre-order walk meets the nodes, and the
        // expected first and last matches depend on it.
        root = Add(nullptr, "root");
        firstBox = Add(root.Get(), "a/box", "lamp");
        nestedBox = Add(firstBox, "box", "lamp");
        branch = Add(root.Get(), "b");
        deepBox = Add(branch, "deep/box");
        lastLamp = Add(branch, "c", "lamp");
    }

    nevra::Node* Add(nevra::Node* father, const std::string& name, const char* instanceName = nullptr)
    {
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        node->SetName(name);
        if (instanceName)
            node->SetInstanceName(instanceName);
        // The root has no father to keep it alive, so the member takes a reference before the
        // local one ends; otherwise the returned pointer would be dangling.
        if (!father) {
            root = node;
            return node.Get();
        }
        // AddChild reports the attached node through this reference, and that is the pointer the
        // tests compare with.
        nevra::Node* added = nullptr;
        father->AddChild(node.Get(), added, false);
        return added;
    }

    oxa::RefPtr<nevra::Node> root;
    // This and the pointers below hold no reference; they are good as long as the root keeps the
    // tree alive.
    nevra::Node* firstBox = nullptr;
    nevra::Node* nestedBox = nullptr;
    nevra::Node* branch = nullptr;
    nevra::Node* deepBox = nullptr;
    nevra::Node* lastLamp = nullptr;
};

TEST_F(NodeVisitorFindTest, PathMatchesTheLastSegmentAndKeepsTheFirstInPreOrder)
{
    struct Case {
        const char* searched;
        nevra::Node* start;
        nevra::Node* expected;
    };
    // The start node takes part in the search, so the first case finds itself ahead of its nested
    // box. In the third case the node "b" exists but lies outside the subtree walked.
    const Case cases[] = {
        {"box", firstBox, firstBox},
        {"box", branch, deepBox},
        {"b", firstBox, nullptr},
        {"c", branch, lastLamp},
    };
    for (const Case& c : cases) {
        // A new visitor for each case, since an earlier match would be kept.
        tavik::NodeVisitorFindNodeFromPath visitor(c.searched);
        c.start->Accept(&visitor);
        EXPECT_EQ(visitor.GetNode(), c.expected) << c.searched;
    }

    tavik::NodeVisitorFindNodeFromPath fromRoot("box");
    root->Accept(&fromRoot);
    EXPECT_EQ(fromRoot.GetNode(), firstBox);
}

TEST_F(NodeVisitorFindTest, PathNeverMatchesAWholePathOrAPrefix)
{
    for (const char* searched : {"a/box", "bo", "", "deep"}) {
        tavik::NodeVisitorFindNodeFromPath visitor(searched);
        root->Accept(&visitor);
        EXPECT_EQ(visitor.GetNode(), nullptr) << searched;
    }
}

TEST_F(NodeVisitorFindTest, InstanceNameKeepsTheLastMatchOfTheWholeWalk)
{
    tavik::NodeVisitorFindNodeFromInstanceName visitor("lamp");
    EXPECT_EQ(visitor.GetNode(), nullptr);
    // The start node and its child both carry the name; the child is met later and wins.
    firstBox->Accept(&visitor);
    EXPECT_EQ(visitor.GetNode(), nestedBox);
    root->Accept(&visitor);
    EXPECT_EQ(visitor.GetNode(), lastLamp);

    // A walk without a match leaves the earlier one in place, unless it
    // was forgotten.
    deepBox->Accept(&visitor);
    EXPECT_EQ(visitor.GetNode(), lastLamp);
    visitor.Forget();
    deepBox->Accept(&visitor);
    EXPECT_EQ(visitor.GetNode(), nullptr);

    // "box" occurs as a node name but not as an instance name, so it must not match.
    tavik::NodeVisitorFindNodeFromInstanceName none("box");
    root->Accept(&none);
    EXPECT_EQ(none.GetNode(), nullptr);
}

} // namespace
} // namespace tavik_scene_test
