/*
 * Parameter lists describe members of an object by identifier, type, offset and validator, and
 * these tests check that the description works on raw memory. A marked Block stands in for the
 * object, so that the bytes a default writes, and those it must leave alone, can both be seen.
 * Further tests cover lookup, sections, and the manager that maps class identifiers to lists,
 * through which one class takes over the parameters of another. The manager is a singleton holding
 * pointers to lists, so the tests that register local lists also unregister them.
 */
#include "RegistryFixture.h"

#include <selk/ParameterList.h>
#include <selk/ParameterListManager.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace selk_test {
namespace {

using selk::ParameterList;

// Room for any member at any offset, filled with a marker so that the bytes a
// default writes stand out.
struct Block {
    // The largest type tested, a 4x4 matrix of floats, fills bytes 8 to 71 when placed at offset
    // 8, which leaves 88 bytes behind it to check for overruns.
    alignas(16) unsigned char bytes[160];
    Block() { std::memset(bytes, 0xAB, sizeof(bytes)); }
    template <class T>
    T Read(uint32_t offset) const
    {
        T value;
        // Copying the bytes avoids reading through a cast pointer, which would break the aliasing
        // rules and need a suitably aligned offset.
        std::memcpy(&value, bytes + offset, sizeof(T));
        return value;
    }
    bool Untouched(uint32_t from, uint32_t to) const
    {
        // The range is half open: `to` itself is not looked at, so the size of the block can be
        // passed as the end.
        for (uint32_t i = from; i < to; ++i) {
            if (bytes[i] != 0xAB)
                return false;
        }
        return true;
    }
};

// V cannot be deduced from decltype(V::m_Default), so callers name the validator. In return the
// arguments take the member's type, and braces such as {1, 2, 3} convert to it.
template <class V>
V RangeOf(decltype(V::m_Default) value, decltype(V::m_Default) low, decltype(V::m_Default) high)
{
    V validator;
    validator.m_Default = value;
    validator.m_Min = low;
    validator.m_Max = high;
    return validator;
}

// For validators that have no bounds, or whose bounds do not matter to the test; the other members
// stay as the constructor set them.
template <class V>
V DefaultOf(decltype(V::m_Default) value)
{
    V validator;
    validator.m_Default = value;
    return validator;
}

// Adds one parameter of a type at offset 8 and checks what its default
// writes, byte for byte, and that nothing around it changed.
template <class T, class V>
void ExpectWritesDefault(ParameterList::ParameterType type, const V& validator)
{
    // One test calls this helper for twelve types; the trace adds the type's number to a failure,
    // which would otherwise point at the same line for all.
    SCOPED_TRACE(static_cast<int>(type));
    ParameterList list;
    list.AddParameter(7, type, 8, "m_Member", "Member", validator);
    ASSERT_EQ(list.GetParamNb(), 1u);
    const ParameterList::ParameterEntry* entry = list.GetParameterEntryFromIndex(0);
    EXPECT_EQ(entry->GetId(), 7u);
    EXPECT_EQ(entry->GetType(), type);
    EXPECT_EQ(entry->GetOffset(), 8u);
    EXPECT_STREQ(entry->GetName(), "m_Member");
    EXPECT_STREQ(entry->GetDescription(), "Member");
    EXPECT_EQ(entry->GetFlags(), 0u);
    // The validator's payload was copied in full.
    EXPECT_EQ(std::memcmp(&static_cast<const V&>(entry->GetValidators()), &validator, sizeof(V)), 0);

    Block block;
    list.SetParametersDefault(block.bytes);
    // T is the type of the member itself, and its size sets the limits. For an int32_t, bytes 8 to
    // 11 must hold the default, while 0 to 7 and 12 to 159 keep the marker.
    EXPECT_EQ(std::memcmp(block.bytes + 8, &validator.m_Default, sizeof(T)), 0);
    EXPECT_TRUE(block.Untouched(0, 8));
    EXPECT_TRUE(block.Untouched(8 + sizeof(T), sizeof(block.bytes)));
}

TEST_F(RegistryFixture, EveryParameterTypeWritesItsDefaultAtItsOffset)
{
    using namespace selk;
    // The values are chosen so that mistakes show: the components of the vectors and of the
    // smaller matrices all differ, so a swapped or shortened copy would not compare equal.
    ExpectWritesDefault<int32_t>(ParameterList::S32, RangeOf<ParameterValidator_S32>(-5, -10, 10));
    ExpectWritesDefault<float>(ParameterList::F32, RangeOf<ParameterValidator_F32>(2.5f, 0.0f, 4.0f));
    ExpectWritesDefault<oxa::Vector2>(
        ParameterList::F32_2, RangeOf<ParameterValidator_F32_2>({1, 2}, {0, 0}, {9, 9}));
    ExpectWritesDefault<oxa::Vector3>(
        ParameterList::F32_3, RangeOf<ParameterValidator_F32_3>({1, 2, 3}, {0, 0, 0}, {9, 9, 9}));
    ExpectWritesDefault<oxa::Vector4>(ParameterList::F32_4, RangeOf<ParameterValidator_F32_4>(
                                                                {1, 2, 3, 4}, {0, 0, 0, 0}, {9, 9, 9, 9}));
    ExpectWritesDefault<oxa::Matrix22>(ParameterList::F32_2x2, DefaultOf<ParameterValidator_F32_2x2>({1, 2, 3, 4}));
    ExpectWritesDefault<oxa::Matrix33>(ParameterList::F32_3x3,
                                       DefaultOf<ParameterValidator_F32_3x3>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ExpectWritesDefault<oxa::Matrix44>(ParameterList::F32_4x4,
                                       DefaultOf<ParameterValidator_F32_4x4>(oxa::Matrix44::Identity));
    ExpectWritesDefault<oxa::Color>(ParameterList::COLOR_F32_4, RangeOf<ParameterValidator_COLOR_F32_4>(
                                                                    {0.5f, 0.25f, 0.125f, 1.0f}, {}, {}));
    // Four different bytes, so that a change in their order would be noticed.
    ExpectWritesDefault<oxa::ColorPacked>(
        ParameterList::COLOR_U32,
        RangeOf<ParameterValidator_COLOR_U32>(oxa::ColorPacked(0x11223344u), oxa::ColorPacked(0u), {}));
    ExpectWritesDefault<bool>(ParameterList::BOOL, DefaultOf<ParameterValidator_BOOL>(true));
    ExpectWritesDefault<uint32_t>(ParameterList::U32, RangeOf<ParameterValidator_U32>(42u, 1u, 100u));
}

TEST(ParameterValidatorTest, ColourValidatorsStartWhite)
{
    // The default and both bounds start at the same white, so a colour validator that is not
    // filled in describes a range of a single colour.
    const selk::ParameterValidator_COLOR_F32_4 colour;
    EXPECT_EQ(colour.m_Default.r, 1.0f);
    EXPECT_EQ(colour.m_Min.g, 1.0f);
    EXPECT_EQ(colour.m_Max.a, 1.0f);
    const selk::ParameterValidator_COLOR_U32 packed;
    EXPECT_EQ(packed.m_Default.GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(packed.m_Min.GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(packed.m_Max.GetValue(), 0xFFFFFFFFu);
}

TEST(ParameterListTest, TypesWithoutEntryClassAddNothing)
{
    ParameterList list;
    const selk::ParameterValidator_U32 validator;
    // The values 10 and 13 have no entry class behind them. The call then adds no entry, so
    // callers cannot count on GetParamNb growing with each call.
    list.AddParameter(1, static_cast<ParameterList::ParameterType>(10), 0, "a", "A", validator);
    list.AddParameter(2, static_cast<ParameterList::ParameterType>(13), 0, "b", "B", validator);
    EXPECT_EQ(list.GetParamNb(), 0u);
}

TEST(ParameterListTest, LaterDefaultsOverwriteEarlierOnesInOrderOfAddition)
{
    ParameterList list;
    // The vector covers bytes 36 to 47 and the float added next covers 40 to 43, which is the
    // vector's y. Written in order of addition, y ends as 5 while x and z stay 0; the reverse
    // order would leave 0 there.
    list.AddParameter(100, ParameterList::F32_3, 36, "m_Gravity", "Gravity Force",
                      RangeOf<selk::ParameterValidator_F32_3>({0, 0, 0}, {0, 0, 0}, {0, 0, 0}));
    list.AddParameter(101, ParameterList::F32, 40, "m_Scale", "Scale",
                      RangeOf<selk::ParameterValidator_F32>(5.0f, 0.0f, 10.0f));
    Block block;
    list.SetParametersDefault(block.bytes);
    EXPECT_EQ(block.Read<float>(36), 0.0f);
    EXPECT_EQ(block.Read<float>(40), 5.0f);
    EXPECT_EQ(block.Read<float>(44), 0.0f);
}

TEST(ParameterListTest, LookupsFindTheFirstEntryOfAnIdentifier)
{
    ParameterList list;
    // Two entries share identifier 5 but differ in type and offset, so the results below tell
    // which of them was found.
    list.AddParameter(5, ParameterList::F32, 4, "m_First", "First", RangeOf<selk::ParameterValidator_F32>(0, 0, 1));
    list.AddParameter(5, ParameterList::U32, 12, "m_Second", "Second", selk::ParameterValidator_U32());
    EXPECT_EQ(list.GetParamNb(), 2u);
    EXPECT_STREQ(list.GetParameterEntryFromId(5)->GetName(), "m_First");
    EXPECT_EQ(list.GetParameterEntryFromId(6), nullptr);

    Block block;
    // Starts as a type that is not the expected one, so finding F32 afterwards proves that the
    // lookup wrote it.
    ParameterList::ParameterType type = ParameterList::S32;
    EXPECT_EQ(list.GetParameterFromId(5, block.bytes, type), block.bytes + 4);
    EXPECT_EQ(type, ParameterList::F32);
    EXPECT_EQ(list.GetParameterFromId(6, block.bytes, type), nullptr);

    // A value is written as it is, whatever the bounds say.
    static_cast<const selk::ParameterEntry_F32*>(list.GetParameterEntryFromId(5))
        ->SetParameterValue(block.bytes, 7.5f);
    // 7.5 is above the upper bound of 1 given when the entry was added, and it is stored without
    // being clamped.
    EXPECT_EQ(block.Read<float>(4), 7.5f);
}

TEST(ParameterListTest, ClearingFreesTheEntriesAndTheInitialisedMark)
{
    ParameterList list;
    list.AddParameter(1, ParameterList::BOOL, 0, "m_On", "On", selk::ParameterValidator_BOOL());
    // Set by hand, so that the check after clearing can tell a reset mark from one that was never
    // set.
    list.SetInitialized(true);
    list.ClearParameterList();
    EXPECT_EQ(list.GetParamNb(), 0u);
    EXPECT_FALSE(list.IsInitialized());
}

TEST_F(RegistryFixture, SectionsAreKeptOnlyWhileInfoIsKept)
{
    // Information is not being kept at this point, so BeginSection records nothing and EndSection
    // has nothing to leave; the current section remains 0, the top level.
    ParameterList dropped;
    dropped.BeginSection("Emitter");
    dropped.EndSection();
    EXPECT_EQ(dropped.GetSectionCount(), 0u);
    EXPECT_EQ(dropped.GetCurrentSection(), 0);

    // The flag is static and therefore shared by all lists, not a setting of one of them.
    ParameterList::KeepInfo(true);
    ASSERT_TRUE(ParameterList::IsInfoKept());
    ParameterList list;
    list.EndSection(); // none open: stays at the top level
    EXPECT_EQ(list.GetCurrentSection(), 0);
    list.BeginSection("A");
    list.BeginSection("B");
    // Ending B returns to its parent A, so C becomes a sibling of B with parent 1, not a child
    // with parent 2. Numbers start at 1, as 0 stands for the top level.
    list.EndSection();
    list.BeginSection("C");
    ASSERT_EQ(list.GetSectionCount(), 3u);
    EXPECT_EQ(list.GetSection(1).m_Name, "A");
    EXPECT_EQ(list.GetSection(1).m_Parent, 0);
    EXPECT_EQ(list.GetSection(2).m_Name, "B");
    EXPECT_EQ(list.GetSection(2).m_Parent, 1);
    EXPECT_EQ(list.GetSection(3).m_Name, "C");
    EXPECT_EQ(list.GetSection(3).m_Parent, 1);
    EXPECT_EQ(list.GetCurrentSection(), 3);
}

TEST_F(RegistryFixture, BaseClassParametersAreAddedAtAnOffset)
{
    ParameterList base;
    base.AddParameter(1, ParameterList::F32, 0, "m_Radius", "Radius",
                      RangeOf<selk::ParameterValidator_F32>(2.0f, 0.0f, 3.0f));
    base.AddParameter(2, ParameterList::U32, 4, "m_Count", "Count", RangeOf<selk::ParameterValidator_U32>(9, 0, 9));
    // The manager keeps the address of the list, so `base` has to stay alive for as long as it is
    // registered.
    selk::ParameterListManager::GetInstance().RegisterParameterList(0x100, &base);

    ParameterList derived;
    derived.AddParameter(10, ParameterList::BOOL, 0, "m_On", "On", DefaultOf<selk::ParameterValidator_BOOL>(true));
    // The offset is added to that of each entry taken over: 0 + 32 = 32 for the radius and 4 + 32
    // = 36 for the count. They follow the derived list's own entry.
    derived.RegisterBaseClassParameters(0x100, 32);
    derived.RegisterBaseClassParameters(0x999, 64); // no such class: nothing
    ASSERT_EQ(derived.GetParamNb(), 3u);
    EXPECT_EQ(derived.GetParameterEntryFromIndex(1)->GetOffset(), 32u);
    EXPECT_EQ(derived.GetParameterEntryFromIndex(2)->GetOffset(), 36u);
    EXPECT_STREQ(derived.GetParameterEntryFromIndex(2)->GetName(), "m_Count");

    Block block;
    derived.SetParametersDefault(block.bytes);
    EXPECT_EQ(block.Read<bool>(0), true);
    EXPECT_EQ(block.Read<float>(32), 2.0f);
    EXPECT_EQ(block.Read<uint32_t>(36), 9u);
    // Has to happen before `base` goes out of scope, or the singleton would be left with a
    // dangling pointer for later tests.
    selk::ParameterListManager::GetInstance().UnRegisterParameterList(0x100);
}

TEST_F(RegistryFixture, UnregisteringAListRegisteredTwiceRemovesTheFirstRecordOnly)
{
    selk::ParameterListManager& manager = selk::ParameterListManager::GetInstance();
    ParameterList first;
    ParameterList second;
    first.AddParameter(1, ParameterList::BOOL, 0, "m_On", "On", selk::ParameterValidator_BOOL());
    second.AddParameter(1, ParameterList::BOOL, 0, "m_On", "On", selk::ParameterValidator_BOOL());
    // Both records are kept under the same identifier, and lookups return the earlier one.
    manager.RegisterParameterList(0x200, &first);
    manager.RegisterParameterList(0x200, &second);
    EXPECT_EQ(manager.GetParameterList(0x200), &first);

    // Unregistering also clears the list it removes, which is why `first` is empty afterwards. The
    // second record is untouched and now answers the lookup.
    manager.UnRegisterParameterList(0x200);
    EXPECT_EQ(first.GetParamNb(), 0u);
    EXPECT_EQ(second.GetParamNb(), 1u);
    EXPECT_EQ(manager.GetParameterList(0x200), &second);
    manager.UnRegisterParameterList(0x300); // unknown: no change
    EXPECT_EQ(manager.GetParameterList(0x200), &second);
    // Takes out the remaining record, so that no pointer to a local list stays behind in the
    // manager.
    manager.UnRegisterParameterList(0x200);
    EXPECT_EQ(manager.GetParameterList(0x200), nullptr);
}

} // namespace
} // namespace selk_test
