/*
 * Feeds the interpolator loader from its two sources, binary records and text descriptions, and
 * checks that both give the right class, header values and modifiers. Helpers build a valid input
 * in which a test changes one part, the resource loader makes the resource, and evaluating it at a
 * chosen time shows that the values arrived. Bad input ends differently on the two paths: a bad
 * record throws out of the read, while a refused description gives a null resource and loading can
 * go on.
 */
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorLoader.h>
#include <ozm_tavik/InterpolatorSinus.h>
#include <ozm_tavik/Modifier.h>
#include <ozm_tavik/ModifierLoader.h>
#include <ozm_tavik/ResourceLoader.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/FuzzSeed.h>
#include <test_support/TempFolder.h>

#include <base/Exception.h>
#include <base/Parser.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::Interpolator;
using tavik::InterpolatorLoader;

// The defaults describe a plain float ramp over one second, so a test sets only what it is about.
// Kind and type are raw bytes, which lets a test write numbers that no enumerator has.
struct Header {
    uint8_t kind = InterpolatorLoader::KIND_LINEAR;
    uint8_t type = InterpolatorLoader::TYPE_F32;
    uint32_t duration = 1000;
    uint8_t loop = 0;
    float warp = 1.0f;
};

// A binary interpolator record; each modifier is (kind, type, value texts).
struct StoredModifier {
    uint8_t kind;
    uint8_t type;
    // Values are kept as text because the record stores them as text, for numbers and vectors
    // alike.
    std::vector<std::string> values;
};

std::string Record(const Header& h, const std::string& first, const std::string& second,
                   const std::vector<StoredModifier>& modifiers = {})
{
    return Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        // The order of these writes is the record's layout: resource fields, header, modifier
        // count, two values, then the modifiers. The two values mean start and end for a linear
        // interpolator, amplitude and frequency for a sinus.
        tavik::WriteResourceFields(s, "ramp");
        uint8_t kind = h.kind, type = h.type, loop = h.loop;
        uint32_t duration = h.duration;
        float warp = h.warp;
        // The count is stored in one byte, so a record can describe at most 255 modifiers.
        uint8_t count = static_cast<uint8_t>(modifiers.size());
        s.Serialize(kind);
        s.Serialize(type);
        s.Serialize(duration);
        s.Serialize(loop);
        s.Serialize(warp);
        s.Serialize(count);
        tavik::WriteScrambledBlock(s, first);
        tavik::WriteScrambledBlock(s, second);
        for (const StoredModifier& m : modifiers) {
            uint8_t mk = m.kind, mt = m.type;
            s.Serialize(mk);
            s.Serialize(mt);
            // The number of values is not written, so a reader has to know it from the modifier's
            // kind.
            for (const std::string& value : m.values)
                tavik::WriteScrambledBlock(s, value);
        }
    });
}

std::unique_ptr<tavik::Resource> ReadRecord(const std::string& bytes)
{
    std::unique_ptr<tavik::Resource> made;
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        // The class identifier is passed by hand, as the record does not contain it. An exception
        // from here leaves ReadRecord, which is what the tests of bad records wait for.
        made.reset(tavik::ResourceLoader::Instance().CreateResource(Interpolator::ResourceID(), s));
    });
    return made;
}

template <class Kind>
Kind* As(const std::unique_ptr<tavik::Resource>& resource)
{
    // Answers null for a missing resource as well as for one of another class.
    return resource && resource->IsInstanceOf(Kind::GetStaticType()) ? static_cast<Kind*>(resource.get()) : nullptr;
}

// The value at `time` through the interpolator's modifiers.
template <class T>
T ValueAt(tavik::Resource* resource, float time)
{
    ozm_base::Any value;
    static_cast<Interpolator*>(resource)->Evaluate(time, value);
    const T* held = value.Get<T>();
    // A value of another type comes back as T{}, 0 for a float, so the tests expect values other
    // than zero.
    return held ? *held : T{};
}

TEST(InterpolatorRecords, EveryKindAndValueType)
{
    Header h;
    // Each header field gets a value unlike its default, so a field that was skipped would show.
    h.duration = 0;
    h.loop = 1;
    h.warp = 2.0f;
    auto linear = ReadRecord(Record(h, "2", "4"));
    auto* floats = As<tavik::InterpolatorLinear<float>>(linear);
    ASSERT_NE(floats, nullptr);
    EXPECT_EQ(floats->Start(), 2.0f);
    EXPECT_EQ(floats->End(), 4.0f);
    EXPECT_EQ(floats->Duration(), 1.0f); // 0 is taken as 1
    EXPECT_TRUE(floats->Loop());
    EXPECT_EQ(floats->TimeWarpFactor(), 2.0f);
    EXPECT_STREQ(floats->GetName(), "ramp");

    h = Header();
    h.loop = 2; // only 1 loops
    h.type = InterpolatorLoader::TYPE_F64;
    auto doubles = ReadRecord(Record(h, "0.5", "1.5"));
    ASSERT_NE(As<tavik::InterpolatorLinear<double>>(doubles), nullptr);
    EXPECT_FALSE(As<tavik::InterpolatorLinear<double>>(doubles)->Loop());
    // 500 ms of 1000 is halfway: 0.5 plus half of the distance of 1 gives 1.
    EXPECT_DOUBLE_EQ(ValueAt<double>(doubles.get(), 500.0f), 1.0);

    h.type = InterpolatorLoader::TYPE_VECTOR3;
    auto vectors = ReadRecord(Record(h, "0,0,0", "2,4,6"));
    ASSERT_NE(As<tavik::InterpolatorLinear<oxa::Vector3>>(vectors), nullptr);
    // Each component runs on its own: half of 2, 4 and 6.
    EXPECT_EQ(ValueAt<oxa::Vector3>(vectors.get(), 500.0f), oxa::Vector3(1, 2, 3));

    h.kind = InterpolatorLoader::KIND_SINUS;
    const std::pair<uint8_t, const ozm_base::Class*> sines[] = {
        {InterpolatorLoader::TYPE_F32, tavik::InterpolatorSinus<float>::GetStaticType()},
        {InterpolatorLoader::TYPE_F64, tavik::InterpolatorSinus<double>::GetStaticType()},
        {InterpolatorLoader::TYPE_VECTOR3, tavik::InterpolatorSinus<oxa::Vector3>::GetStaticType()},
    };
    for (const auto& [type, record] : sines) {
        h.type = type;
        const char* amplitude = type == InterpolatorLoader::TYPE_VECTOR3 ? "10,10,10" : "10";
        const char* frequency = type == InterpolatorLoader::TYPE_VECTOR3 ? "1,1,1" : "1";
        auto sine = ReadRecord(Record(h, amplitude, frequency));
        ASSERT_NE(sine, nullptr);
        // The type byte alone selects the class here, since kind and header stay the same in all
        // three rounds.
        EXPECT_EQ(sine->GetType(), record) << int(type);
    }
    auto sine = ReadRecord(Record({InterpolatorLoader::KIND_SINUS, 0, 1000, 0, 1.0f}, "10", "1"));
    // At frequency 1, 250 of 1000 ms is a quarter period, where the sine is 1, so the amplitude of
    // 10 shows in full.
    EXPECT_NEAR(ValueAt<float>(sine.get(), 250.0f), 10.0f, 1e-4f); // the offset stays 0
}

TEST(InterpolatorRecords, ModifiersInTheOrderWritten)
{
    const std::string record =
        Record(Header(), "0", "1",
               {{tavik::ModifierLoader::MODIFIER_ADD, tavik::ModifierLoader::TYPE_F32, {"1"}},
                {tavik::ModifierLoader::MODIFIER_MULTIPLY, tavik::ModifierLoader::TYPE_F32, {"3"}}});
    // The interpolator fuzzer's seed: a record behind its byte-order header.
    oxa::test::KeepFuzzSeed("record-with-modifiers", std::string(1, '\0') + "oxa/b0-l" + record);
    // The same record is kept a second time with its class identifier, in the form of a whole
    // resource file.
    tavik_test::KeepResourceFileSeed("interpolator-with-modifiers.bin", Interpolator::ResourceID(), record);
    auto made = ReadRecord(record);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<Interpolator*>(made.get())->ModifierCount(), 2);
    // Halfway is 0.5, and (0.5 + 1) * 3 is 4.5. In the other order the result would be 2.5.
    EXPECT_FLOAT_EQ(ValueAt<float>(made.get(), 500.0f), 4.5f);
}

TEST(InterpolatorRecords, UnknownKindsStopTheStream)
{
    // The known kinds are 0 and 1 and the known types 0 to 2, so 3 is unknown for both.
    Header badKind;
    badKind.kind = 3;
    Header badType;
    badType.type = 3;
    for (const Header& h : {badKind, badType})
        EXPECT_THROW(ReadRecord(Record(h, "0", "1")), oxa::Exception) << int(h.kind) << " " << int(h.type);
    // Modifier kind 7 is unknown, and as no count of its values is stored, the reader could not
    // tell where the next item begins.
    EXPECT_THROW(ReadRecord(Record(Header(), "0", "1", {{7, 0, {"1"}}})), oxa::Exception);
    // Cut short.
    const std::string whole = Record(Header(), "0", "1");
    // The second value is the last item of this record, so the cut falls at its end and the header
    // is still whole.
    EXPECT_THROW(ReadRecord(whole.substr(0, whole.size() - 3)), oxa::Exception);
}

class InterpolatorDescriptions : public ::testing::Test {
protected:
    // Lets go of the loader's parsed files before the temporary folder that they came from is
    // removed with the fixture.
    void TearDown() override { tavik::ResourceLoader::ReleaseCachedFiles(); }

    std::unique_ptr<tavik::Resource> Load(const std::string& text)
    {
        // Each call overwrites the same file, so a second Load in one test also shows whether the
        // loader still holds the earlier text.
        m_Folder.WriteText("curve.dsc", text);
        tavik_test::Description listing("resource(interpolator, curve, \"" + m_Folder.Virtual("curve.dsc") + "\")\n");
        return std::unique_ptr<tavik::Resource>(tavik::ResourceLoader::Instance().CreateResource(listing.Entry()));
    }
    static std::string Header(int kind, int type, const char* values, int modifiers = 0)
    {
        // The outer brace stays open so that a caller can add modifier sections; each caller
        // appends the closing "}" itself. The comment inside the text has to be skipped by the
        // parser.
        return "{curve kind(u8, " + std::to_string(kind) + ") type(u8, " + std::to_string(type) +
               ")\n duration(u32, 0) loop(u8, 1) ; a comment\n warp(f32, 0.5) modifiers(u8, " +
               std::to_string(modifiers) + ")\n" + values;
    }

    oxa::test::TempFolder m_Folder{"interpolators"};
};

TEST_F(InterpolatorDescriptions, EveryKindAndValueType)
{
    struct Case {
        // The vector rows use both spellings: three separate numbers, or one quoted text like that
        // of a binary record.
        int kind, type;
        const char* values;
        const ozm_base::Class* record;
    } const cases[] = {
        {0, 0, "start(2) end(4)", tavik::InterpolatorLinear<float>::GetStaticType()},
        {0, 1, "start(2) end(4)", tavik::InterpolatorLinear<double>::GetStaticType()},
        {0, 2, "start(0, 0, 0) end(\"2,4,6\")", tavik::InterpolatorLinear<oxa::Vector3>::GetStaticType()},
        {1, 0, "amplitude(10) frequency(1)", tavik::InterpolatorSinus<float>::GetStaticType()},
        {1, 1, "amplitude(10) frequency(1)", tavik::InterpolatorSinus<double>::GetStaticType()},
        {1, 2, "amplitude(10, 10, 10) frequency(1, 1, 1)", tavik::InterpolatorSinus<oxa::Vector3>::GetStaticType()},
    };
    for (const Case& c : cases) {
        const std::string text = Header(c.kind, c.type, c.values) + "}\n";
        // The leading byte 1 sets these seeds apart from the binary ones, which begin with 0.
        oxa::test::KeepFuzzSeed("description-" + std::to_string(c.kind) + "-" + std::to_string(c.type), '\1' + text);
        auto made = Load(text);
        ASSERT_NE(made, nullptr) << c.kind << " " << c.type;
        EXPECT_EQ(made->GetType(), c.record);
        auto* interpolator = static_cast<Interpolator*>(made.get());
        EXPECT_STREQ(interpolator->GetName(), "curve");
        // The text says 0, which is taken as 1, just as in a binary record.
        EXPECT_EQ(interpolator->Duration(), 1.0f);
        EXPECT_TRUE(interpolator->Loop());
        EXPECT_EQ(interpolator->TimeWarpFactor(), 0.5f);
    }
    auto vector = Load(Header(0, 2, "start(0, 0, 0) end(\"2,4,6\")") + "}\n");
    // With a duration of 1, time 0.5 is halfway. The warp factor of 0.5 does not change what
    // Evaluate gives for a time.
    EXPECT_EQ(ValueAt<oxa::Vector3>(vector.get(), 0.5f), oxa::Vector3(1, 2, 3));
}

TEST_F(InterpolatorDescriptions, ModifiersInOrderAndAFreshReadEachTime)
{
    const std::string modifiers = "{add kind(u8, 0) type(u8, 0) value(f32, 1)}\n"
                                  "{multiply kind(u8, 1) type(u8, 0) value(f32, 3)}\n";
    // The header announces two modifiers, and the sections follow in the order in which they are
    // to be applied.
    const std::string text = Header(0, 0, "start(0) end(1)\n", 2) + modifiers + "}\n";
    oxa::test::KeepFuzzSeed("description-with-modifiers", '\1' + text);
    auto made = Load(text);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<Interpolator*>(made.get())->ModifierCount(), 2);
    // The same sum as for the binary record: (0.5 + 1) * 3.
    EXPECT_FLOAT_EQ(ValueAt<float>(made.get(), 0.5f), 4.5f);

    // The parsed file went back to the cache: a changed file is read anew.
    auto changed = Load(Header(0, 0, "start(10) end(11)") + "}\n");
    // The earlier text would give (0 + 1) * 3, that is 3, at time 0.
    EXPECT_FLOAT_EQ(ValueAt<float>(changed.get(), 0.0f), 10.0f);
}

TEST_F(InterpolatorDescriptions, RefusedKindsAndBrokenFilesAreSkippedWithAWarning)
{
    oxa::test::DebuggerCapture capture;
    EXPECT_EQ(Load(Header(3, 0, "start(0) end(1)") + "}\n"), nullptr);
    EXPECT_TRUE(capture.Contains("kind 3"));
    // Three more refusals: an unknown type, a linear curve without its end, and a file without the
    // curve section.
    EXPECT_EQ(Load(Header(0, 3, "start(0) end(1)") + "}\n"), nullptr);
    EXPECT_EQ(Load(Header(0, 0, "start(0)") + "}\n"), nullptr);
    EXPECT_EQ(Load("entry(1)\n"), nullptr);
    // Each failure let go of the file too.
    auto made = Load(Header(0, 0, "start(7) end(8)") + "}\n");
    // A good description at the same path still loads after four failures in a row.
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(ValueAt<float>(made.get(), 0.0f), 7.0f);

    // A header value of another type keeps its default; a modifier that is
    // no modifier is left out.
    capture.Clear();
    auto lenient = Load("{curve kind(u8, 0) type(u8, 0) duration(f32, 5) loop(u8, 0) warp(f32, 1) modifiers(u8, 1)\n"
                        " start(0) end(1) notasection(1)}\n");
    ASSERT_NE(lenient, nullptr);
    // The 5 was written as f32 where a u32 belongs, so it is not taken.
    EXPECT_EQ(static_cast<Interpolator*>(lenient.get())->Duration(), 1.0f);
    // The header announces one modifier, but what stands in its place is a plain entry and not a
    // section. The interpolator is still made, and the warning counts modifiers from 1.
    EXPECT_EQ(static_cast<Interpolator*>(lenient.get())->ModifierCount(), 0);
    EXPECT_TRUE(capture.Contains("modifier 1"));
}

} // namespace
