// Random trees driven through random sequences of moves, additions (of free
// nodes and of nodes that have a father, which adds clones), removals,
// clones, releases, direct refreshes and refresh walks from random subtrees,
// side by side with a plain model of the tree that keeps the two flags as
// booleans set on whole subtrees and ancestor chains. After every step each
// node's flags, global matrix, father and children agree with the model, and
// every walk refreshes the same nodes in the same order with the same
// matrices; objects that move a node of the tree while the walk tells them
// of a refresh are part of it.

#include "../NevraFixture.h"

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/Object.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using nevra_test::NevraFixture;

// Bit for bit, so that overflows to infinity and NaN compare too.
bool SameBits(const oxa::Matrix44& a, const oxa::Matrix44& b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// What a walk or a direct refresh told the objects, in order.
struct Told {
    const nevra::Node* node;
    oxa::Matrix44 global;
    bool operator==(const Told& other) const { return node == other.node && SameBits(global, other.global); }
};

// A node moved by an object when it is told of its next refresh.
struct Move {
    nevra::Node* node = nullptr;
    oxa::Matrix44 local = oxa::Matrix44::Identity;
};

// Notes each refresh; when armed, moves a node once.
class RecordingObject : public nevra::Object {
public:
    static RecordingObject* Create(std::vector<Told>* log) { return new RecordingObject(log); }
    RecordingObject* Clone(orvo::EnumCloneType) override { return new RecordingObject(m_log); }
    void AcceptVisitor(nevra::Node* node, nevra::NodeVisitor* visitor) override { visitor->Visit(node); }
    void OnRefreshMatrix(const oxa::Matrix44& global) override
    {
        m_log->push_back({GetNode(), global});
        if (m_move.node) {
            const Move move = std::exchange(m_move, Move{});
            move.node->SetLocalMatrix(move.local);
        }
    }
    void Arm(const Move& move) { m_move = move; }

private:
    explicit RecordingObject(std::vector<Told>* log) : m_log(log) {}
    std::vector<Told>* m_log;
    Move m_move;
};

// Told of its refresh, puts a walked root under another node and moves it.
class GraftingObject : public nevra::Object {
public:
    GraftingObject(nevra::Node* root, nevra::Node* graft, const oxa::Matrix44& local)
        : m_root(root), m_graft(graft), m_local(local)
    {
    }
    GraftingObject* Clone(orvo::EnumCloneType) override { return nullptr; }
    void AcceptVisitor(nevra::Node* node, nevra::NodeVisitor* visitor) override { visitor->Visit(node); }
    void OnRefreshMatrix(const oxa::Matrix44&) override
    {
        m_graft->AddChild(m_root);
        m_root->SetLocalMatrix(m_local);
    }

private:
    nevra::Node* m_root;
    nevra::Node* m_graft;
    oxa::Matrix44 m_local;
};

// The tree as plain flags, changed as the nodes' operations describe them.
struct Model {
    struct Node {
        nevra::Node* real = nullptr;
        Node* father = nullptr;
        std::vector<Node*> children;
        oxa::Matrix44 local = oxa::Matrix44::Identity;
        oxa::Matrix44 global = oxa::Matrix44::Identity;
        bool matrix = true;
        bool bv = true;
        Node* moveTarget = nullptr;
        oxa::Matrix44 moveLocal = oxa::Matrix44::Identity;
    };

    std::vector<std::unique_ptr<Node>> store;
    std::vector<Told> told;

    Node* Make()
    {
        store.push_back(std::make_unique<Node>());
        return store.back().get();
    }
    static void MarkMatrix(Node* node)
    {
        node->matrix = true;
        for (Node* child : node->children)
            MarkMatrix(child);
    }
    static void MarkBV(Node* node)
    {
        for (; node; node = node->father)
            node->bv = true;
    }
    static void SetLocal(Node* node, const oxa::Matrix44& local)
    {
        node->local = local;
        MarkMatrix(node);
        MarkBV(node);
    }
    void RefreshMatrix(Node* node)
    {
        if (node->father)
            node->global.Multiply(node->father->global, node->local);
        else
            node->global = node->local;
        node->matrix = false;
        told.push_back({node->real, node->global});
        if (Node* target = std::exchange(node->moveTarget, nullptr))
            SetLocal(target, node->moveLocal);
    }
    void Walk(Node* node)
    {
        if (!node->matrix && !node->bv)
            return;
        if (node->matrix)
            RefreshMatrix(node);
        for (Node* child : node->children)
            Walk(child);
        if (node->bv)
            node->bv = false;
    }
    // The real clone's nodes are matched in the same order.
    Node* Clone(const Node* source)
    {
        Node* clone = Make();
        clone->local = source->local;
        clone->global = source->global;
        clone->matrix = source->matrix;
        clone->bv = source->bv;
        for (const Node* child : source->children)
            Add(clone, Clone(child), false);
        return clone;
    }
    Node* Add(Node* father, Node* child, bool atFront)
    {
        Node* added = child->father ? Clone(child) : child;
        father->children.push_back(added);
        if (atFront)
            std::rotate(father->children.begin(), father->children.end() - 1, father->children.end());
        added->father = father;
        MarkMatrix(added);
        MarkBV(father);
        return added;
    }
    static void Remove(Node* father, Node* child)
    {
        auto& children = father->children;
        const auto at = std::find(children.begin(), children.end(), child);
        child->father = nullptr;
        std::iter_swap(at, children.end() - 1);
        children.pop_back();
    }
};

class NodeRefreshSameness : public NevraFixture {
protected:
    std::mt19937 m_random{20261230};
    Model m_model;
    std::vector<Model::Node*> m_roots;
    std::vector<oxa::RefPtr<nevra::Node>> m_realRoots;
    std::vector<Told> m_told;
    // Walks start through VisitIfStale instead of a visit.
    bool m_visitIfStale = false;

    uint32_t Pick(size_t count) { return static_cast<uint32_t>(m_random() % count); }
    bool Chance(uint32_t percent) { return m_random() % 100 < percent; }

    oxa::Matrix44 RandomMatrix()
    {
        oxa::Matrix44 m = oxa::Matrix44::Identity;
        for (const int i : {0, 1, 2, 3, 5, 6, 7, 9, 10, 11})
            m.m[i] = static_cast<float>(static_cast<int>(m_random() % 2049) - 1024) / 1024.0f;
        return m;
    }

    // Every node still held, roots first then the nodes below them.
    std::vector<Model::Node*> Live() const
    {
        std::vector<Model::Node*> out(m_roots.begin(), m_roots.end());
        for (size_t i = 0; i < out.size(); ++i)
            out.insert(out.end(), out[i]->children.begin(), out[i]->children.end());
        return out;
    }
    static Model::Node* RootOf(Model::Node* node)
    {
        while (node->father)
            node = node->father;
        return node;
    }

    void AddRoot(Model::Node* node)
    {
        m_roots.push_back(node);
        m_realRoots.emplace_back(node->real);
    }
    void NewNode()
    {
        Model::Node* node = m_model.Make();
        node->real = nevra::Node::Create();
        node->real->SetObject(RecordingObject::Create(&m_told));
        AddRoot(node);
    }
    // Matches a real clone's nodes to a model clone's, in the same order.
    static void Match(Model::Node* node, nevra::Node* real)
    {
        node->real = real;
        ASSERT_EQ(real->GetChildrenCount(), node->children.size());
        for (uint32_t i = 0; i < real->GetChildrenCount(); ++i)
            Match(node->children[i], real->GetChild(i));
    }
    void DropRoot(size_t index)
    {
        m_roots.erase(m_roots.begin() + static_cast<std::ptrdiff_t>(index));
        m_realRoots.erase(m_realRoots.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Arms the objects of a few nodes of `tree` to move other nodes of it
    // (ancestors, descendants, themselves) when told of their refresh.
    void ArmMoves(Model::Node* tree)
    {
        std::vector<Model::Node*> nodes{tree};
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes.insert(nodes.end(), nodes[i]->children.begin(), nodes[i]->children.end());
        for (int n = 0; n < 2; ++n) {
            Model::Node* mover = nodes[Pick(nodes.size())];
            Model::Node* target = nodes[Pick(nodes.size())];
            mover->moveTarget = target;
            mover->moveLocal = RandomMatrix();
            static_cast<RecordingObject*>(mover->real->GetObject())->Arm({target->real, mover->moveLocal});
        }
    }
    void Disarm()
    {
        for (Model::Node* node : Live()) {
            node->moveTarget = nullptr;
            static_cast<RecordingObject*>(node->real->GetObject())->Arm({});
        }
    }

    void Step(nevra::NodeVisitorRefresh& walk)
    {
        const std::vector<Model::Node*> live = Live();
        Model::Node* some = live[Pick(live.size())];
        switch (Pick(10)) {
        case 0:
            NewNode();
            break;
        case 1: { // a free node, or one with a father (a clone is added)
            Model::Node* child = Chance(70) ? m_roots[Pick(m_roots.size())] : live[Pick(live.size())];
            if (RootOf(some) == child)
                break; // never below itself
            const bool atFront = Chance(30);
            const bool free = child->father == nullptr;
            nevra::Node* realAdded = nullptr;
            some->real->AddChild(child->real, realAdded, atFront);
            Model::Node* added = m_model.Add(some, child, atFront);
            if (free) {
                const auto at = std::find(m_roots.begin(), m_roots.end(), child);
                DropRoot(static_cast<size_t>(at - m_roots.begin()));
            } else {
                Match(added, realAdded);
            }
            break;
        }
        case 2:
            if (some->father) {
                AddRoot(some);
                some->father->real->RemoveChild(some->real);
                Model::Remove(some->father, some);
            }
            break;
        case 3:
        case 4: {
            const oxa::Matrix44 local = RandomMatrix();
            some->real->SetLocalMatrix(local);
            Model::SetLocal(some, local);
            break;
        }
        case 5: {
            Model::Node* clone = m_model.Clone(some);
            Match(clone, some->real->Clone(Chance(50) ? orvo::CLONE_SHARED : orvo::CLONE_DEEP));
            AddRoot(clone);
            break;
        }
        case 6:
            if (m_roots.size() > 1)
                DropRoot(Pick(m_roots.size()));
            break;
        case 7:
            if (Chance(50)) {
                some->real->RefreshMatrix();
                m_model.RefreshMatrix(some);
            } else {
                some->real->RefreshBoundingVolumes();
                some->bv = false;
            }
            break;
        default: // a walk from any node, the root most often
            Model::Node* start = Chance(50) ? RootOf(some) : some;
            if (Chance(30))
                ArmMoves(RootOf(start));
            if (m_visitIfStale)
                walk.VisitIfStale(start->real);
            else
                start->real->Accept(&walk);
            m_model.Walk(start);
            Disarm();
            break;
        }
    }

    void ExpectSame(int step)
    {
        ASSERT_EQ(m_told, m_model.told) << "step " << step;
        m_told.clear();
        m_model.told.clear();
        for (const Model::Node* node : Live()) {
            const nevra::Node* real = node->real;
            ASSERT_EQ(real->MatrixNeedsRefresh(), node->matrix) << "step " << step;
            ASSERT_EQ(real->BVNeedsRefresh(), node->bv) << "step " << step;
            ASSERT_EQ(real->NeedsRefresh(), node->matrix || node->bv) << "step " << step;
            ASSERT_TRUE(SameBits(*real->GetGlobalMatrix44(), node->global)) << "step " << step;
            ASSERT_TRUE(SameBits(*real->GetLocalMatrix(), node->local)) << "step " << step;
            ASSERT_EQ(real->GetFather(), node->father ? node->father->real : nullptr) << "step " << step;
            ASSERT_EQ(real->GetChildrenCount(), node->children.size()) << "step " << step;
            for (uint32_t i = 0; i < real->GetChildrenCount(); ++i)
                ASSERT_EQ(real->GetChild(i), node->children[i]->real) << "step " << step;
        }
    }

    void RunRounds()
    {
        for (int round = 0; round < 40; ++round) {
            m_roots.clear();
            m_realRoots.clear();
            m_model = Model{};
            m_told.clear();
            for (int i = 0; i < 4; ++i)
                NewNode();
            // One walker for the whole round: what it keeps between walks
            // must not leak into the next.
            nevra::NodeVisitorRefresh walk;
            for (int step = 0; step < 400; ++step) {
                Step(walk);
                ExpectSame(round * 1000 + step);
                if (HasFatalFailure())
                    return;
            }
        }
    }
};

TEST_F(NodeRefreshSameness, RandomMovesAndWalksFromRandomSubtreesLeaveTheSameFlagsMatricesAndRefreshes)
{
    RunRounds();
}

// Passing over what is up to date leaves everything as a visit would, from
// a root or from a node below one, while objects move nodes in the walk.
TEST_F(NodeRefreshSameness, WalksStartedOnlyWhereStaleLeaveTheSameFlagsMatricesAndRefreshes)
{
    m_visitIfStale = true;
    RunRounds();
}

TEST_F(NodeRefreshSameness, ARootPutUnderAnotherTreeAndMovedDuringTheWalkStillRefreshesItsSubtree)
{
    // root - a - b, with b up to date and a to be refreshed.
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> graft(nevra::Node::Create());
    nevra::Node* a = nevra::Node::Create();
    nevra::Node* b = nevra::Node::Create();
    root->AddChild(a);
    a->AddChild(b);
    nevra::NodeVisitorRefresh walk;
    root->Accept(&walk);
    graft->Accept(&walk);
    a->SetLocalMatrix(Translation(1, 0, 0));
    b->RefreshMatrix();
    ASSERT_FALSE(b->MatrixNeedsRefresh());
    a->SetObject(new GraftingObject(root.Get(), graft.Get(), Translation(0, 0, 7)));

    // Moving the root, now under the graft, marked the whole subtree again
    // after a's refresh: the walk goes on to refresh b.
    root->Accept(&walk);
    EXPECT_EQ(root->GetFather(), graft.Get());
    EXPECT_TRUE(root->MatrixNeedsRefresh());
    EXPECT_TRUE(a->MatrixNeedsRefresh());
    EXPECT_FALSE(b->MatrixNeedsRefresh());
    a->SetObject(nullptr);
}

} // namespace
