#include "../NevraFixture.h"

#include <nevra/GeometricInstance.h>
#include <nevra/Light.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitor.h>
#include <nevra/NodeVisitorFindNode.h>

#include <base/RefPtr.h>

#include <string>

namespace {

using nevra_test::NevraFixture;

// Notes each node before its children; a light node's subtree is pruned
// when asked to.
class Recorder : public nevra::NodeVisitorAll {
public:
    using NodeVisitorAll::Visit;
    void Visit(nevra::Node* node) override
    {
        m_seen += node->GetName();
        VisitChildren(node);
    }
    void Visit(nevra::Node* node, nevra::Light*) override
    {
        m_seen += "(" + node->GetName() + ")";
        if (!m_pruneLights)
            VisitChildren(node);
    }
    void Visit(nevra::Node* node, nevra::GeometricInstance*) override
    {
        m_seen += "[" + node->GetName() + "]";
        VisitChildren(node);
    }

    std::string m_seen;
    bool m_pruneLights = false;
};

class TraversalTest : public NevraFixture {
protected:
    nevra::Node* Add(nevra::Node* father, const char* name)
    {
        nevra::Node* node = nevra::Node::Create();
        node->SetName(name);
        if (father)
            father->AddChild(node);
        return node;
    }
};

TEST_F(TraversalTest, WalksPreOrderWithTheTypedOverloadAndPrunesOnRequest)
{
    // A(B(D(E)), C), with a light on B.
    oxa::RefPtr<nevra::Node> a(Add(nullptr, "A"));
    nevra::Node* b = Add(a.Get(), "B");
    nevra::Node* d = Add(b, "D");
    Add(d, "E");
    Add(a.Get(), "C");

    Recorder plain;
    a->Accept(&plain);
    EXPECT_EQ(plain.m_seen, "ABDEC");

    b->SetObject(nevra::Light::Create(nullptr));
    Recorder typed;
    a->Accept(&typed);
    EXPECT_EQ(typed.m_seen, "A(B)DEC");

    Recorder pruning;
    pruning.m_pruneLights = true;
    a->Accept(&pruning);
    EXPECT_EQ(pruning.m_seen, "A(B)C");

    // A walk from an inner node stays in its subtree.
    Recorder inner;
    d->Accept(&inner);
    EXPECT_EQ(inner.m_seen, "DE");

    // The default light overload falls through to Visit(node) and the children.
    struct Counter : nevra::NodeVisitorAll {
        using NodeVisitorAll::Visit;
        void Visit(nevra::Node* node) override
        {
            ++count;
            NodeVisitorAll::Visit(node);
        }
        int count = 0;
    } counter;
    a->Accept(&counter);
    EXPECT_EQ(counter.count, 5);
}

TEST_F(TraversalTest, AWalkTakesTheOverloadOfTheObjectANodeCarriesNow)
{
    // A row of five children, longer than the walk reads ahead, with
    // instances among them; then objects swapped, dropped and cloned.
    oxa::RefPtr<nevra::Node> a(Add(nullptr, "A"));
    nevra::Node* row[5];
    for (int i = 0; i < 5; ++i)
        row[i] = Add(a.Get(), std::string(1, static_cast<char>('1' + i)).c_str());
    for (int i : {0, 2, 3})
        row[i]->SetObject(nevra::GeometricInstance::Create());
    Recorder first;
    a->Accept(&first);
    EXPECT_EQ(first.m_seen, "A[1]2[3][4]5");

    row[0]->SetObject(nevra::Light::Create(nullptr));
    row[2]->SetObject(nullptr);
    row[4]->SetObject(nevra::GeometricInstance::Create());
    Recorder swapped;
    a->Accept(&swapped);
    EXPECT_EQ(swapped.m_seen, "A(1)23[4][5]");

    // A clone carries its instances; a single node dispatches on its own.
    oxa::RefPtr<nevra::Node> clone(a->Clone(orvo::CLONE_SHARED));
    Recorder cloned;
    clone->Accept(&cloned);
    EXPECT_EQ(cloned.m_seen, swapped.m_seen);
    Recorder single;
    row[3]->Accept(&single);
    EXPECT_EQ(single.m_seen, "[4]");
}

TEST_F(TraversalTest, FindNodeCountsOccurrencesAndNeverVisitsBelowAFind)
{
    // root(x(x), y(x), x)
    oxa::RefPtr<nevra::Node> root(Add(nullptr, "root"));
    nevra::Node* x1 = Add(root.Get(), "x");
    nevra::Node* x2 = Add(x1, "x");
    nevra::Node* y = Add(root.Get(), "y");
    nevra::Node* x3 = Add(y, "x");
    nevra::Node* x4 = Add(root.Get(), "x");
    (void)x2;

    struct Case {
        const char* name;
        uint16_t occurrence;
        nevra::Node* expected;
    };
    // The first x is found and its child x is never reached, so the
    // second occurrence is the one under y.
    for (const Case& c : {Case{"x", 0, x1}, Case{"x", 1, x2}, Case{"x", 2, x3}, Case{"x", 3, x4},
                          Case{"x", 4, nullptr}, Case{"X", 0, nullptr}, Case{"y", 0, y}}) {
        nevra::NodeVisitorFindNode find(c.name, c.occurrence);
        root->Accept(&find);
        EXPECT_EQ(find.GetNode(), c.expected) << c.name << " " << c.occurrence;
    }

    // A second walk keeps what the first found.
    nevra::NodeVisitorFindNode find("x", 0);
    y->Accept(&find);
    EXPECT_EQ(find.GetNode(), x3);
    root->Accept(&find);
    EXPECT_EQ(find.GetNode(), x3);
}

} // namespace
