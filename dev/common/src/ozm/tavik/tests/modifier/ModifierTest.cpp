/*
 * Drives values through chains of modifiers and then builds modifiers from stored data. In the
 * chain tests a value enters at the first modifier, is changed in place, and travels by result
 * signal to the next one and finally to a sink that counts arrivals. The loader tests write or
 * parse a kind, a value type and parameter texts, then check which concrete class comes back.
 * Unusable descriptions must give null or an exception, depending on the form.
 */
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Modifier.h>
#include <ozm_tavik/ModifierLoader.h>

#include <base/ParsedSection.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ozm_base::Any;
using oxa::Vector3;
using tavik::Modifier;
using tavik::ModifierLoader;

// The end of a chain: keeps what reaches it.
struct Sink {
    int calls = 0;
    Any last;
    void Receive(Any& value)
    {
        ++calls;
        last = value;
    }
};

class Chain : public ::testing::Test {
protected:
    // Modifiers are locals of the test body, so they are destroyed before the slot and sink, which
    // belong to the fixture.
    void Listen(Modifier& modifier) { modifier.GetResultSignal().Connect(m_Slot); }

    Sink m_Sink;
    Modifier::ResultSignal::Descriptor::FunctionMember<Sink> m_Slot{&m_Sink, &Sink::Receive};
};

TEST_F(Chain, AddAndMultiplyChangeInPlaceAndPassOn)
{
    tavik::ModifierAdd<float> add(1.5f);
    tavik::ModifierMultiply<float> multiply(2.0f);
    // Connect is called on the receiver and takes the source: results of add now flow into
    // multiply, so Apply on add starts the whole chain.
    multiply.Connect(&add);
    Listen(multiply);

    Any value(1.0f);
    add.Apply(value);
    EXPECT_EQ(5.0f, *value.Get<float>()); // (1 + 1.5) * 2, in the caller's value
    EXPECT_EQ(1, m_Sink.calls);
    EXPECT_EQ(5.0f, *m_Sink.last.Get<float>());

    // Disabled modifiers pass the value on untouched.
    add.Enabled(false);
    value = 1.0f;
    add.Apply(value);
    // Only the multiplication took place: 1 * 2 = 2.
    EXPECT_EQ(2.0f, *value.Get<float>());
    EXPECT_FALSE(add.Enabled());

    // A value of another type passes through unchanged.
    add.Enabled(true);
    // The literal is a double, so neither float modifier touches it, yet it still travels the full
    // chain and becomes the sink's third call.
    value = 3.0;
    add.Apply(value);
    EXPECT_EQ(3.0, *value.Get<double>());
    EXPECT_EQ(3, m_Sink.calls);

    multiply.Disconnect(&add);
    value = 1.0f;
    add.Apply(value);
    // Without the link only the addition is left, 1 + 1.5 = 2.5. The sink listens to multiply, so
    // its count stays at 3.
    EXPECT_EQ(2.5f, *value.Get<float>());
    EXPECT_EQ(3, m_Sink.calls);
}

TEST_F(Chain, DoublesAndVectorsPerComponent)
{
    tavik::ModifierAdd<double> addDouble(0.25);
    Any value(1.0);
    // Nothing is connected here; the result lands in the caller's value whether or not anyone
    // listens.
    addDouble.Apply(value);
    EXPECT_EQ(1.25, *value.Get<double>());

    tavik::ModifierAdd<Vector3> add(Vector3(1, 2, 3));
    tavik::ModifierMultiply<Vector3> multiply(Vector3(2, 3, 4));
    multiply.Connect(&add);
    value = Vector3(1, 1, 1);
    add.Apply(value);
    // Component by component: (1 + 1) * 2, (1 + 2) * 3, (1 + 3) * 4.
    EXPECT_EQ(Vector3(4, 9, 16), *value.Get<Vector3>());

    tavik::ModifierMultiply<double> scale(4.0);
    value = 0.5;
    scale.Apply(value);
    EXPECT_EQ(2.0, *value.Get<double>());
}

TEST_F(Chain, ClampKeepsBoundsAndEndsTheChain)
{
    tavik::ModifierClamp<float> clamp(0.0f, 1.0f);
    Listen(clamp);
    struct Case {
        float in, out;
    };
    // Values very near a bound snap to it: 0.99995 becomes exactly 1 and 0.00005 exactly 0, while
    // 0.9998 is far enough away to stay as it is.
    const Case cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.99995f, 1.0f}, {0.00005f, 0.0f}, {0.9998f, 0.9998f}};
    for (const Case& c : cases) {
        Any value(c.in);
        clamp.Apply(value);
        EXPECT_EQ(c.out, *value.Get<float>()) << c.in;
    }
    // Six values were clamped and none was signalled: an enabled clamp hands its result back only
    // through the caller's value.
    EXPECT_EQ(0, m_Sink.calls);

    tavik::ModifierClamp<Vector3> box(Vector3(0, -1, 10), Vector3(1, 1, 20));
    Any value(Vector3(5, -5, 15));
    box.Apply(value);
    // Each axis has its own range: 5 drops to 1, -5 rises to -1, and 15 already lies within 10 to
    // 20.
    EXPECT_EQ(Vector3(1, -1, 15), *value.Get<Vector3>());

    tavik::ModifierClamp<double> wide(-2.0, 2.0);
    value = 3.0;
    wide.Apply(value);
    EXPECT_EQ(2.0, *value.Get<double>());

    // A disabled clamp passes its input on.
    clamp.Enabled(false);
    value = 7.0f;
    clamp.Apply(value);
    EXPECT_EQ(1, m_Sink.calls);
    EXPECT_EQ(7.0f, *m_Sink.last.Get<float>());
}

TEST(Modifier, ClonesKeepKindParametersAndEnabledFlag)
{
    tavik::ModifierClamp<double> clamp(1.0, 2.0);
    clamp.Enabled(false);
    std::unique_ptr<Modifier> copy(clamp.Clone());
    // The cast checks the kind and the value type together, since a clamp over float would be an
    // unrelated class.
    auto* typed = dynamic_cast<tavik::ModifierClamp<double>*>(copy.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(1.0, typed->GetMinimum());
    EXPECT_EQ(2.0, typed->GetMaximum());
    EXPECT_FALSE(copy->Enabled());
    // The clone is not connected to what the original is connected to.
    tavik::ModifierAdd<float> add(1.0f);
    tavik::ModifierAdd<float> next(1.0f);
    next.Connect(&add);
    std::unique_ptr<Modifier> nextCopy(next.Clone());
    Any value(0.0f);
    add.Apply(value);
    // 0 + 1 from add, + 1 from next. A clone that had kept the connection would add once more and
    // give 3.
    EXPECT_EQ(2.0f, *value.Get<float>());
}

// Builds the binary form: a kind byte, a type byte, then one block per text. Both bytes are plain
// integers so that tests can also store numbers outside the enums.
std::string Stored(uint8_t kind, uint8_t type, std::initializer_list<const char*> values)
{
    return Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Serialize(kind);
        s.Serialize(type);
        for (const char* value : values)
            tavik::WriteScrambledBlock(s, value);
    });
}

// The reading callback hands the new modifier to a captured pointer, which owns it from then on.
// Null means the data named no modifier; an exception from reading passes through to the caller.
std::unique_ptr<Modifier> Load(const std::string& bytes)
{
    std::unique_ptr<Modifier> made;
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) { made.reset(ModifierLoader::Serialize(s)); });
    return made;
}

TEST(ModifierLoader, BinaryForm)
{
    auto add = Load(Stored(ModifierLoader::MODIFIER_ADD, ModifierLoader::TYPE_F32, {"0.5"}));
    ASSERT_NE(nullptr, dynamic_cast<tavik::ModifierAdd<float>*>(add.get()));
    // The static cast relies on the assertion above, which ends the test if the class is a
    // different one.
    EXPECT_EQ(0.5f, static_cast<tavik::ModifierAdd<float>*>(add.get())->GetValue());

    auto multiply = Load(Stored(ModifierLoader::MODIFIER_MULTIPLY, ModifierLoader::TYPE_F64, {"2.5"}));
    ASSERT_NE(nullptr, dynamic_cast<tavik::ModifierMultiply<double>*>(multiply.get()));
    EXPECT_EQ(2.5, static_cast<tavik::ModifierMultiply<double>*>(multiply.get())->GetValue());

    // Each vector is a single text holding three numbers, and the minimum is stored before the
    // maximum.
    auto clamp = Load(Stored(ModifierLoader::MODIFIER_CLAMP, ModifierLoader::TYPE_VECTOR3, {"0,0,0", "1,2,3"}));
    auto* typed = dynamic_cast<tavik::ModifierClamp<Vector3>*>(clamp.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(Vector3(1, 2, 3), typed->GetMaximum());

    // Kinds and types out of range give no modifier.
    EXPECT_EQ(nullptr, Load(Stored(3, ModifierLoader::TYPE_F32, {"1"})));
    EXPECT_EQ(nullptr, Load(Stored(ModifierLoader::MODIFIER_ADD, 3, {"1"})));
    // With no parameter blocks at all the answer is still null and not an exception, so the two
    // bytes are judged before any parameter is needed.
    EXPECT_EQ(nullptr, Load(Stored(255, 255, {})));
    // A clamp missing its maximum is cut short data.
    EXPECT_THROW(Load(Stored(ModifierLoader::MODIFIER_CLAMP, ModifierLoader::TYPE_F32, {"1"})), oxa::Exception);
}

TEST(ModifierLoader, TextForm)
{
    // The sections are picked by position, 0 to 5, so a new one belongs at the end. A vector may
    // be given as one quoted text or as three separate numbers; the clamp section uses both.
    tavik_test::Description description("{add kind(u8, 0) ; the kind\n type(u8, 0) value(f32, 0.25)}\n"
                            "{clamp kind(u8, 2) type(u8, 2) min(vector3, \"0,0,0\") max(vector3, 1, 2, 3)}\n"
                            "{bad_kind kind(u8, 7) type(u8, 0) value(f32, 1)}\n"
                            "{bad_type kind(u8, 0) type(u8, 3) value(f32, 1)}\n"
                            "{short kind(u8, 2) type(u8, 1) value(f64, 1)}\n"
                            "{untyped kind(0) type(u8, 0) value(f32, 1)}\n");
    auto section = [&](uint32_t index) {
        // The unchecked cast holds because every top-level item in the text above is a braced
        // section.
        return static_cast<oxa::ParsedSection*>(description.File()->GetChild(index));
    };
    std::unique_ptr<Modifier> add(ModifierLoader::Deserialize(section(0)));
    ASSERT_NE(nullptr, dynamic_cast<tavik::ModifierAdd<float>*>(add.get()));
    EXPECT_EQ(0.25f, static_cast<tavik::ModifierAdd<float>*>(add.get())->GetValue());
    std::unique_ptr<Modifier> clamp(ModifierLoader::Deserialize(section(1)));
    auto* typed = dynamic_cast<tavik::ModifierClamp<Vector3>*>(clamp.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(Vector3(0, 0, 0), typed->GetMinimum());
    EXPECT_EQ(Vector3(1, 2, 3), typed->GetMaximum());

    EXPECT_EQ(nullptr, ModifierLoader::Deserialize(section(2)));
    EXPECT_EQ(nullptr, ModifierLoader::Deserialize(section(3)));
    // A clamp without its maximum gives null in this form, where the binary form throws.
    EXPECT_EQ(nullptr, ModifierLoader::Deserialize(section(4)));
    {
        tavik_test::WarningRecorder warnings; // the kind is not a typed parameter
        EXPECT_EQ(nullptr, ModifierLoader::Deserialize(section(5)));
    }
    EXPECT_EQ(nullptr, ModifierLoader::Deserialize(nullptr));
}

} // namespace
