/*
 * Exercises the factory that turns typed parameter entries into values and moves those values to
 * and from streams. Text entries name their type, and the handler found under that name parses the
 * remaining texts; streams carry a one-byte code that selects the handler when reading. The tests
 * cover both routes for the built-in types, then plug in a handler of their own to see what the
 * factory passes on. All of them share one factory instance, so a handler registered by one test
 * can be met by a later one.
 */
#include "TavikTestUtil.h"

#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ParameterIOHandler.h>

#include <ozm_base/Any.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ozm_base::Any;
using tavik::ParameterFactory;

ParameterFactory& Factory()
{
    return *ParameterFactory::GetSingletonInstance();
}

TEST(ParameterFactory, ReadsEveryTypeFromEntries)
{
    struct Case {
        const char* text;
        Any expected;
    };
    // The integer cases sit at the limits of their types, and a plus sign is accepted on an
    // unsigned one. The lowest s32 is written as a subtraction because 2147483648 does not fit an
    // int, so negating that literal would yield a wider type.
    const Case cases[] = {
        {"p(bool, true)", Any(true)},
        {"p(bool, FALSE)", Any(false)},
        {"p(bool, 1)", Any(true)},
        {"p(u8, 255)", Any(uint8_t(255))},
        {"p(u16, +65535)", Any(uint16_t(65535))},
        {"p(u32, 4294967295)", Any(uint32_t(4294967295u))},
        {"p(s8, -128)", Any(int8_t(-128))},
        {"p(s16, -32768)", Any(int16_t(-32768))},
        {"p(s32, -2147483648)", Any(int32_t(-2147483647 - 1))},
        {"p(f32, 0.04)", Any(0.04f)},
        {"p(f32, -1e3)", Any(-1000.0f)},
        {"p(f64, 0.1)", Any(0.1)},
        {"p(string, \"hello, world\")", Any("hello, world")},
        {"p(string, \"\")", Any("")},
        {"p(vector2, 0.5, -1)", Any(oxa::Vector2(0.5f, -1.0f))},
        {"p(vector3, 1, 2, 3.25)", Any(oxa::Vector3(1, 2, 3.25f))},
        {"p(quaternion, 0, 0, 0.5, 1)", Any(oxa::Quaternion(0, 0, 0.5f, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tavik_test::Description description(c.text);
        Any value;
        ASSERT_TRUE(Factory().LoadParameter(value, description.Entry()));
        // The type is compared on its own so that a failure shows whether the wrong type was
        // chosen or the wrong number parsed.
        EXPECT_EQ(c.expected.GetType(), value.GetType());
        EXPECT_TRUE(value.Equals(c.expected));
    }
}

TEST(ParameterFactory, BadEntriesLeaveTheValueEmptyAndWarn)
{
    // Each text has a single fault, since exactly one warning is expected for each.
    const char* cases[] = {
        "p(colour, 1)",          // unknown type
        "p()",                   // no type
        "p(u32)",                // no value
        "p(u32, 1, 2)",          // too many
        "p(vector3, 1, 2)",      // too few
        "p(u8, 256)",            // out of range
        "p(u16, -1)",            // sign on an unsigned type
        "p(s8, 128)",            // out of range
        "p(u32, 12abc)",         // trailing characters
        "p(f32, abc)",           // not a number
        "p(f32, 1,5)",           // a decimal comma is two values
        "p(bool, yes)",          // not a truth value
        "p(quaternion, 0, 0, x, 1)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        tavik_test::Description description(text);
        // Created after the description and anew for each text, so the count covers this one load
        // and nothing from parsing or earlier cases.
        tavik_test::WarningRecorder warnings;
        // Starts out filled, so the check for emptiness proves that a failed load clears the old
        // value and does not just leave it alone.
        Any value(uint32_t(7));
        EXPECT_FALSE(Factory().LoadParameter(value, description.Entry()));
        EXPECT_TRUE(value.IsEmpty());
        EXPECT_EQ(1u, warnings.Count());
    }
    tavik_test::WarningRecorder warnings;
    Any value(1.0f);
    // A null entry is refused in the same way and also clears the value; the number of warnings is
    // not checked here.
    EXPECT_FALSE(Factory().LoadParameter(value, static_cast<oxa::ParsedEntry*>(nullptr)));
    EXPECT_TRUE(value.IsEmpty());
}

TEST(ParameterFactory, HandlersAreIndexedThreeWays)
{
    for (const char* name : {"bool", "u8", "u16", "u32", "s8", "s16", "s32", "f32", "f64", "string", "vector2",
                             "vector3", "quaternion"})
        EXPECT_TRUE(Factory().IsValidType(name)) << name;
    EXPECT_FALSE(Factory().IsValidType("u64"));
    EXPECT_FALSE(Factory().IsValidType(nullptr));
    const tavik::ParameterIOHandler* handler = Factory().FindHandler("vector2");
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(12u, handler->GetCode());
    // Name, code and C++ type must all lead to the very same handler object, hence the pointer
    // comparison.
    EXPECT_EQ(handler, Factory().FindHandler(uint8_t(12)));
    EXPECT_EQ(handler, Factory().FindHandler(ozm_base::GetStaticType<oxa::Vector2>()));
}

// A handler of the caller's own, and what LoadParameter hands it.
class RecordingHandler : public tavik::ParameterIOHandler {
public:
    // Name, type and code are all unused by the built-in handlers, whose codes run from 1 to 13,
    // so registering this one displaces none of them.
    RecordingHandler() : ParameterIOHandler("recorded", ozm_base::GetStaticType<int64_t>(), 200) {}
    // Load is const in the base class, which is why the recording members are mutable. The texts
    // are copied into strings so the test can inspect them after the call, and the value becomes
    // their count: a, b, c gives 3.
    bool Load(Any& value, const char* const* texts, uint32_t count, void* data, uint8_t flags) const override
    {
        m_Data = data;
        m_Flags = flags;
        m_Texts.assign(texts, texts + count);
        value = int64_t(count);
        return true;
    }
    // Serves both directions. When writing, held comes from the value; when reading into an empty
    // value it starts at 0, is overwritten from the stream and then stored.
    void SerializeValue(oxa::Serializer& serializer, Any& value) const override
    {
        int64_t held = value.Get<int64_t>() ? *value.Get<int64_t>() : 0;
        serializer.Serialize(held);
        value = held;
    }
    mutable void* m_Data = nullptr;
    mutable uint8_t m_Flags = 0;
    mutable std::vector<std::string> m_Texts;
};

TEST(ParameterFactory, RegisteredHandlersGetDataUntouched)
{
    // Static because the factory is handed a bare pointer and outlives the test body.
    static RecordingHandler handler;
    Factory().RegisterIOHandler(&handler);
    tavik_test::Description description("p(recorded, a, b, c)");
    int marker = 0;
    Any value;
    ASSERT_TRUE(Factory().LoadParameter(value, description.Entry(), &marker, 9));
    EXPECT_EQ(&marker, handler.m_Data);
    EXPECT_EQ(9u, handler.m_Flags);
    EXPECT_EQ(3, *value.Get<int64_t>());

    const std::string bytes = Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { Factory().Serialize(s, value); });
    // The code comes first in the stream. The cast to char matters: where char is signed, 200 is
    // held as a negative number and would not equal the plain int.
    EXPECT_EQ(char(200), bytes[0]);
    Any read;
    // The target is empty, so only the code in the stream can lead to the handler.
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) { Factory().Serialize(s, read); });
    EXPECT_EQ(3, *read.Get<int64_t>());
}

// Few texts are gathered on the stack, many on the heap: either way the
// handler gets all of them, in order.
TEST(ParameterFactory, HandlersGetEveryValueTextInOrder)
{
    // Uses the same name, type and code as the handler in the test before. When both run in one
    // process, the checks below pass only if the later registration takes over.
    static RecordingHandler handler;
    Factory().RegisterIOHandler(&handler);
    // A count of 0 gives an entry with a type and no value, and loading it succeeds, so the
    // factory itself does not insist on a value.
    for (const uint32_t count : {0u, 1u, 8u, 9u, 20u}) {
        std::string text = "p(recorded";
        std::vector<std::string> expected;
        for (uint32_t i = 0; i < count; ++i) {
            expected.push_back("v" + std::to_string(i));
            // For a count of 2 the finished text is p(recorded, v0, v1).
            text += ", " + expected.back();
        }
        tavik_test::Description description(text + ")");
        Any value;
        ASSERT_TRUE(Factory().LoadParameter(value, description.Entry())) << count;
        EXPECT_EQ(expected, handler.m_Texts) << count;
        EXPECT_EQ(int64_t(count), *value.Get<int64_t>());
    }
}

TEST(ParameterFactory, StreamsCarryCodeAndValue)
{
    // The order is significant: the values stand in the order of their codes, from u8 as 1 to
    // quaternion as 13, and the loop below counts along with them.
    const Any values[] = {Any(uint8_t(1)),      Any(uint16_t(2)),          Any(uint32_t(3)), Any(int8_t(-4)),
                          Any(int16_t(-5)),     Any(int32_t(-6)),          Any(7.5f),        Any(8.25),
                          Any(true),            Any("ten"),                Any(oxa::Vector3(11, 11.5f, -11)),
                          Any(oxa::Vector2(12, -12)), Any(oxa::Quaternion(0.1f, 0.2f, 0.3f, 13))};
    for (tavik_test::Format format : tavik_test::kFormats) {
        uint8_t code = 1;
        for (const Any& original : values) {
            SCOPED_TRACE(std::string(FormatName(format)) + " " + original.GetTypeName());
            Any value(original);
            const std::string bytes = Write(format, [&](oxa::Serializer& s) { Factory().Serialize(s, value); });
            // XML output is text, so its first character is not the raw code.
            if (format != tavik_test::Format::Xml) {
                EXPECT_EQ(char(code), bytes[0]);
            }
            // Begins as a float so that reading has to replace the type as well as the value.
            Any read(1.0f);
            Read(format, bytes, [&](oxa::Serializer& s) { Factory().Serialize(s, read); });
            EXPECT_TRUE(read.Equals(original));
            ++code;
        }
    }
}

TEST(ParameterFactory, UnknownCodesAndUnwritableValuesRaise)
{
    // 0 and 14 lie just outside the built-in range of 1 to 13, and 255 is the largest code a byte
    // can hold.
    for (uint8_t code : {uint8_t(0), uint8_t(14), uint8_t(255)}) {
        const std::string bytes(1, char(code));
        Any read;
        // A plain try block is used because the reason is inspected too: it must contain the
        // rejected code in decimal, such as 14.
        try {
            Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) { Factory().Serialize(s, read); });
            ADD_FAILURE() << "code " << int(code) << " was accepted";
        } catch (const oxa::Exception& error) {
            EXPECT_NE(nullptr, std::strstr(error.GetReason(), std::to_string(code).c_str())) << error.GetReason();
        }
    }
    // A value cut short fails in its handler.
    Any read;
    // Code 3 announces a u32, but only two of its four bytes follow.
    EXPECT_THROW(Read(tavik_test::Format::Native, std::string("\x03\x01\x02", 3), [&](oxa::Serializer& s) { Factory().Serialize(s, read); }),
                 oxa::Exception);
    // A text whose size lies beyond the stream.
    EXPECT_THROW(Read(tavik_test::Format::Native, std::string("\x0a\xff\xff\xff\x7f" "ab", 7),
                      [&](oxa::Serializer& s) { Factory().Serialize(s, read); }),
                 oxa::Exception);
    // An empty value has no type to look up, and neither uint64_t nor Vector4 has a handler, so
    // writing must throw. The loop copies each value because Serialize takes it by non-const
    // reference.
    for (Any value : {Any(), Any(uint64_t(5)), Any(oxa::Vector4(1, 2, 3, 4))})
        EXPECT_THROW(Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { Factory().Serialize(s, value); }), oxa::Exception);
}

} // namespace
