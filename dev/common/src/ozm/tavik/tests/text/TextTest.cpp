/*
 * Checks how UTF-8 text becomes UTF-16 units and how it reaches a text resource, then the
 * identifiers of the two text classes and the signals of a subtitle. In the description test an
 * entry is parsed, the resource loader creates the resource from it, and GetText gives the decoded
 * units back. Input that cannot be decoded makes no resource and leaves a warning.
 */
#include "TavikTestUtil.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/Subtitle.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextResource.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tavik::Text;
using tavik::WideString;

TEST(Text, DecodesUtf8IntoUnits)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    // The rows cover sequences of one to four bytes. U+1F600 does not fit in 16 bits, so it
    // becomes the two units D83D DE00; U+10FFFF is the highest code point there is.
    const Case good[] = {
        {"", u""},
        {"plain", u"plain"},
        {"caf\xC3\xA9", u"caf\u00e9"},
        {"\xE2\x82\xAC", u"\u20ac"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.utf8);
        WideString out;
        ASSERT_TRUE(Text::DecodeUtf8(c.utf8, out));
        // The string is built with its explicit size, so the comparison covers the length as well
        // as the units.
        EXPECT_EQ(c.units, std::u16string(out.c_str(), out.size()));
    }
    // C0 AF and E0 80 AF would both give 2F, which fits in one byte. ED A0 80 would give D800, and
    // F4 90 80 80 would give 110000.
    const char* bad[] = {
        "\x80",             // a lone trailing byte
        "\xC3",             // cut short
        "\xC3\x28",         // a trailing byte missing
        "\xC0\xAF",         // overlong
        "\xE0\x80\xAF",     // overlong
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xFF",
    };
    for (const char* text : bad) {
        WideString out;
        EXPECT_FALSE(Text::DecodeUtf8(text, out)) << testing::PrintToString(text);
    }
}

TEST(Text, DescriptionsCarryUtf8Text)
{
    tavik_test::Description description("a(text, greeting, \"Gr\xC3\xBC\xC3\x9F Gott\")\n"
                            "b(text, broken, \"\xC3\")\n"
                            "c(text, empty, \"\")\n"
                            "d(text, missing)\n");
    std::unique_ptr<tavik::Resource> made(tavik::ResourceLoader::Create(description.Entry(0)));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(tavik::TextResource::GetStaticType(), made->GetType());
    // This relation is what makes the static casts to Text below valid.
    EXPECT_TRUE(made->IsInstanceOf(Text::GetStaticType()));
    EXPECT_STREQ("greeting", made->GetName());
    EXPECT_EQ(std::u16string(u"Gr\u00fc\u00df Gott"), static_cast<Text*>(made.get())->GetText());

    // An empty text is still a text, so entry 2 makes a resource, unlike entry 3, which has no
    // text parameter.
    made.reset(tavik::ResourceLoader::Create(description.Entry(2)));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(std::u16string(), static_cast<Text*>(made.get())->GetText());

    // Recording starts after the good entries, so the count of two is one warning for the broken
    // bytes and one for the missing text.
    tavik_test::WarningRecorder warnings;
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Create(description.Entry(1)));
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Create(description.Entry(3)));
    EXPECT_EQ(2u, warnings.Count());
}

TEST(Text, ClassMembers)
{
    // The two classes have different identifiers, 38 and 37. Binary records name a class by this
    // number, so changing one would change what existing records mean.
    EXPECT_EQ(38u, Text::ResourceID());
    EXPECT_EQ(1u, Text::Version());
    EXPECT_STREQ("text_data", Text::ResourceName());
    std::unique_ptr<tavik::Resource> text(Text::CreateResource(nullptr));
    EXPECT_EQ(38u, text->ID());
    EXPECT_EQ(1u, text->GetVersion());
    EXPECT_EQ(37u, tavik::TextResource::ResourceID());
    EXPECT_STREQ("text", tavik::TextResource::ResourceName());
    std::unique_ptr<tavik::Resource> resource(tavik::TextResource::CreateResource());
    EXPECT_EQ(37u, resource->ID());
    EXPECT_EQ(1u, resource->GetVersion());
}

// Copies the caption into its own string, so the text stays valid after Emit returns.
struct Listener {
    std::vector<tavik::Resource*> resources;
    std::u16string caption;
    void OnResource(tavik::Resource* resource) { resources.push_back(resource); }
    void OnCaption(const char16_t* text) { caption = text; }
};

TEST(Subtitle, SignalsReachTheirListeners)
{
    tavik::Subtitle subtitle;
    Listener listener;
    tavik::Subtitle::ResourceSignal::Descriptor::FunctionMember<Listener> play(&listener, &Listener::OnResource);
    tavik::Subtitle::ResourceSignal::Descriptor::FunctionMember<Listener> stop(&listener, &Listener::OnResource);
    tavik::Subtitle::CaptionSignal::Descriptor::FunctionMember<Listener> caption(&listener, &Listener::OnCaption);
    // The play signal is reached through the class, without an object, so the pointer it carries
    // tells which subtitle played.
    tavik::Subtitle::GetPlaySignal().Connect(play);
    subtitle.GetStopSignal().Connect(stop);
    subtitle.GetCaptionUpdatedSignal().Connect(caption);

    tavik::Subtitle::GetPlaySignal().Emit(&subtitle);
    subtitle.GetCaptionUpdatedSignal().Emit(u"Hello");
    subtitle.GetStopSignal().Emit(&subtitle);
    // Play and stop append to the same list, so the subtitle appears once for each signal.
    EXPECT_EQ((std::vector<tavik::Resource*>{&subtitle, &subtitle}), listener.resources);
    EXPECT_EQ(u"Hello", listener.caption);
}

} // namespace
