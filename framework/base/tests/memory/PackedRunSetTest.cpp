#include "common/src/base/memory/PackedRunSet.h"

#include <base/IntrusiveTree.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

// A run in both the set and the balanced tree whose order the set keeps.
struct FiledRun {
    oxa::PackedRunLink link;
    oxa::NativeTreeNode node;
};

using Tree = oxa::IntrusiveTree<oxa::NativeTreeLinks>;

FiledRun* FromLink(const oxa::PackedRunLink* link)
{
    return link ? reinterpret_cast<FiledRun*>(const_cast<oxa::PackedRunLink*>(link)) : nullptr;
}

FiledRun* FromNode(const oxa::NativeTreeNode* node)
{
    return node ? reinterpret_cast<FiledRun*>(reinterpret_cast<char*>(const_cast<oxa::NativeTreeNode*>(node)) -
                                         offsetof(FiledRun, node))
                : nullptr;
}

// Keys are chunk sizes (multiples of 16), drawn from a few crowded values so
// that equal keys are common, from the whole range of the buckets, and from
// beyond it.
uint32_t DrawKey(std::mt19937& random)
{
    switch (random() % 3) {
    case 0:
        return 16 * (17 + random() % 6);
    case 1:
        return 16 * (random() % 6400);
    default:
        return 16 * (6395 + random() % 20);
    }
}

TEST(PackedRunSet, KeepsTheOrderOfABalancedTreeThatFilesEqualKeysFirst)
{
    oxa::PackedRunSet set;
    Tree tree;
    std::vector<FiledRun> runs(400);
    std::vector<char> inside(runs.size(), 0);
    std::mt19937 random(5);
    for (int step = 0; step < 40000; ++step) {
        FiledRun& run = runs[random() % runs.size()];
        char& filed = inside[&run - runs.data()];
        if (!filed) {
            const uint32_t key = DrawKey(random);
            set.Insert(&run.link, key);
            tree.Insert(&run.node, key);
            filed = 1;
        } else if (random() % 3 == 0) {
            set.Remove(&run.link);
            tree.Remove(&run.node);
            filed = 0;
        } else {
            // A new key in place where the neighbours allow it (as the
            // allocator does), else the run is filed again.
            const uint32_t key = DrawKey(random);
            oxa::NativeTreeNode* previous = Tree::Previous(&run.node);
            oxa::NativeTreeNode* next = Tree::Next(&run.node);
            if ((!previous || previous->key <= key) && (!next || next->key >= key)) {
                set.SetKeyInPlace(&run.link, key);
                run.node.key = key;
            } else {
                set.Remove(&run.link);
                set.Insert(&run.link, key);
                tree.Remove(&run.node);
                tree.Insert(&run.node, key);
            }
        }
        if (step % 400 != 0 && step != 39999)
            continue;
        ASSERT_EQ(set.GetCount(), tree.GetCount());
        ASSERT_EQ(set.IsEmpty(), tree.IsEmpty());
        // The same runs in the same order, both ways, with the same keys.
        const oxa::PackedRunLink* link = set.GetFirst();
        for (oxa::NativeTreeNode* node = tree.GetFirst(); node; node = Tree::Next(node)) {
            ASSERT_EQ(FromLink(link), FromNode(node));
            ASSERT_EQ(link->key, node->key);
            ASSERT_EQ(FromLink(set.Previous(link)), FromNode(Tree::Previous(node)));
            link = set.Next(link);
        }
        ASSERT_EQ(link, nullptr);
        for (int probe = 0; probe < 20; ++probe) {
            const uint32_t value = random() % (16 * 6420);
            ASSERT_EQ(FromLink(set.LowerBound(value)), FromNode(tree.LowerBound(value))) << value;
        }
    }
}

TEST(PackedRunSet, ComparesANeighboursKeyAsReadingTheNeighbourWould)
{
    oxa::PackedRunSet set;
    Tree tree;
    std::vector<FiledRun> runs(300);
    std::mt19937 random(11);
    for (uint32_t round = 0; round < 20; ++round) {
        for (FiledRun& run : runs) {
            if (round) {
                set.Remove(&run.link);
                tree.Remove(&run.node);
            }
            // More and more runs without free space (key 0) as the rounds go.
            if (random() % 20 < 20 - round) {
                const uint32_t key = DrawKey(random);
                set.Insert(&run.link, key);
                tree.Insert(&run.node, key);
            } else {
                set.Insert(&run.link, 0);
                tree.Insert(&run.node, 0);
            }
        }
        for (oxa::NativeTreeNode* node = tree.GetFirst(); node; node = Tree::Next(node)) {
            const oxa::NativeTreeNode* previous = Tree::Previous(node);
            const oxa::NativeTreeNode* next = Tree::Next(node);
            // Keys next to the neighbours' and the node's own, off the granule
            // too, and keys anywhere.
            std::vector<uint32_t> keys = {node->key, node->key + 1, node->key ? node->key - 1 : 0,
                                          uint32_t(random() % (16 * 6420))};
            for (const oxa::NativeTreeNode* near : {previous, next}) {
                if (near)
                    keys.insert(keys.end(), {near->key, near->key + 1, near->key + 16, near->key ? near->key - 1 : 0});
            }
            const oxa::PackedRunLink* link = &FromNode(node)->link;
            for (uint32_t key : keys) {
                ASSERT_EQ(set.PrecededAbove(link, key), previous && previous->key > key) << node->key << " " << key;
                ASSERT_EQ(set.FollowedBelow(link, key), next && next->key < key) << node->key << " " << key;
            }
        }
    }
}

} // namespace
