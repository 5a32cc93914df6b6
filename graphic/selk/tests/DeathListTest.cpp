/*
 * Checks that the death list stays ascending and distinct however indices are added, and how it is
 * cut, emptied and serialised. AddIndex works from a cursor that Begin rewinds, so a solver can
 * merge its ascending indices into those of an earlier one. AddIndexUnordered needs no such pass.
 */
#include "RecordingSerializer.h"

#include <selk/DeathList.h>

#include <gtest/gtest.h>

#include <vector>

namespace selk_test {
namespace {

std::vector<uint32_t> Listed(const selk::IDeathList& list)
{
    return std::vector<uint32_t>(list.GetList().begin(), list.GetList().end());
}

using Indices = std::vector<uint32_t>;

TEST(DeathListTest, AddIndexAppendsAfterInitialise)
{
    selk::IDeathList list;
    ASSERT_TRUE(list.Initialize(100));
    EXPECT_EQ(list.InterfaceID(), 0x45700658u);
    list.AddIndex(3);
    list.AddIndex(7);
    EXPECT_EQ(Listed(list), (Indices{3, 7}));
}

TEST(DeathListTest, APassFromBeginMergesIntoTheList)
{
    selk::IDeathList list;
    list.Initialize(100);
    list.AddIndex(2);
    list.AddIndex(9);
    // Begin rewinds the cursor to the front: 5 then goes between 2 and 9, the second 9 is dropped
    // and 12 lands at the end.
    list.Begin();
    list.AddIndex(5);
    list.AddIndex(9); // already listed
    list.AddIndex(12);
    EXPECT_EQ(Listed(list), (Indices{2, 5, 9, 12}));
}

TEST(DeathListTest, UnorderedInsertionsKeepTheListAscending)
{
    selk::IDeathList list;
    list.Initialize(100);
    list.AddIndexUnordered(9);
    EXPECT_EQ(Listed(list), (Indices{9}));
    list.AddIndexUnordered(2);
    list.AddIndexUnordered(4);
    list.AddIndexUnordered(9);
    EXPECT_EQ(Listed(list), (Indices{2, 4, 9}));
}

// A solver that adds deaths after another solver without rewinding the list
// (or in no particular order) must leave it ascending and distinct, or the
// compaction copies the wrong elements.
TEST(DeathListTest, AddIndexKeepsTheListOrderedWhateverItsCaller)
{
    selk::IDeathList list;
    list.Initialize(100);
    // Without any Begin, 2 and 1 come in below everything listed so far, 6 falls in the middle,
    // and 8 and 4 are repeated.
    for (uint32_t index : {4u, 8u, 2u, 8u, 6u, 4u, 10u, 1u})
        list.AddIndex(index);
    EXPECT_EQ(Listed(list), (Indices{1, 2, 4, 6, 8, 10}));
    list.Begin();
    list.AddIndex(3);
    list.AddIndex(3);
    list.AddIndex(11);
    EXPECT_EQ(Listed(list), (Indices{1, 2, 3, 4, 6, 8, 10, 11}));
}

TEST(DeathListTest, IndicesPastACountCanBeDropped)
{
    selk::IDeathList list;
    list.Initialize(100);
    for (uint32_t index : {1u, 5u, 7u, 9u})
        list.AddIndex(index);
    list.Begin();
    list.AddIndex(6); // the cursor now stands on 7
    // The limit itself is dropped too, so 7 and 9 go, and with 7 the element under the cursor. The
    // additions that follow check that the list still takes indices on either side of 6.
    list.RemoveIndicesFrom(7);
    EXPECT_EQ(Listed(list), (Indices{1, 5, 6}));
    list.AddIndex(2);
    list.AddIndex(8);
    EXPECT_EQ(Listed(list), (Indices{1, 2, 5, 6, 8}));
    list.RemoveIndicesFrom(20);
    EXPECT_EQ(list.Count(), 5u);
}

TEST(DeathListTest, ClearInitialiseAndShutdownEmptyTheList)
{
    selk::IDeathList list;
    list.Initialize(10);
    list.AddIndex(1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    // Listed again so that the next call has something to empty.
    list.AddIndex(1);
    list.Initialize(10);
    EXPECT_EQ(list.Count(), 0u);
    list.AddIndex(1);
    list.Shutdown();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(DeathListTest, SerialisesNothing)
{
    selk::IDeathList list;
    list.Initialize(10);
    // With an index listed, the empty record below cannot be put down to an empty list.
    list.AddIndex(1);
    RecordingSerializer serializer;
    list.Serialize(serializer);
    EXPECT_TRUE(serializer.Calls().empty());
}

} // namespace
} // namespace selk_test
