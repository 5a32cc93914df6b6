/*
 * Checks two structures against simple models: the index of free memory chunks and the balanced
 * tree with links inside its items. The chunk tests hand raw page memory to a chunk tree, take
 * pieces back by size and read the remaining free list, first with hand-picked sizes and then with
 * random steps. The tree tests move items in and out through a shared helper that picks random
 * indices, then compare links, balances and order with a second tree or a standard multiset. The
 * generators have fixed seeds, so a failing step comes back on the next run.
 */
#include "MemoryTestSupport.h"

#include <base/IntrusiveTree.h>
#include <base/MemChunkTree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

using oxa::MemChunkTree;

// Chunk trees live inside the page range: the tests take a few pages from a
// page manager of their own.
class MemChunkTreeTest : public ::testing::Test {
protected:
    // The fatal assertion keeps a test body from running without memory, since the bodies write
    // chunks straight into these pages.
    void SetUp() override
    {
        m_PageManager = oxa::test::MakePageManager();
        m_Memory = static_cast<char*>(m_PageManager->AllocatePages(nullptr, 4));
        ASSERT_NE(m_Memory, nullptr);
    }
    // The trees are locals of the test bodies, so they are gone before the pages that held their
    // nodes are given back.
    void TearDown() override { m_PageManager->FreePages(nullptr, m_Memory, 4); }

    // Copies the free list in the iterator's order. The random test compares each chunk with the
    // one before it, so it counts on that order going up by address.
    std::vector<std::pair<char*, uint32_t>> Chunks(const MemChunkTree& tree) const
    {
        std::vector<std::pair<char*, uint32_t>> chunks;
        for (auto it = tree.Begin(); it != tree.End(); ++it)
            chunks.emplace_back(static_cast<char*>(it.GetAddress()), it.GetSize());
        return chunks;
    }

    std::unique_ptr<oxa::PageManagerPageTable> m_PageManager;
    char* m_Memory = nullptr;
};

TEST_F(MemChunkTreeTest, BestFitSplitsOrHandsOutTheWholeChunk)
{
    MemChunkTree tree(1);
    tree.InsertChunk(m_Memory, 1000, 254);
    // Taking 960 of 1000 leaves 40 bytes, just enough for a chunk of its own, so the tree splits
    // and the size stays as asked.
    uint32_t size = 960;
    EXPECT_EQ(tree.GetChunk(size, 254), m_Memory);
    EXPECT_EQ(size, 960u);
    EXPECT_EQ(Chunks(tree), (std::vector<std::pair<char*, uint32_t>>{{m_Memory + 960, 40}}));

    MemChunkTree whole(1);
    whole.InsertChunk(m_Memory, 1000, 254);
    size = 961; // a rest of 39 bytes cannot hold the nodes
    EXPECT_EQ(whole.GetChunk(size, 254), m_Memory);
    // The size argument works both ways: it goes in as the request and comes out as what was
    // really handed over. The caller must keep the 1000, or the 39 extra bytes would be lost when
    // the chunk is inserted again.
    EXPECT_EQ(size, 1000u);
    EXPECT_EQ(whole.GetCount(), 0u);
}

TEST_F(MemChunkTreeTest, FreedNeighboursMergeInBothTrees)
{
    MemChunkTree tree(1);
    // The first two chunks cover 0 to 100 and 200 to 300 and do not touch. The third fills the gap
    // and has to join both sides, giving one chunk of 300. The biggest and smallest sizes then
    // agree only if the old entries have also left the size index.
    tree.InsertChunk(m_Memory, 100, 254);
    tree.InsertChunk(m_Memory + 200, 100, 254);
    tree.InsertChunk(m_Memory + 100, 100, 254);
    EXPECT_EQ(Chunks(tree), (std::vector<std::pair<char*, uint32_t>>{{m_Memory, 300}}));
    EXPECT_EQ(tree.GetBiggestChunkSize(), 300u);
    EXPECT_EQ(tree.GetSmallestChunkSize(), 300u);

    // Upper neighbour only, then lower neighbour only.
    MemChunkTree other(1);
    // Starting from 1000 to 1100, the chunk at 900 touches only its upper neighbour, and the one
    // at 1100 then touches only the lower: 100 + 100 + 60 gives 260 from 900 on.
    other.InsertChunk(m_Memory + 1000, 100, 254);
    other.InsertChunk(m_Memory + 900, 100, 254);
    other.InsertChunk(m_Memory + 1100, 60, 254);
    EXPECT_EQ(Chunks(other), (std::vector<std::pair<char*, uint32_t>>{{m_Memory + 900, 260}}));
}

TEST_F(MemChunkTreeTest, EqualSizesServeTheLastInsertedAndSizesAreReported)
{
    MemChunkTree tree(1);
    tree.InsertChunk(m_Memory, 64, 254);
    tree.InsertChunk(m_Memory + 200, 128, 254);
    tree.InsertChunk(m_Memory + 400, 128, 254);
    // Equal sizes count one by one: with 64, 128 and 128 the second biggest is 128, not 64.
    EXPECT_EQ(tree.GetSecondBiggestChunkSize(), 128u);
    uint32_t size = 100;
    // Best fit for 100 is a 128 chunk, and of the two the later one is served. The rest of 28
    // bytes is too small to stay as a chunk, so the whole 128 goes and 64 becomes the second
    // biggest.
    EXPECT_EQ(tree.GetChunk(size, 254), m_Memory + 400);
    EXPECT_EQ(tree.GetSecondBiggestChunkSize(), 64u);

    // Nothing fits: null and nothing changes.
    size = 1000;
    EXPECT_EQ(tree.GetChunk(size, 254), nullptr);
    EXPECT_EQ(tree.GetCount(), 2u);
    MemChunkTree empty(1);
    size = 1;
    EXPECT_EQ(empty.GetChunk(size, 254), nullptr);
    EXPECT_EQ(empty.GetBiggestChunkSize(), 0u);
    EXPECT_EQ(empty.GetSecondBiggestChunkSize(), 0u);
}

TEST_F(MemChunkTreeTest, RandomTakesAndFreesKeepTheIndexExact)
{
    // Against a model: the free bytes as a map of address to size.
    MemChunkTree tree(1);
    const uint32_t total = 4 * 4096;
    tree.InsertChunk(m_Memory, total, 254);
    std::mt19937 random(7);
    std::vector<std::pair<char*, uint32_t>> taken;
    for (int step = 0; step < 4000; ++step) {
        // The limit of 48 is the smallest request made below. Larger requests, up to 352, can
        // still find no chunk; such a step changes nothing.
        if (taken.empty() || (random() % 3 != 0 && tree.GetBiggestChunkSize() >= 48)) {
            uint32_t size = 48 + 16 * (random() % 20);
            // The size recorded is the one GetChunk wrote back. A request of 48 served from a
            // chunk of 80 would leave 32, too little for a chunk, so 80 is stored and 80 is later
            // freed.
            if (void* chunk = tree.GetChunk(size, 254))
                taken.emplace_back(static_cast<char*>(chunk), size);
        } else {
            const size_t index = random() % taken.size();
            tree.InsertChunk(taken[index].first, taken[index].second, 254);
            taken.erase(taken.begin() + index);
        }
        // The check compares each free chunk with each taken block, so it runs only once in 200
        // steps.
        if (step % 200 == 0) {
            std::map<char*, uint32_t> used(taken.begin(), taken.end());
            uint64_t free = 0;
            char* previousEnd = nullptr;
            for (auto [address, size] : Chunks(tree)) {
                ASSERT_NE(address, previousEnd) << "adjacent free chunks were not merged";
                for (auto& [block, length] : used)
                    ASSERT_TRUE(block + length <= address || address + size <= block) << "free chunk overlaps a block";
                free += size;
                previousEnd = address + size;
            }
            // Together with the overlap check, the sum shows that no byte was lost or counted
            // twice: free and taken sizes must add up to the 16384 bytes inserted at the start.
            uint64_t inUse = 0;
            for (auto& entry : taken)
                inUse += entry.second;
            ASSERT_EQ(free + inUse, total);
        }
    }
}

// The node has to stay the first member: the index lambda below turns a node pointer straight into
// an Item pointer.
struct Item {
    oxa::NativeTreeNode node;
};

// The indices of items moving at random between a tree and the outside.
class Membership {
public:
    explicit Membership(std::size_t count) : m_Outside(count)
    {
        std::iota(m_Outside.begin(), m_Outside.end(), std::size_t{0});
    }

    const std::vector<std::size_t>& Inside() const { return m_Inside; }
    bool AnyOutside() const { return !m_Outside.empty(); }
    // A random item from outside, now counted inside, or the other way.
    std::size_t Enter(std::mt19937& random) { return Move(m_Outside, m_Inside, random); }
    std::size_t Leave(std::mt19937& random) { return Move(m_Inside, m_Outside, random); }

private:
    // The source list must not be empty, because the pick is taken modulo its size. Callers keep
    // to this by entering when nothing is inside and leaving when nothing is outside.
    static std::size_t Move(std::vector<std::size_t>& from, std::vector<std::size_t>& to, std::mt19937& random)
    {
        const std::size_t pick = random() % from.size();
        const std::size_t index = from[pick];
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(pick));
        to.push_back(index);
        return index;
    }

    std::vector<std::size_t> m_Inside;
    std::vector<std::size_t> m_Outside;
};

// Filing a node between the neighbours that a lower bound found must give
// the very tree that the full descent of Insert gives: same links, same
// balances, same first and last nodes, equal keys included.
TEST(IntrusiveTree, InsertBetweenNeighboursBuildsTheTreeThatInsertBuilds)
{
    using Tree = oxa::IntrusiveTree<oxa::NativeTreeLinks>;
    Tree byDescent;
    Tree byNeighbours;
    // Up to 600 items share 200 possible keys, so equal keys are certain once the trees fill up.
    std::vector<Item> descended(600);
    std::vector<Item> placed(descended.size());
    Membership members(descended.size());
    // The place of a node of one tree in the other's item table.
    auto index = [](const std::vector<Item>& items, const oxa::NativeTreeNode* node) -> ptrdiff_t {
        // The trees hold different nodes, so links are compared as positions in each item table. A
        // null link becomes -1 and matches only another null link.
        return node ? reinterpret_cast<const Item*>(node) - items.data() : -1;
    };
    std::mt19937 random(23);
    for (int step = 0; step < 6000; ++step) {
        if (members.AnyOutside() && (members.Inside().empty() || random() % 3)) {
            const size_t at = members.Enter(random);
            const uint32_t key = random() % 200;
            byDescent.Insert(&descended[at].node, key);
            oxa::NativeTreeNode* lower;
            // One call gives both neighbours: the result is the node above the gap, and the second
            // argument receives the one below. With keys 5, 7, 7 and a new 7, the gap lies between
            // 5 and the first 7.
            oxa::NativeTreeNode* upper = byNeighbours.LowerBound(key, lower);
            byNeighbours.InsertBetween(&placed[at].node, key, lower, upper);
        } else {
            const size_t at = members.Leave(random);
            byDescent.Remove(&descended[at].node);
            byNeighbours.Remove(&placed[at].node);
        }
        // The whole shape is compared after each step, so a failure points at the very insert or
        // removal that made the trees differ.
        ASSERT_EQ(index(descended, byDescent.GetRoot()), index(placed, byNeighbours.GetRoot()));
        ASSERT_EQ(index(descended, byDescent.GetFirst()), index(placed, byNeighbours.GetFirst()));
        ASSERT_EQ(index(descended, byDescent.GetLast()), index(placed, byNeighbours.GetLast()));
        for (const size_t at : members.Inside()) {
            const oxa::NativeTreeNode& a = descended[at].node;
            const oxa::NativeTreeNode& b = placed[at].node;
            ASSERT_EQ(index(descended, a.parent), index(placed, b.parent)) << "step " << step;
            ASSERT_EQ(index(descended, a.left), index(placed, b.left)) << "step " << step;
            ASSERT_EQ(index(descended, a.right), index(placed, b.right)) << "step " << step;
            ASSERT_EQ(a.balance, b.balance) << "step " << step;
        }
    }
}

TEST(IntrusiveTree, StaysOrderedAndBalancedUnderRandomInsertsAndRemovals)
{
    oxa::IntrusiveTree<oxa::NativeTreeLinks> tree;
    std::vector<Item> items(2000);
    std::multiset<uint32_t> model;
    Membership members(items.size());
    std::mt19937 random(11);
    // A generic lambda cannot name itself, so it gets itself as the first argument. It returns the
    // height of a subtree and on the way checks each stored balance against right minus left, and
    // each child's link to its parent. It uses EXPECT because ASSERT needs a function that returns
    // void.
    auto height = [](auto&& self, oxa::NativeTreeNode* node) -> int {
        if (!node)
            return 0;
        const int left = self(self, node->left);
        const int right = self(self, node->right);
        EXPECT_EQ(node->balance, right - left);
        EXPECT_TRUE(!node->left || node->left->parent == node);
        EXPECT_TRUE(!node->right || node->right->parent == node);
        return 1 + std::max(left, right);
    };
    for (int step = 0; step < 20000; ++step) {
        if (members.AnyOutside() && (members.Inside().empty() || random() % 2)) {
            const size_t index = members.Enter(random);
            const uint32_t key = random() % 300;
            tree.Insert(&items[index].node, key);
            model.insert(key);
        } else {
            const size_t index = members.Leave(random);
            // Erasing by iterator drops one entry. Erasing by key would drop all equal ones, and
            // the model would fall behind the tree.
            model.erase(model.find(items[index].node.key));
            tree.Remove(&items[index].node);
        }
        if (step % 500 == 0) {
            std::vector<uint32_t> keys;
            for (auto* node = tree.GetFirst(); node; node = oxa::IntrusiveTree<oxa::NativeTreeLinks>::Next(node))
                keys.push_back(node->key);
            ASSERT_EQ(keys, std::vector<uint32_t>(model.begin(), model.end()));
            ASSERT_EQ(tree.GetCount(), model.size());
            height(height, tree.GetRoot());
            // An empty model has no last element to read, so the bounds are compared only when
            // there are keys.
            if (!model.empty()) {
                ASSERT_EQ(tree.GetLast()->key, *model.rbegin());
                const uint32_t probe = random() % 300;
                auto lower = model.lower_bound(probe);
                auto* found = tree.LowerBound(probe);
                // The tree says null where the model says end. For keys 3, 7, 7, 9 and probe 7,
                // the lower bound has key 7 and the upper bound key 9; for probe 9 the upper bound
                // is null.
                ASSERT_EQ(found == nullptr, lower == model.end());
                if (found) {
                    ASSERT_EQ(found->key, *lower);
                }
                auto upper = model.upper_bound(probe);
                auto* above = tree.UpperBound(probe);
                ASSERT_EQ(above == nullptr, upper == model.end());
                if (above) {
                    ASSERT_EQ(above->key, *upper);
                }
            }
        }
    }
}

} // namespace
