/*
 * Exercises what the resource descriptors have in common, mostly through plain vertex and index
 * arrays. It covers the start count of the loader module, the instance name that precedes a body
 * from version 5 on, the two ways a resource travels (as a named file or inline) and the writing
 * of references. The fixture has already started the loader once when a test begins and puts the
 * count back afterwards, so a test may leave that count at another value.
 */
#include "LoaderFixture.h"

#include <orvo_loader/StreamFields.h>

#include <orvo/Array.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

class FrameTest : public LoaderFixture {};

TEST_F(FrameTest, InitCountsAndRegistersOnceShutdownOnlyCounts)
{
    // The count is taken relative to the fixture, which has called Init before this line.
    const int32_t base = orvo_loader::GetInitCount();
    const uint32_t category = orvo_loader::GetErrorCategory();
    ASSERT_NE(category, 0u);
    EXPECT_TRUE(oxa::ErrorManager::GetSingletonInstance()->GetSystemFlag(category, 64));

    orvo_loader::Init();
    orvo_loader::Shutdown();
    EXPECT_EQ(orvo_loader::GetInitCount(), base);
    EXPECT_NE(oxa::ClassDescriptor::Find("orvo::ArrayVertexPos"), nullptr);

    // Down to zero and below: nothing is unregistered, nothing re-registered.
    orvo_loader::SetInitCount(1);
    // Three calls take the count from 1 through 0 and -1 to -2; it is not clamped at zero.
    orvo_loader::Shutdown();
    orvo_loader::Shutdown();
    orvo_loader::Shutdown();
    EXPECT_EQ(orvo_loader::GetInitCount(), -2);
    EXPECT_NE(oxa::ClassDescriptor::Find("orvo::ArrayVertexIndex"), nullptr);
    // Starting again from zero must cope with descriptors that are still registered, and must keep
    // the error category it had.
    orvo_loader::SetInitCount(0);
    EXPECT_NO_THROW(orvo_loader::Init());
    EXPECT_EQ(orvo_loader::GetInitCount(), 1);
    EXPECT_EQ(orvo_loader::GetErrorCategory(), category);
}

TEST_F(FrameTest, InstanceNameFromVersionFiveWithItsLengthAndNoTerminator)
{
    oxa::RefPtr<orvo::ArrayVertexIndex> array(orvo::ArrayVertexIndex::Create(0, nullptr));
    // Unnamed at version 5: a length of 0 and nothing more.
    EXPECT_EQ(WriteBody(*array, 5), ByteBuilder().U32(0).U32(0).Get());
    // Named: the length and the characters; at version 4 neither.
    array->SetInstanceName("ab");
    // Ten bytes: the length 2, two characters, then the element count 0. Version 4 leaves just the
    // four bytes of the count.
    EXPECT_EQ(WriteBody(*array, 5), ByteBuilder().Name("ab").U32(0).Get());
    EXPECT_EQ(WriteBody(*array, 4), ByteBuilder().U32(0).Get());

    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::ArrayVertexIndex> named =
            ReadBody<orvo::ArrayVertexIndex>("orvo::ArrayVertexIndex", WriteBody(*array, 5, swapped), 5, swapped);
        EXPECT_EQ(Text(named->GetInstanceName()), "ab");
        // The array has a name, but the version 4 body does not carry it, so the copy is unnamed.
        oxa::RefPtr<orvo::ArrayVertexIndex> old =
            ReadBody<orvo::ArrayVertexIndex>("orvo::ArrayVertexIndex", WriteBody(*array, 4, swapped), 4, swapped);
        EXPECT_EQ(old->GetInstanceName(), nullptr);
    }
    // The first zero is the name length and the second the element count; a length of 0 yields a
    // null name.
    oxa::RefPtr<orvo::ArrayVertexIndex> empty =
        ReadBody<orvo::ArrayVertexIndex>("orvo::ArrayVertexIndex", ByteBuilder().U32(0).U32(0).Get(), 5);
    EXPECT_EQ(empty->GetInstanceName(), nullptr);
}

TEST_F(FrameTest, CorruptNameLengthIsRefusedBeforeAllocating)
{
    // The length claims nearly 4 GiB while three characters follow. The exception must name the
    // field, which tells it apart from a failure further on.
    const Bytes body = ByteBuilder().U32(0xFFFFFFF0u).Text("abc").Get();
    try {
        ReadBody<orvo::ArrayVertexIndex>("orvo::ArrayVertexIndex", body, 5);
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string(error.GetReason()).find("InstanceName"), std::string::npos) << error.GetReason();
    }
}

TEST_F(FrameTest, ResourcesTravelAsNamedFilesAndInlineInBothByteOrders)
{
    const oxa::Vector3 points[2] = {{1, 2, 3}, {4, 5, 6}};
    oxa::RefPtr<orvo::ArrayVertexPos> array(orvo::ArrayVertexPos::Create(2, points));
    // The instance name differs from the file name used below, so a mix-up of the two would show.
    array->SetInstanceName("points");

    SaveFile(*array, "positions", 12);
    oxa::RefPtr<orvo::ArrayVertexPos> loaded = LoadFile<orvo::ArrayVertexPos>("positions", 12);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Text(loaded->GetInstanceName()), "points");
    ASSERT_EQ(loaded->GetNumberOfElements(), 2u);
    EXPECT_EQ(loaded->GetArray()[1], points[1]);
    // The listing beside the file names every field.
    const std::string listing = oxa::test::ReadNativeFile(m_folder.Native("positions.bin.dat"));
    EXPECT_NE(listing.find("InstanceName Length"), std::string::npos);
    EXPECT_NE(listing.find("Element"), std::string::npos);

    // RoundTrip also sends the array through the XML form and compares the two results, so this
    // loop covers three encodings.
    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::ArrayVertexPos> copy = RoundTrip<orvo::ArrayVertexPos>(*array, 12, swapped);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->GetNumberOfElements(), 2u);
        EXPECT_EQ(copy->GetArray()[0], points[0]);
    }
}

// A resource of a class that has no descriptor.
class Unregistered : public orvo::Resource {
public:
    // The writer looks the descriptor up by this name, and nothing is registered under it.
    const char* GetClassName() const override { return "orvo_loader_test::Unregistered"; }
};

TEST_F(FrameTest, WritingAReferenceWithoutDescriptorNamesTheClass)
{
    oxa::RefPtr<Unregistered> resource(new Unregistered);
    oxa::FileArchive archive(12, nullptr, nullptr);
    oxa::OutputMemoryStream stream;
    oxa::BinaryWriter writer(&stream, nullptr);
    // The writer needs the version and the archive before it serializes, just as in the fixture's
    // own helpers.
    writer.SetContext(12, &archive);
    try {
        orvo_loader::WriteReference(writer, resource.Get());
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string(error.GetReason()).find("orvo_loader_test::Unregistered"), std::string::npos);
    }
    // The descriptor has to be found before the flag goes out. A flag already written would
    // announce a resource that never follows, and the reader would take the next bytes for it.
    EXPECT_EQ(oxa::test::MemoryStreamBytes(stream).size(), 0u) << "nothing of the refused reference is written";
    // An unset reference costs its flag alone.
    orvo_loader::WriteReference(writer, nullptr);
    // The stream is the same one, so a size of 1 also confirms that the failed attempt left
    // nothing behind.
    EXPECT_EQ(oxa::test::MemoryStreamBytes(stream).size(), 1u);
}

} // namespace
} // namespace orvo_loader_test
