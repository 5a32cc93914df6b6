/*
 * Checks what the Serializer base class does by itself: its initial state, its default array walk
 * and the calls SerializeString makes. Recorder stands at the receiving end, and its list of calls
 * is compared with the expected sequence.
 */
#include <base/Exception.h>
#include <base/Serializer.h>

#include "SerializerTestSupport.h"

#include <gtest/gtest.h>

using serialtest::Recorder;

TEST(Serializer, NewSerializerHasNoVersionArchiveOrScriptOutput)
{
    Recorder recorder;
    EXPECT_EQ(recorder.GetVersion(), 0u);
    EXPECT_EQ(recorder.GetArchive(), nullptr);
    EXPECT_FALSE(recorder.IsScriptOutputEnabled());
    EXPECT_TRUE(recorder.IsWriting());
    EXPECT_FALSE(recorder.IsReading());
    // Version and archive are set together. The archive stays null here, so the new version does
    // not make Load possible.
    recorder.SetContext(3, nullptr);
    EXPECT_EQ(recorder.GetVersion(), 3u);
    // Load and Save need an archive.
    EXPECT_THROW(recorder.Load(), oxa::Exception);
}

TEST(Serializer, DefaultArraysWalkTheStride)
{
    struct Record {
        uint32_t id;
        uint32_t other;
    } records[3] = {{1, 100}, {2, 200}, {3, 300}};
    Recorder recorder;
    // The recorder keeps the default element-by-element form for u32 arrays.
    EXPECT_EQ(recorder.Serialize(&records[0].id, 3, sizeof(Record)), 3u);
    // The first entry comes from Recorder's own array override and the rest from the default walk.
    // The stride of 8 bytes passes over `other`, so 100, 200 and 300 do not appear.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"u32[3]", "u32=1", "u32=2", "u32=3"}));

    recorder.calls.clear();
    int16_t values[5] = {};
    // A stride or a count of zero handles no element. Recorder has no override for 16-bit arrays,
    // so an element passed on would appear as "s16=0".
    EXPECT_EQ(recorder.oxa::Serializer::Serialize(values, 5, 0), 0u);
    EXPECT_EQ(recorder.oxa::Serializer::Serialize(values, 0, 2), 0u);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(Serializer, StringsPassTheirLengthAndTheirCharactersInABlock)
{
    Recorder recorder;
    oxa::BasicString text("ab");
    oxa::SerializeString(text, recorder);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Identify Size", "u32=2", "Identify String", "Begin",
                                                         "char=a", "char=b", "End"}));
    recorder.calls.clear();
    oxa::BasicString empty;
    oxa::SerializeString(empty, recorder);
    // An empty text ends after its length, without a "String" block.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Identify Size", "u32=0"}));
}
