// Runs in a program of its own: no other test may ask for a name first.

#include <volm/IdManager.h>
#include <volm/Track.h>
#include <volm/TrackLinear.h>

#include <gtest/gtest.h>

namespace {

TEST(IdNumbering, StartsAtZeroInOrderOfFirstUse)
{
    EXPECT_EQ(VOLM::IdManager::GetSingletonInstanceFast(), nullptr) << "the table is made on first use";
    EXPECT_EQ(VOLM::IdManager::GetIdFromString("root"), 0u);
    EXPECT_NE(VOLM::IdManager::GetSingletonInstanceFast(), nullptr);
    EXPECT_EQ(VOLM::IdManager::GetIdFromString("spine"), 1u);
    EXPECT_EQ(VOLM::IdManager::GetIdFromString("root"), 0u);
    EXPECT_EQ(VOLM::IdManager::GetIdFromString(""), 2u) << "the empty name is a name like any other";

    // Identifier 3 is not handed out yet: the output stays as it was.
    oxa::BasicString name("unchanged");
    VOLM::IdManager::GetStringFromId(3, name);
    EXPECT_EQ(name, "unchanged");
    VOLM::IdManager::GetStringFromId(1, name);
    EXPECT_EQ(name, "spine");

    VOLM::TrackLinear_Real track;
    track.SetName("tail");
    EXPECT_EQ(track.GetId(), 3u);
}

} // namespace
