#include "TavikTestUtil.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextResource.h>

#include <ozm_base/EncryptedString.h>

#include <base/Exception.h>
#include <base/TextWriter.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tavik::Resource;

TEST(ResourceSerialize, BaseFieldsRoundTripInEveryFormat)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(FormatName(format));
        Resource written;
        written.SetName("door_handle");
        const std::string bytes = Write(format, [&](oxa::Serializer& s) { written.Serialize(s); });
        Resource read;
        Read(format, bytes, [&](oxa::Serializer& s) { read.Serialize(s); });
        EXPECT_STREQ("door_handle", read.GetName());
    }
}

TEST(ResourceSerialize, BinaryLayoutIsUnusedWordThenScrambledName)
{
    Resource written;
    written.SetName("ab");
    const std::string bytes = Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { written.Serialize(s); });
    ASSERT_EQ(4u + 4u + 2u, bytes.size());
    EXPECT_EQ(std::string(4, '\0'), bytes.substr(0, 4));
    EXPECT_EQ(std::string("\x02\0\0\0", 4), bytes.substr(4, 4));
    EXPECT_EQ(char(ozm_base::EncryptedString::SwizzleByte('a')), bytes[8]);

    // The unused word is read and ignored, whatever it holds.
    std::string changed = bytes;
    changed[0] = '\x7f';
    Resource read;
    Read(tavik_test::Format::Native, changed, [&](oxa::Serializer& s) { read.Serialize(s); });
    EXPECT_STREQ("ab", read.GetName());

    // A name longer than the data fails instead of reading past it.
    Resource truncated;
    EXPECT_THROW(Read(tavik_test::Format::Native, bytes.substr(0, 9), [&](oxa::Serializer& s) { truncated.Serialize(s); }),
                 oxa::Exception);
}

TEST(ResourceSerialize, TextWriterPrintsTheFields)
{
    Resource written;
    written.SetName("n");
    const std::string text = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::TextWriter writer(&stream);
        written.Serialize(writer);
    });
    // The unused word, then the scrambled name ('n' reversed bit by bit is
    // 'v') in its block.
    EXPECT_EQ("0{\n    Size: 1\n    String: v\n}\n", text);
}

TEST(ResourceSerialize, ContainersComeBackThroughTheLoader)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(FormatName(format));
        std::unique_ptr<tavik::ContainerResource> written(tavik::ContainerResource::Create());
        written->SetName("hotspots_container");
        const std::string bytes = Write(format, [&](oxa::Serializer& s) {
            uint32_t id = written->ID();
            s.Serialize(id);
            s.Begin();
            written->Serialize(s);
            s.End();
        });
        std::unique_ptr<Resource> read;
        Read(format, bytes, [&](oxa::Serializer& s) {
            uint32_t id = 0;
            s.Serialize(id);
            read.reset(tavik::ResourceLoader::Create(id, s));
        });
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(tavik::ContainerResource::GetStaticType(), read->GetType());
        EXPECT_STREQ("hotspots_container", read->GetName());
    }
}

TEST(ResourceSerialize, PlainStringsAndTheirLimits)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(FormatName(format));
        for (const char* text : {"", "a", "/shared/hotspots/bundle.ozmb"}) {
            oxa::BasicString written(text);
            const std::string bytes = Write(format, [&](oxa::Serializer& s) { tavik::SerializeString(written, s); });
            oxa::BasicString read("old");
            Read(format, bytes, [&](oxa::Serializer& s) { tavik::SerializeString(read, s); });
            EXPECT_EQ(written, read);
        }
    }
    // A size beyond the stream raises instead of reading on.
    const std::string lying("\xff\xff\xff\x0f" "abc", 7);
    oxa::BasicString read;
    EXPECT_THROW(Read(tavik_test::Format::Native, lying, [&](oxa::Serializer& s) { tavik::SerializeString(read, s); }),
                 oxa::Exception);
}

TEST(ResourceSerialize, TextsRoundTripAndRefuseShortData)
{
    tavik::WideString units = u"Caf\u00e9 \U0001F600";
    units.push_back(u'\0'); // a unit like any other
    units += u"end";
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(FormatName(format));
        tavik::TextResource written;
        written.SetName("title");
        written.SetText(units);
        const std::string bytes = Write(format, [&](oxa::Serializer& s) { written.Serialize(s); });
        tavik::TextResource read;
        Read(format, bytes, [&](oxa::Serializer& s) { read.Serialize(s); });
        EXPECT_STREQ("title", read.GetName());
        tavik::WideString text;
        read.GetText(text);
        EXPECT_TRUE(text == units);
    }

    tavik::TextResource written;
    written.SetText(u"abcdef");
    const std::string bytes = Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { written.Serialize(s); });
    // Base fields (4 + 4), count (4), 6 units of 2 bytes.
    ASSERT_EQ(8u + 4u + 12u, bytes.size());
    EXPECT_EQ(std::string("\x06\0\0\0", 4), bytes.substr(8, 4));
    tavik::TextResource read;
    EXPECT_THROW(Read(tavik_test::Format::Native, bytes.substr(0, bytes.size() - 1), [&](oxa::Serializer& s) { read.Serialize(s); }),
                 oxa::Exception);
    // A count far beyond the data is refused before anything is allocated
    // for it.
    std::string huge = bytes;
    huge.replace(8, 4, std::string("\xff\xff\xff\x7f", 4));
    try {
        Read(tavik_test::Format::Native, huge, [&](oxa::Serializer& s) { read.Serialize(s); });
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(nullptr, std::strstr(error.GetReason(), "2147483647"));
    }
}

} // namespace
