/*
 * Checks how global matrices travel down a tree of elements and how the links between father and
 * children are cut. A refresh hands an element its father's global matrix, combines it with the
 * element's local one and goes on to the children. The elements do not own each other, so
 * removing, isolating or destroying one must clear the pointers on both sides.
 */
#include "ActorTestSupport.h"

#include <volmactor/HierarchyElement.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VOLMActor::HierarchyElement;
using volmactortest::ExpectMatrixNear;
using volmactortest::Translation;

// An element with a local matrix of its own that notes each refresh.
class Node : public HierarchyElement {
public:
    Node(std::string name, std::vector<std::string>* visits = nullptr,
         const oxa::Matrix44& local = oxa::Matrix44::Identity)
        : m_Name(name.c_str()), m_Local(local), m_Visits(visits)
    {
    }

    // Notes the name before the base class goes on to the children, so a father is listed ahead of
    // them; the base reaches each child through this override.
    void RefreshGlobalMatrix(const oxa::Matrix44& fatherGlobal) override
    {
        if (m_Visits)
            m_Visits->push_back(m_Name.c_str());
        HierarchyElement::RefreshGlobalMatrix(fatherGlobal);
    }
    void SetLocalMatrix(const oxa::Matrix44& local) override { m_Local = local; }
    const oxa::Matrix44& GetLocalMatrix() const override { return m_Local; }
    void GetLocalMatrix(oxa::Matrix44& out) const override { out = m_Local; }
    const oxa::BasicString& GetName() const override { return m_Name; }

private:
    oxa::BasicString m_Name;
    oxa::Matrix44 m_Local;
    // Not owned; null means that refreshes are not noted.
    std::vector<std::string>* m_Visits;
};

TEST(HierarchyElement, RefreshGoesDepthFirstInChildOrder)
{
    std::vector<std::string> visits;
    Node root("root", &visits, Translation(1, 0, 0));
    Node a("a", &visits, Translation(0, 2, 0));
    Node a1("a1", &visits, Translation(0, 0, 3));
    Node a2("a2", &visits);
    Node b("b", &visits, Translation(5, 0, 0));
    root.AddChild(&a);
    root.AddChild(&b);
    a.AddChild(&a1);
    a.AddChild(&a2);

    // Translations add up along the path: root gets 10 + 1 = 11 in x, a adds 2 in y and a1 adds 3
    // in z, while b gets 11 + 5 = 16 in x.
    root.RefreshGlobalMatrix(Translation(10, 0, 0));
    EXPECT_EQ(visits, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    ExpectMatrixNear(a1.GetGlobalMatrix(), Translation(11, 2, 3));
    ExpectMatrixNear(a2.GetGlobalMatrix(), Translation(11, 2, 0));
    ExpectMatrixNear(b.GetGlobalMatrix(), Translation(16, 0, 0));

    // Refreshing one element alone leaves its children where they were.
    a.RefreshThisGlobalMatrix(oxa::Matrix44::Identity);
    ExpectMatrixNear(a.GetGlobalMatrix(), Translation(0, 2, 0));
    ExpectMatrixNear(a1.GetGlobalMatrix(), Translation(11, 2, 3));
    // Setting the matrix directly changes a alone as well; a2 keeps the result of the last full
    // refresh.
    a.SetGlobalMatrix(Translation(7, 7, 7));
    ExpectMatrixNear(a2.GetGlobalMatrix(), Translation(11, 2, 0));
}

TEST(HierarchyElement, IdentityLocalsPassTheRootMatrixDown)
{
    Node root("root"), middle("middle"), leaf("leaf");
    root.AddChild(&middle);
    middle.AddChild(&leaf);
    // A rotation with an offset, to go beyond the pure translations used above.
    oxa::Matrix44 given;
    given.SetRotationZ(0.5f);
    given(0, 3) = 4.0f;
    root.RefreshGlobalMatrix(given);
    for (const Node* node : {&root, &middle, &leaf})
        ExpectMatrixNear(node->GetGlobalMatrix(), given);
}

TEST(HierarchyElement, RemoveFatherDropsEveryEntry)
{
    Node father("father"), child("child"), other("other");
    father.AddChild(&child);
    father.AddChild(&other);
    // The same child can be entered twice; the list is then child, other, child, and one
    // RemoveFather must take out both entries.
    father.AddChild(&child);
    ASSERT_EQ(father.GetChildren().size(), 3u);

    child.RemoveFather();
    EXPECT_EQ(child.GetFather(), nullptr);
    ASSERT_EQ(father.GetChildren().size(), 1u);
    EXPECT_EQ(father.GetChildren().front(), &other);
    child.RemoveFather(); // without a father: nothing to do
    EXPECT_EQ(other.GetFather(), &father);
}

TEST(HierarchyElement, IsolateAndDestructionOnlyUnlink)
{
    Node grandfather("grandfather"), child("child"), grandchild("grandchild");
    auto middle = std::make_unique<Node>("middle");
    grandfather.AddChild(middle.get());
    middle->AddChild(&child);
    child.AddChild(&grandchild);

    middle->Isolate();
    EXPECT_EQ(child.GetFather(), nullptr);
    EXPECT_TRUE(middle->GetChildren().empty());
    EXPECT_TRUE(grandfather.GetChildren().empty());
    EXPECT_EQ(grandchild.GetFather(), &child) << "children keep their own children";

    // Linked again so that destruction meets the same shape as Isolate did. Both neighbours
    // outlive `middle` and would otherwise keep pointers to it.
    grandfather.AddChild(middle.get());
    middle->AddChild(&child);
    middle.reset();
    EXPECT_TRUE(grandfather.GetChildren().empty());
    EXPECT_EQ(child.GetFather(), nullptr);
}

} // namespace
