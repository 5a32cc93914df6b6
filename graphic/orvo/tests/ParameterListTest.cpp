/*
 * Tests the list that describes the parameters of a class: an entry holds a type, an id and an
 * offset, and optionally a name and further information. The list is shared by the instances of a
 * class, so a lookup combines the stored offset with the object passed in. Whether names and
 * sections are recorded depends on a switch that has to be set before parameters are added.
 * Clearing releases what the entries hold and lowers the initialized flag, after which the next
 * instance fills the list again.
 */
#include "ParameterTestSupport.h"

#include <base/Mem.h>
#include <base/PoolAllocator.h>

#include <cstring>

namespace orvo_test {
namespace {

using orvo::Parameter;
using orvo::ParameterList;

TEST_F(ParameterFixture, ListWithoutInformationKeepsEntriesOnly)
{
    ParameterList list;
    EXPECT_EQ(list.GetParamNb(), 0u);
    EXPECT_FALSE(list.IsInitialized());

    // Information is off in this test, so the section calls leave no trace in the list.
    list.BeginSection("ignored");
    list.AddParameter(Parameter::PARAMETERTYPE_F32, "a", 5, true, 8, Parameter::GUITYPE_DEFAULT, nullptr);
    list.AddParameter(Parameter::PARAMETERTYPE_S32, "b", 5, false, 16, Parameter::GUITYPE_DEFAULT, nullptr);
    // A null name is accepted here, because no name is recorded.
    list.AddParameter(Parameter::PARAMETERTYPE_BOOL, nullptr, 6, false, 24, Parameter::GUITYPE_BOOL, nullptr);
    list.EndSection();

    ASSERT_EQ(list.GetParamNb(), 3u);
    EXPECT_TRUE(list.GetSections().empty());
    EXPECT_EQ(list.GetCurrentSection(), 0u);
    const ParameterList::Entry* second = list.GetParameterEntry(1);
    EXPECT_EQ(second->m_type, Parameter::PARAMETERTYPE_S32);
    EXPECT_EQ(second->m_offset, 16u);
    EXPECT_EQ(second->m_id, 5u);
    EXPECT_EQ(second->m_info, nullptr);

    // Ids are not unique: the earlier entry wins; unknown ids give null.
    EXPECT_EQ(list.GetParameterEntryFromId(5), list.GetParameterEntry(0));
    EXPECT_EQ(list.GetParameterEntryFromId(99), nullptr);
}

TEST_F(ParameterFixture, ListWithInformationCopiesNamesAndBuildsSectionTree)
{
    StartWithInfo(true);
    ParameterList list;
    char name[] = "speed";
    list.AddParameter(Parameter::PARAMETERTYPE_F32, name, 1, true, 8, Parameter::GUITYPE_DEFAULT, nullptr);
    // Overwrites the caller's buffer with a text of the same length. The entry still says "speed",
    // so it holds a copy and not the pointer.
    std::strcpy(name, "other");
    const ParameterList::OptionalInfo* info = list.GetParameterEntry(0)->m_info;
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->m_name, "speed");
    EXPECT_TRUE(info->m_persistenceFlag);

    list.BeginSection("a");
    list.BeginSection("b");
    list.EndSection();
    list.BeginSection("c");
    // Parents are counted from 1, with 0 for the top level. "a" has parent 0, while "b" and "c"
    // both have parent 1, because ending "b" returns to "a". With "c" open the current section is
    // 3, its index 2 plus 1.
    ASSERT_EQ(list.GetSections().size(), 3u);
    EXPECT_EQ(list.GetSections()[0].m_name, "a");
    EXPECT_EQ(list.GetSections()[0].m_parent, 0u);
    EXPECT_EQ(list.GetSections()[1].m_parent, 1u);
    EXPECT_EQ(list.GetSections()[2].m_name, "c");
    EXPECT_EQ(list.GetSections()[2].m_parent, 1u);
    EXPECT_EQ(list.GetCurrentSection(), 3u);
    list.EndSection();
    list.EndSection();
    EXPECT_EQ(list.GetCurrentSection(), 0u);
    list.EndSection(); // unbalanced: stays at the top
    EXPECT_EQ(list.GetCurrentSection(), 0u);

    // Cleared while a section is still open, to show that the current section also goes back to
    // the top.
    list.BeginSection("open");
    list.ClearParameterList();
    EXPECT_EQ(list.GetParamNb(), 0u);
    // The sections go with the entries, so defining the list again records
    // each section once.
    EXPECT_TRUE(list.GetSections().empty());
    EXPECT_EQ(list.GetCurrentSection(), 0u);
    list.BeginSection("a");
    EXPECT_EQ(list.GetSections().size(), 1u);
}

TEST_F(ParameterFixture, ClassListRecordsEveryListedParameterInDefinitionOrder)
{
    StartWithInfo(true);
    auto resource = Make();
    ParameterList& list = TestResource::ms_parameterList;
    EXPECT_TRUE(list.IsInitialized());
    // Ten listed members (the pointer parameter is not listed) and six of
    // the material.
    ASSERT_EQ(list.GetParamNb(), 15u);

    // One row for each parameter the resource lists itself, in the order of definition. `member`
    // is the address inside this instance.
    struct Expected {
        Parameter::EnumType type;
        uint32_t id;
        const Parameter* member;
        const char* name;
        Parameter::GuiType gui;
        bool persistent;
    };
    const Expected expected[] = {
        {Parameter::PARAMETERTYPE_S32, TestResource::ID_S32, &resource->m_s32, "s32", Parameter::GUITYPE_DEFAULT, true},
        {Parameter::PARAMETERTYPE_S32_3, TestResource::ID_S32_3, &resource->m_s32_3, "s32_3", Parameter::GUITYPE_DEFAULT,
         false},
        {Parameter::PARAMETERTYPE_F32, TestResource::ID_F32, &resource->m_f32, "f32", Parameter::GUITYPE_DEFAULT, true},
        {Parameter::PARAMETERTYPE_F32_3, TestResource::ID_F32_3, &resource->m_f32_3, "f32_3", Parameter::GUITYPE_DEFAULT,
         true},
        {Parameter::PARAMETERTYPE_F32_4x4, TestResource::ID_MATRIX, &resource->m_matrix, "matrix",
         Parameter::GUITYPE_DEFAULT, true},
        {Parameter::PARAMETERTYPE_COLOR_U32, TestResource::ID_COLOR_U32, &resource->m_colorU32, "colorU32",
         Parameter::GUITYPE_COLOR, true},
        {Parameter::PARAMETERTYPE_COLOR_F32_4, TestResource::ID_COLOR_F32, &resource->m_colorF32, "colorF32",
         Parameter::GUITYPE_COLOR, true},
        {Parameter::PARAMETERTYPE_ENUM, TestResource::ID_CULL, &resource->m_cull, "cull", Parameter::GUITYPE_ENUM, true},
        {Parameter::PARAMETERTYPE_BOOL, TestResource::ID_FLAG, &resource->m_flag, "flag", Parameter::GUITYPE_BOOL, true},
    };
    // The loop covers indices 0 to 8; the six parameters of the material follow from index 9.
    for (uint32_t index = 0; index < std::size(expected); ++index) {
        SCOPED_TRACE(index);
        const ParameterList::Entry* entry = list.GetParameterEntry(index);
        EXPECT_EQ(entry->m_type, expected[index].type);
        EXPECT_EQ(entry->m_id, expected[index].id);
        EXPECT_EQ(list.GetParameter(index, resource.Get()), expected[index].member);
        // The parameter knows its own offset, which has to match the one in the list.
        EXPECT_EQ(entry->m_offset, expected[index].member->GetParameterOffset());
        ASSERT_NE(entry->m_info, nullptr);
        EXPECT_STREQ(entry->m_info->m_name, expected[index].name);
        EXPECT_EQ(entry->m_info->m_guiType, expected[index].gui);
        EXPECT_EQ(entry->m_info->m_persistenceFlag, expected[index].persistent);
    }
    // One section around the vectors (sections outlive cleared entries, so
    // earlier definition passes may have left theirs before it).
    ASSERT_FALSE(list.GetSections().empty());
    EXPECT_EQ(list.GetSections().back().m_name, "vectors");
    EXPECT_EQ(list.GetCurrentSection(), 0u);
}

TEST_F(ParameterFixture, LookupByIdFindsTheMemberOfAnyInstance)
{
    // The same id leads to a different address for each instance, since only the offset is stored.
    auto first = Make();
    auto second = Make();
    ParameterList& list = TestResource::ms_parameterList;
    EXPECT_EQ(list.GetParameterFromId(TestResource::ID_F32, first.Get()), &first->m_f32);
    EXPECT_EQ(list.GetParameterFromId(TestResource::ID_F32, second.Get()), &second->m_f32);
    // The pointer parameter has an id but no entry in the list, so the search gives null, as it
    // does for an unknown id.
    EXPECT_EQ(list.GetParameterFromId(TestResource::ID_COLOR_PTR, first.Get()), nullptr);
    EXPECT_EQ(list.GetParameterFromId(12345, first.Get()), nullptr);
}

TEST_F(ParameterFixture, ClearedListIsFilledAgainByTheNextInstance)
{
    StartWithInfo(true);
    // The instance is dropped at once, but the static list keeps the entries it defined.
    Make();
    ParameterList& list = TestResource::ms_parameterList;
    const uint32_t count = list.GetParamNb();
    list.ClearParameterList();
    EXPECT_EQ(list.GetParamNb(), 0u);
    // Lowering the flag is what lets the next instance define the parameters again; with the flag
    // still up, a second instance adds nothing.
    EXPECT_FALSE(list.IsInitialized());
    auto again = Make();
    EXPECT_EQ(list.GetParamNb(), count);
    EXPECT_TRUE(list.IsInitialized());
    EXPECT_STREQ(list.GetParameterEntry(0)->m_info->m_name, "s32");
}

TEST_F(ParameterFixture, ClearingFreesWhatWasKeptEvenAfterTheSwitchWentOff)
{
    // Names and small records live in the general allocator's pool; the
    // sanitizer builds serve them from malloc instead, where the leak
    // checker watches them.
    auto* pool = dynamic_cast<oxa::PoolAllocator*>(oxa::Mem::GetSmallAlloc());
    const auto allocations = [pool] { return pool ? pool->GetTotalUsage().allocations : 0u; };
    StartWithInfo(true);
    ParameterList list;
    // Taken after the list exists but before the record is allocated, so the record is part of
    // what has to be given back.
    const uint32_t before = allocations();
    void* record = oxa::ClassAllocation::GeneralNew(16);
    // The list takes over the record: the test does not free it, and the last check expects its
    // allocation to be gone.
    list.AddParameter(Parameter::PARAMETERTYPE_S32, "kept", 1, true, 8, Parameter::GUITYPE_DEFAULT, record);
    if (pool) {
        EXPECT_GT(allocations(), before);
    }
    // Switched off before clearing. The release therefore has to go by what the entries hold and
    // not by the current state of the switch, or the name and the record would stay allocated.
    orvo::ParameterList::KeepInfo(false);
    list.ClearParameterList();
    EXPECT_EQ(allocations(), before);
}

} // namespace
} // namespace orvo_test
