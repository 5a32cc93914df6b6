/*
 * Checks a table made of two lists, sound ids and names, that share an index but grow and shrink
 * separately. The count is the length of the longer list, and reading past the end of either gives
 * INVALID or an empty name. In binary the ids come first and then the names, each list behind its
 * count; the parameterised tests compare these bytes and read them back in both byte orders,
 * directly or through the class descriptor. XML gets a round trip as well. Counts larger than the
 * data can hold must end in an exception.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/SoundTable.h>
#include <volmactor/SoundTableDescriptor.h>

#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/ResourceManager.h>
#include <base/XMLReader.h>
#include <base/XMLWriter.h>

#include "VolmTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VOLMActor::SoundTable;
using volmtest::Bytes;
using volmtest::Order;

// Runs up to the count of the whole table, so ids missing behind a longer list of names appear as
// INVALID.
std::vector<unsigned long> Ids(const SoundTable& table)
{
    std::vector<unsigned long> ids;
    for (unsigned long i = 0; i < table.GetCount(); ++i)
        ids.push_back(table.GetSoundID(i));
    return ids;
}

TEST(SoundTable, FreshTableIsEmptyAndRegistered)
{
    SoundTable table;
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.GetSoundID(0), SoundTable::INVALID);
    EXPECT_TRUE(table.GetName(0).empty());
    EXPECT_EQ(table.GetVersion(), 18u);
    // Looking up the index by address and the resource by index must lead back to the same table,
    // which shows that the constructor registered it.
    EXPECT_EQ(oxa::ResourceManager::GetResource(oxa::ResourceManager::GetResourceIndex(&table)), &table);
}

TEST(SoundTable, SettersGrowEachListOnItsOwn)
{
    SoundTable table;
    // Writing index 3 of an empty list creates entries 0 to 2 as well, filled with INVALID.
    table.SetSoundID(3, 42);
    EXPECT_EQ(Ids(table), (std::vector<unsigned long>{SoundTable::INVALID, SoundTable::INVALID, SoundTable::INVALID, 42}));
    table.SetName(5, "step");
    // There are now six names but four ids, and the longer list decides the count.
    EXPECT_EQ(table.GetCount(), 6u);
    EXPECT_TRUE(table.GetName(4).empty());
    EXPECT_EQ(table.GetName(5), "step");
    EXPECT_EQ(table.GetSoundID(5), SoundTable::INVALID);
    table.SetSoundID(1, 7);
    EXPECT_EQ(table.GetSoundID(1), 7u);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST(SoundTable, RemoveDropsTrailingEmptyEntries)
{
    SoundTable single;
    single.SetName(1, "b");
    // Emptying entry 1 leaves two empty names, as entry 0 was never set, and both are dropped.
    single.Remove(1);
    EXPECT_EQ(single.GetCount(), 0u);

    SoundTable table;
    table.SetName(0, "a");
    table.SetName(2, "c");
    table.SetSoundID(0, 10);
    table.SetSoundID(2, 30);
    table.SetSoundID(4, 50);
    // The names shrink to "a", while the ids keep all five places because 50 still stands at the
    // end. Entries are blanked, not moved, so the other indices stay valid.
    table.Remove(2);
    EXPECT_EQ(table.GetName(0), "a");
    EXPECT_TRUE(table.GetName(1).empty());
    EXPECT_EQ(Ids(table), (std::vector<unsigned long>{10, SoundTable::INVALID, SoundTable::INVALID,
                                                      SoundTable::INVALID, 50}));
    // With 50 gone, the three INVALID entries before it become trailing ones and go too, leaving
    // 10.
    table.Remove(4);
    EXPECT_EQ(Ids(table), (std::vector<unsigned long>{10}));
    table.Remove(9); // out of range of both lists
    EXPECT_EQ(table.GetCount(), 1u);
}

class SoundTableStream : public ::testing::TestWithParam<Order> {};

TEST_P(SoundTableStream, WritesAndReadsItsRecords)
{
    SoundTable table;
    table.SetSoundID(0, 5);
    table.SetSoundID(1, 6);
    table.SetSoundID(2, 7);
    table.SetName(0, "door");
    const std::string bytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { table.Serialize(s); });
    // Three ids, then one name as its length 4 and its characters without a terminator. The name
    // count is 1, not 3, because each list is written at its own length.
    const std::string expected =
        Bytes(GetParam()).U32(3).U32(5).U32(6).U32(7).U32(1).U32(4).Raw("door").str();
    EXPECT_EQ(bytes, expected);

    SoundTable read;
    read.SetSoundID(0, 99);
    volmtest::ReadBinary(GetParam(), bytes, 9, [&](oxa::Serializer& s) { read.Serialize(s); });
    // Reading appends after what the table held.
    EXPECT_EQ(Ids(read), (std::vector<unsigned long>{99, 5, 6, 7}));
    EXPECT_EQ(read.GetName(0), "door");
    // The version comes from the stream, 9 here, and replaces the 18 of a new table.
    EXPECT_EQ(read.GetVersion(), 9u);
}

TEST_P(SoundTableStream, DescriptorCreatesOrClearsTheTable)
{
    SoundTable table;
    table.SetSoundID(1, 8);
    table.SetName(1, "bell");
    const std::string bytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { table.Serialize(s); });
    // The descriptor is looked up by class name after Init. Several tests call Init in one
    // process, so it has to bear repeated calls.
    VOLMActor::ActorGlobals::Init();
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find("VOLMActor::SoundTable");
    ASSERT_NE(descriptor, nullptr);

    // A null pointer asks the descriptor to create the table and hand it back through the same
    // argument; a pointer that is already set is read into and kept.
    void* created = nullptr;
    volmtest::ReadBinary(GetParam(), bytes, 18, [&](oxa::Serializer& s) { descriptor->SerializeInstance(s, created); });
    ASSERT_NE(created, nullptr);
    oxa::RefPtr<SoundTable> owned(static_cast<SoundTable*>(created));
    EXPECT_EQ(Ids(*owned), Ids(table));
    EXPECT_EQ(owned->GetName(1), "bell");

    void* existing = owned.Get();
    volmtest::ReadBinary(GetParam(), bytes, 18, [&](oxa::Serializer& s) { descriptor->SerializeInstance(s, existing); });
    EXPECT_EQ(existing, owned.Get());
    // Appending, as a direct Serialize does, would give 4.
    EXPECT_EQ(owned->GetCount(), 2u) << "cleared before the read";
}

TEST_P(SoundTableStream, CorruptCountsFailAtOnce)
{
    // The count announces almost 2^32 ids, but just four bytes follow it.
    const std::string huge = Bytes(GetParam()).U32(0xFFFFFFF0u).U32(1).str();
    VOLMActor::ActorGlobals::Init();
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find("VOLMActor::SoundTable");
    ASSERT_NE(descriptor, nullptr);
    void* created = nullptr;
    EXPECT_THROW(volmtest::ReadBinary(GetParam(), huge, 18,
                                      [&](oxa::Serializer& s) { descriptor->SerializeInstance(s, created); }),
                 oxa::Exception);
    // After a failed read the caller's pointer is still null, so there is nothing for it to
    // release.
    EXPECT_EQ(created, nullptr);
    // Here the id list is validly empty and the first name is complete; it is the name count that
    // exceeds the data.
    const std::string names = Bytes(GetParam()).U32(0).U32(0x7FFFFFFFu).U32(2).Raw("ab").str();
    SoundTable table;
    EXPECT_THROW(volmtest::ReadBinary(GetParam(), names, 18, [&](oxa::Serializer& s) { table.Serialize(s); }),
                 oxa::Exception);
}

INSTANTIATE_TEST_SUITE_P(Orders, SoundTableStream, ::testing::Values(Order::Native, Order::Swapped),
                         volmtest::OrderName);

std::string WriteXml(SoundTable& table)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::XMLWriter writer(&stream);
        table.Serialize(writer);
    });
}

TEST(SoundTableXml, RoundTripAndCorruptCount)
{
    SoundTable table;
    // Lists of different length, three ids with two gaps and two names, check that XML keeps both
    // lengths and the INVALID entries.
    table.SetSoundID(2, 12);
    table.SetName(0, "a");
    table.SetName(1, "b");
    const std::string xml = WriteXml(table);
    {
        oxa::InputMemoryStream stream(xml.data(), static_cast<uint32_t>(xml.size()));
        oxa::XMLReader reader(&stream);
        SoundTable read;
        read.Serialize(reader);
        EXPECT_EQ(Ids(read), Ids(table));
        EXPECT_EQ(read.GetName(1), "b");
    }
    // A count far beyond the document would otherwise fill missing values
    // in for billions of entries.
    const std::string corrupt = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::XMLWriter writer(&stream);
        // The value fits an unsigned 32-bit integer but not a signed one, and no entries are
        // written after it.
        uint32_t count = 3000000000u;
        writer.Identify("NbSounds");
        writer.Serialize(count);
    });
    oxa::InputMemoryStream stream(corrupt.data(), static_cast<uint32_t>(corrupt.size()));
    oxa::XMLReader reader(&stream);
    SoundTable read;
    EXPECT_THROW(read.Serialize(reader), oxa::Exception);
}

} // namespace
