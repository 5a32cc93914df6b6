/*
 * Writes a container of variables to bytes, reads them back into a tree, and checks both the bytes
 * and the values afterwards. Reading matches entries by name: it sets what the tree has, skips
 * what it lacks and creates nothing. The helpers build trees, change values and report how many
 * bytes were consumed, which shows that skipped entries are read past properly. Input that is cut,
 * corrupt or nested too deeply must raise before any value of the tree has changed.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/StateSnapshot.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_base/EncryptedString.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/TextWriter.h>

#include <cstring>
#include <functional>
#include <string>

namespace ai_test {
namespace {

using tavik::ContainerResource;
using tavik::VariableResource;

// A tree "global.snap": lives (u32), name (string), "" (f32), and the
// container "inner" with ratio (f32) and the container "deeper" with flag
// (bool).
class StateSnapshotTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        ContainerResource* snap = Container(nullptr, "snap");
        Variable(snap, "lives", ozm_base::Any(3u));
        Variable(snap, "name", ozm_base::Any(oxa::BasicString("Ada")));
        Variable(snap, "", ozm_base::Any(0.5f));
        ContainerResource* inner = Container(snap, "inner");
        Variable(inner, "ratio", ozm_base::Any(0.25f));
        Variable(Container(inner, "deeper"), "flag", ozm_base::Any(true));
    }

    // Without a parent the container goes straight into the global context and becomes reachable
    // as "global." plus its name.
    static ContainerResource* Container(ContainerResource* parent, const char* name)
    {
        ContainerResource* container = ContainerResource::Create();
        container->SetName(name);
        if (parent)
            parent->AddChild(container);
        else
            Manager()->GetGlobalContext()->AddResource(container);
        return container;
    }
    static void Variable(ContainerResource* parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent->AddChild(variable);
    }
    // Gives T() when the variable does not hold a T. A wrong type therefore shows up as 0, an
    // empty string or false, and not as a failure.
    template <class T>
    static T Value(const char* path)
    {
        ai::ResPtr handle(path);
        const T* value = handle.Cast<VariableResource>()->GetValue()->Get<T>();
        return value ? *value : T();
    }
    static void Set(const char* path, const ozm_base::Any& value)
    {
        ai::ResPtr handle(path);
        handle.Cast<VariableResource>()->SetValue(value);
    }

    // Also checks that the operator returns the writer it was given, so that calls can be chained.
    template <class Writer = oxa::BinaryWriter>
    static std::string Write(const char* path)
    {
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            Writer writer(&stream, nullptr);
            ai::ResPtr handle(path);
            EXPECT_EQ(&(writer << handle), &writer);
        });
    }
    // Reads the bytes into the tree at `path`; how many bytes were read.
    template <class Reader = oxa::BinaryReader>
    static uint32_t Read(const std::string& bytes, const char* path)
    {
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        Reader reader(&stream, nullptr);
        ai::ResPtr handle(path);
        // Readers use the same operator as writers. For a reader it fills the tree from the
        // stream.
        reader << handle;
        return stream.GetPosition();
    }

    // Every value of the tree, in one text.
    static std::string Values()
    {
        // Right after SetUp this is "3 Ada 0.500000 0.250000 on". The path "global.snap." with its
        // final dot names the variable whose name is empty.
        return std::to_string(Value<uint32_t>("global.snap.lives")) + " " + Value<oxa::BasicString>("global.snap.name").c_str() +
               " " + std::to_string(Value<float>("global.snap.")) + " " +
               std::to_string(Value<float>("global.snap.inner.ratio")) + " " +
               (Value<bool>("global.snap.inner.deeper.flag") ? "on" : "off");
    }
    // Gives these four variables values other than those of SetUp, so that a later read is
    // visible. The unnamed one stays at 0.5.
    static void ChangeAll()
    {
        Set("global.snap.lives", ozm_base::Any(9u));
        Set("global.snap.name", ozm_base::Any(oxa::BasicString("Bo")));
        Set("global.snap.inner.ratio", ozm_base::Any(2.0f));
        Set("global.snap.inner.deeper.flag", ozm_base::Any(false));
    }
};

// The four bytes in the order of the machine, which is what the native writer produces.
std::string U32(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

TEST_F(StateSnapshotTest, TheFormIsCountsThenScrambledNamesAndTypedValues)
{
    Container(nullptr, "empty");
    // No variables and no containers: two counts and nothing else, 8 bytes in all.
    EXPECT_EQ(Write("global.empty"), U32(0) + U32(0));

    ContainerResource* one = Container(nullptr, "one");
    Variable(one, "ab", ozm_base::Any(7u));
    Variable(Container(one, "c"), "", ozm_base::Any(true));
    // Names are scrambled byte by byte, while their lengths stay plain.
    const std::string scrambled{char(ozm_base::EncryptedString::SwizzleByte('a')),
                                char(ozm_base::EncryptedString::SwizzleByte('b'))};
    // One byte before each value tells its type: 3 for a uint32_t and 9 for a bool.
    const std::string code_u32(1, char(3));
    const std::string code_bool(1, char(9));
    // A container is its variable count, its variables, its container count and then each nested
    // container with its name. Here the outer part takes 4 + 4 + 2 + 1 + 4 bytes, the count and
    // name of "c" 9 more, and its content 14, which makes 38.
    EXPECT_EQ(Write("global.one"), U32(1) + U32(2) + scrambled + code_u32 + U32(7) + U32(1) + U32(1) +
                                       std::string(1, char(ozm_base::EncryptedString::SwizzleByte('c'))) +
                                       // the empty name: its length and nothing more
                                       U32(1) + U32(0) + code_bool + std::string(1, char(1)) + U32(0));
}

TEST_F(StateSnapshotTest, ASnapshotReadsBackThroughEitherByteOrder)
{
    const std::string before = Values();
    struct Case {
        const char* order;
        std::function<std::string()> write;
        std::function<uint32_t(const std::string&)> read;
    };
    const Case cases[] = {
        {"native", [] { return Write<oxa::BinaryWriter>("global.snap"); },
         [](const std::string& bytes) { return Read<oxa::BinaryReader>(bytes, "global.snap"); }},
        {"swapped", [] { return Write<oxa::BinarySwapperWriter>("global.snap"); },
         [](const std::string& bytes) { return Read<oxa::BinarySwapperReader>(bytes, "global.snap"); }},
    };
    for (const Case& c : cases) {
        const std::string bytes = c.write();
        // Changed between writing and reading, so the old values can only come back from the
        // bytes.
        ChangeAll();
        EXPECT_EQ(c.read(bytes), bytes.size()) << c.order;
        EXPECT_EQ(Values(), before) << c.order;
    }
    // Shows that the swapping writer really swaps. Were both forms equal, the second case would
    // prove nothing new.
    EXPECT_NE(Write<oxa::BinaryWriter>("global.snap"), Write<oxa::BinarySwapperWriter>("global.snap"));
}

TEST_F(StateSnapshotTest, TheTextFormLabelsEveryTextItWrites)
{
    const std::string text = oxa::test::MemoryStreamBytes([](oxa::OutputMemoryStream& stream) {
        oxa::TextWriter writer(&stream);
        ai::ResPtr handle("global.snap");
        writer << handle;
    });
    // Seven names and the one string value, each with its length.
    size_t sizes = 0;
    for (size_t at = text.find("Size"); at != std::string::npos; at = text.find("Size", at + 1))
        ++sizes;
    EXPECT_EQ(sizes, 8u) << text;
    EXPECT_NE(text.find("String"), std::string::npos);
}

TEST_F(StateSnapshotTest, WhatTheTreeNoLongerHasIsSkippedAndWhatTheSnapshotLacksIsKept)
{
    // Written from a richer tree: a variable and a nested container that
    // the tree will not have, around the ones it keeps.
    ContainerResource* richer = Container(nullptr, "richer");
    Variable(richer, "aaa_gone", ozm_base::Any(oxa::BasicString("old")));
    Variable(richer, "lives", ozm_base::Any(5u));
    Variable(richer, "name", ozm_base::Any(1.5f)); // now of another type
    ContainerResource* old = Container(richer, "a_old");
    // Has the same name and path end as a variable the tree keeps. Its 8 must be skipped along
    // with "a_old" and not land in "global.snap.inner".
    Variable(Container(old, "inner"), "ratio", ozm_base::Any(8.0f));
    Variable(Container(richer, "inner"), "ratio", ozm_base::Any(0.75f));
    // Begins like the container "inner" but is a variable of its own, which the tree lacks.
    Variable(richer, "inner_var", ozm_base::Any(1u));
    const std::string bytes = Write("global.richer");

    Set("global.snap.inner.deeper.flag", ozm_base::Any(false));
    // All bytes are consumed, so entries without a counterpart are read past at their full length
    // and those after them still arrive.
    EXPECT_EQ(Read(bytes, "global.snap"), bytes.size());
    EXPECT_EQ(Value<uint32_t>("global.snap.lives"), 5u);
    EXPECT_EQ(Value<float>("global.snap.inner.ratio"), 0.75f);
    EXPECT_EQ(Value<float>("global.snap."), 0.5f);                  // not in the snapshot
    EXPECT_FALSE(Value<bool>("global.snap.inner.deeper.flag"));      // not in the snapshot
    EXPECT_FALSE(ai::ResPtr::ResourceExist("global.snap.aaa_gone")); // nothing made
    EXPECT_FALSE(ai::ResPtr::ResourceExist("global.snap.a_old"));
}

// A handle to a variable writes no bytes and reads none, without raising. A path that names
// nothing raises in both directions.
TEST_F(StateSnapshotTest, OnlyAPlainContainerIsSerialised)
{
    EXPECT_EQ(Write("global.snap.lives"), "");
    EXPECT_EQ(Read(Write("global.snap"), "global.snap.lives"), 0u);
    EXPECT_EQ(Value<uint32_t>("global.snap.lives"), 3u);
    EXPECT_THROW(Write("global.nothing"), oxa::Exception);
    EXPECT_THROW(Read(U32(0) + U32(0), "global.nothing"), oxa::Exception);
}

TEST_F(StateSnapshotTest, ABrokenSnapshotRaisesAndLeavesTheTreeAsItWas)
{
    // The bytes hold the values of SetUp while the tree holds others, so even one value applied
    // too early would show in Values().
    const std::string bytes = Write("global.snap");
    ChangeAll();
    const std::string changed = Values();
    // Cut anywhere, it reads nothing into the tree.
    for (size_t size = 0; size < bytes.size(); ++size) {
        // Even a cut just before the last byte must leave no trace, so no value may be set until
        // the whole input has been read.
        EXPECT_THROW(Read(bytes.substr(0, size), "global.snap"), oxa::Exception) << size;
        ASSERT_EQ(Values(), changed) << size;
    }

    // A count far past the data, a name longer than the data, a type
    // nobody knows.
    const std::string code_u32(1, char(3));
    // The last input is well formed except for its type: one variable, an empty name, type code 99
    // and a container count of 0.
    for (const std::string& corrupt :
         {U32(0xffffffffu), U32(1) + U32(0x7fffffffu) + "ab", U32(1) + U32(0) + std::string(1, char(99)) + U32(0)}) {
        EXPECT_THROW(Read(corrupt, "global.snap"), oxa::Exception);
        EXPECT_EQ(Values(), changed);
    }

    // Containers nested past 64 are refused, not walked down the stack.
    const auto nested = [&](uint32_t depth) {
        std::string text;
        for (uint32_t i = 0; i < depth; ++i)
            text += U32(0) + U32(1) + U32(1) + std::string(1, char(ozm_base::EncryptedString::SwizzleByte('z')));
        text += U32(0) + U32(0);
        return text;
    };
    // The tree has no "z", so all these levels are merely skipped. The limit of 64 counts for
    // skipped containers too.
    EXPECT_EQ(Read(nested(64), "global.snap"), nested(64).size());
    EXPECT_THROW(Read(nested(65), "global.snap"), oxa::Exception);
    EXPECT_THROW(Read(nested(100000), "global.snap"), oxa::Exception);
    EXPECT_EQ(Values(), changed);
}

} // namespace
} // namespace ai_test
