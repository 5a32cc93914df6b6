/*
 * Checks VariableResource, a named resource holding one typed value: when a change is signalled,
 * how text is converted, and how the value survives the binary and description forms. SetValue
 * with an Any signals changes, while InitValue and the text overloads of SetValue store silently,
 * so which overload a test calls decides what it may expect. The binary tests write a variable, in
 * some cases alter the bytes, and read them into a fresh one. The offsets they use depend on the
 * length of the variable's name.
 */
#include "TavikTestUtil.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using ozm_base::Any;
using tavik::Resource;
using tavik::VariableResource;

// Counts the signals and keeps the last sender, so a test can tell a missing signal from a
// repeated one and check which resource sent it.
struct ChangeCounter {
    int count = 0;
    Resource* last = nullptr;
    void Changed(Resource* resource)
    {
        ++count;
        last = resource;
    }
};

class VariableSignal : public ::testing::Test {
protected:
    void SetUp() override { m_Variable.GetValueChangedSignal().Connect(m_Slot); }

    VariableResource m_Variable;
    ChangeCounter m_Counter;
    // Binds the address of the counter, which is therefore declared before the slot.
    VariableResource::ValueChangedSignal::Descriptor::FunctionMember<ChangeCounter> m_Slot{&m_Counter,
                                                                                          &ChangeCounter::Changed};
};

TEST_F(VariableSignal, SignalsOnlyARealChange)
{
    EXPECT_EQ(nullptr, m_Variable.Type());
    m_Variable.SetValue(Any(uint32_t(5)));
    EXPECT_EQ(1, m_Counter.count);
    EXPECT_EQ(&m_Variable, m_Counter.last);
    EXPECT_EQ(ozm_base::GetStaticType<uint32_t>(), m_Variable.Type());

    m_Variable.SetValue(Any(uint32_t(5))); // same type, same value
    EXPECT_EQ(1, m_Counter.count);
    // The type is part of the comparison: 5 as a signed number replaces 5 as an unsigned one and
    // counts as a change.
    m_Variable.SetValue(Any(int32_t(5))); // same number, other type
    EXPECT_EQ(2, m_Counter.count);
    EXPECT_EQ(ozm_base::GetStaticType<int32_t>(), m_Variable.Type());

    // Floats, texts and vectors compare exactly.
    m_Variable.SetValue(Any(0.5f));
    m_Variable.SetValue(Any(0.5f));
    m_Variable.SetValue(Any(0.5000001f));
    EXPECT_EQ(4, m_Counter.count);
    // The char text and the BasicString hold the same type and value once stored, so only the
    // first of them signals. The comparison is case sensitive, so "Text" makes it 6.
    m_Variable.SetValue(Any("text"));
    m_Variable.SetValue(Any(oxa::BasicString("text")));
    m_Variable.SetValue(Any("Text"));
    EXPECT_EQ(6, m_Counter.count);
    m_Variable.SetValue(Any(oxa::Vector3(1, 2, 3)));
    m_Variable.SetValue(Any(oxa::Vector3(1, 2, 3)));
    m_Variable.SetValue(Any(oxa::Vector3(1, 2, 3.5f)));
    EXPECT_EQ(8, m_Counter.count);

    // An empty value replaces a held one, once.
    m_Variable.SetValue(Any());
    m_Variable.SetValue(Any());
    EXPECT_EQ(9, m_Counter.count);
    EXPECT_EQ(nullptr, m_Variable.Type());
}

TEST_F(VariableSignal, TextFormsConvertWithoutSignal)
{
    // A variable holding nothing takes a text as a text.
    m_Variable.SetValue(oxa::BasicString("first"));
    ASSERT_NE(nullptr, m_Variable.GetValue()->Get<oxa::BasicString>());
    EXPECT_EQ("first", *m_Variable.GetValue()->Get<oxa::BasicString>());

    // Text replaces text; other types read the text and keep their type.
    m_Variable.SetValue(oxa::BasicString("second"));
    EXPECT_EQ("second", *m_Variable.GetValue()->Get<oxa::BasicString>());
    // InitValue fixes the type the next text is read as. It sends no signal either, which the
    // count of 0 at the end covers.
    m_Variable.InitValue(Any(uint8_t(3)));
    m_Variable.SetValue(oxa::BasicString("17"));
    ASSERT_NE(nullptr, m_Variable.GetValue()->Get<uint8_t>());
    EXPECT_EQ(17, *m_Variable.GetValue()->Get<uint8_t>());
    m_Variable.InitValue(Any(false));
    m_Variable.SetValue(oxa::BasicString("true"));
    EXPECT_TRUE(*m_Variable.GetValue()->Get<bool>());
    m_Variable.InitValue(Any(oxa::Vector3(0, 0, 0)));
    // The text is split at its commas into the three components, and the variable stays a vector.
    m_Variable.SetValue(oxa::BasicString("1.5,2,-3"));
    EXPECT_EQ(oxa::Vector3(1.5f, 2, -3), *m_Variable.GetValue()->Get<oxa::Vector3>());

    // The char form always stores a text.
    m_Variable.SetValue("12");
    EXPECT_EQ("12", *m_Variable.GetValue()->Get<oxa::BasicString>());
    EXPECT_EQ(0, m_Counter.count);
}

TEST(VariableResource, ToStringGivesTheValueText)
{
    VariableResource variable;
    variable.SetName("v");
    // Starts with text in it to show that ToString replaces the output, even when the variable
    // holds nothing and the result is empty.
    oxa::BasicString out("old");
    variable.ToString(out);
    EXPECT_EQ("", out);
    variable.InitValue(Any(uint32_t(42)));
    variable.ToString(out);
    EXPECT_EQ("42", out);
    variable.InitValue(Any(true));
    variable.ToString(out);
    EXPECT_EQ("true", out);
    const std::string longText(400, 'x'); // texts are copied whole
    variable.SetValue(longText.c_str());
    variable.ToString(out);
    EXPECT_EQ(longText, out.c_str());
}

TEST(VariableResource, EveryTypeCodeRoundTripsInEveryFormat)
{
    struct Case {
        uint32_t code;
        Any value;
    };
    // One value for each code. The integers lie near the ends of their ranges, so a read with the
    // wrong sign or a smaller width changes them: 4000000000 does not fit a signed 32-bit number.
    // 0.1 and 1.0 / 3.0 have no exact binary form, so a format that writes digits must write
    // enough of them to give the same bits back.
    const Case cases[] = {
        {1, Any(uint8_t(200))},
        {2, Any(uint16_t(65000))},
        {3, Any(uint32_t(4000000000u))},
        {4, Any(int8_t(-100))},
        {5, Any(int16_t(-30000))},
        {6, Any(int32_t(-2000000000))},
        {7, Any(0.1f)},
        {8, Any(1.0 / 3.0)},
        {9, Any(true)},
        {10, Any("global.state.game.last_node")},
        {11, Any(oxa::Vector3(1.25f, -2.5f, 1e-7f))},
    };
    for (tavik_test::Format format : tavik_test::kFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormatName(format)) + " code " + std::to_string(c.code));
            VariableResource written;
            written.SetName("variable");
            written.InitValue(c.value);
            EXPECT_EQ(c.code, VariableResource::TypeCode(written.Type()));
            const std::string bytes = Write(format, [&](oxa::Serializer& s) { written.Serialize(s); });
            if (format == tavik_test::Format::Native) {
                // Base fields (4 + 4 + 8), then the code.
                uint32_t code = 0;
                // The offset holds for this name alone: "variable" has 8 characters, so the code
                // begins at 4 + 4 + 8 = 16. It is copied out because a char buffer promises no
                // alignment for a uint32_t.
                std::memcpy(&code, bytes.data() + 16, 4);
                EXPECT_EQ(c.code, code);
            }
            VariableResource read;
            Read(format, bytes, [&](oxa::Serializer& s) { read.Serialize(s); });
            EXPECT_STREQ("variable", read.GetName());
            EXPECT_TRUE(read.GetValue()->Equals(c.value));
        }
    }
}

TEST(VariableResource, BadCodesAndUnstorableValuesRaise)
{
    VariableResource written;
    written.SetName("v");
    written.InitValue(Any(uint32_t(1)));
    const std::string bytes = Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { written.Serialize(s); });
    // Valid codes run from 1 to 11. These are the values on either side of that range, one further
    // on and the largest possible one.
    for (uint32_t code : {0u, 12u, 13u, 0xFFFFFFFFu}) {
        std::string changed = bytes;
        // The name "v" takes one byte, so the code begins at 4 + 4 + 1 = 9. A longer name would
        // move it, and the test would overwrite something else.
        std::memcpy(&changed[9], &code, 4);
        VariableResource read;
        // Caught by hand and not with EXPECT_THROW, because the reason must be read too: it has to
        // name the offending code in decimal.
        try {
            Read(tavik_test::Format::Native, changed, [&](oxa::Serializer& s) { read.Serialize(s); });
            ADD_FAILURE() << "code " << code << " was accepted";
        } catch (const oxa::Exception& error) {
            EXPECT_NE(nullptr, std::strstr(error.GetReason(), std::to_string(code).c_str())) << error.GetReason();
        }
    }
    // A truncated value fails too.
    VariableResource read;
    // Dropping the last byte leaves three of the four that the uint32_t value needs.
    EXPECT_THROW(Read(tavik_test::Format::Native, bytes.substr(0, bytes.size() - 1), [&](oxa::Serializer& s) { read.Serialize(s); }),
                 oxa::Exception);

    // Values the binary form has no code for are refused on writing.
    for (const Any& value : {Any(), Any(oxa::Vector2(1, 2)), Any(uint64_t(1))}) {
        VariableResource odd;
        odd.InitValue(value);
        EXPECT_THROW(Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { odd.Serialize(s); }), oxa::Exception);
    }
}

TEST(VariableResource, DescriptionGivesTypeAndValue)
{
    // Each entry gives the name, then the type, then the value. A vector spreads its components
    // over three fields, and a quoted string may contain a space. The last two entries are wrong
    // on purpose: "twenty" is no number, and "untyped" has no type at all.
    tavik_test::Description text("a(variable, last_node, u32, 21)\n"
                     "b(variable, where, vector3, 1, 2.5, -3)\n"
                     "c(variable, title, string, \"The end\")\n"
                     "d(variable, broken, u32, twenty)\n"
                     "e(variable, untyped)\n");
    // Create hands over a new resource, which the unique_ptr frees. The null check comes before
    // the cast, since a refused entry gives a null pointer.
    std::unique_ptr<Resource> a(tavik::ResourceLoader::Create(text.Entry(0)));
    ASSERT_NE(nullptr, a);
    auto* variable = static_cast<VariableResource*>(a.get());
    EXPECT_STREQ("last_node", variable->GetName());
    EXPECT_EQ(21u, *variable->GetValue()->Get<uint32_t>());

    std::unique_ptr<Resource> b(tavik::ResourceLoader::Create(text.Entry(1)));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(oxa::Vector3(1, 2.5f, -3), *static_cast<VariableResource*>(b.get())->GetValue()->Get<oxa::Vector3>());
    std::unique_ptr<Resource> c(tavik::ResourceLoader::Create(text.Entry(2)));
    ASSERT_NE(nullptr, c);
    EXPECT_EQ("The end", *static_cast<VariableResource*>(c.get())->GetValue()->Get<oxa::BasicString>());

    // Made after the good entries, so it records the refused ones. Each warning has to contain the
    // name of its entry, or a data author could not find it.
    tavik_test::WarningRecorder warnings;
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Create(text.Entry(3)));
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Create(text.Entry(4)));
    EXPECT_TRUE(warnings.Contains("broken"));
    EXPECT_TRUE(warnings.Contains("untyped"));
}

} // namespace
