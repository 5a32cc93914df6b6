/*
 * Checks the type information of the sound layer's classes against a table. Cases builds the table
 * through three helpers, one for each kind of class: abstract with a record, stored with a record,
 * and stored without one. The first test walks the table, compares each record's name and parent,
 * then makes an object where it can and compares its type, its base offset and its file
 * descriptor. The second test checks that related classes are not mistaken for each other.
 */
#include <ozm_snd/Familly.h>
#include <ozm_snd/InitValue.h>
#include <ozm_snd/Loader.h>
#include <ozm_snd/Project.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Setting.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundList.h>
#include <ozm_snd/VirtualPanning.h>

#include <ozm_base/Object.h>

#include <base/ClassDescriptor.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ozm_base::Class;

// One class of the layer: the record it answers (its own, or the object
// record for the classes that have none), that record's expected name and
// parent, and for the stored classes the descriptor name and a way to make one.
struct ClassCase {
    std::string label;
    const Class* type = nullptr;
    std::string record;           // empty: the class answers the object record
    const Class* parent = nullptr;
    std::string descriptor;       // empty: never stored on its own
    oxa::ClassDescriptor* (*staticDescriptor)() = nullptr;
    // Left empty for abstract classes, which makes the test stop after the record checks.
    std::function<std::unique_ptr<snd::Loadable>()> make;
};

// For a class that has a record but cannot be made on its own. The record's name doubles as the
// label in failure messages.
template <class T>
ClassCase Abstract(const std::string& record, const Class* parent)
{
    return {record, T::GetStaticType(), record, parent, "", nullptr, nullptr};
}

// For a class that has its own record and is also stored. T needs a default constructor, and the
// made object is held through its Loadable base.
template <class T>
ClassCase Recorded(const std::string& record, const Class* parent, const std::string& descriptor)
{
    return {record,
            T::GetStaticType(),
            record,
            parent,
            descriptor,
            [] { return &T::GetStaticClassDescriptor(); },
            [] { return std::unique_ptr<snd::Loadable>(new T); }};
}

// For a stored class that answers the object record. The record name stays empty because these
// classes share that one record, so the check that no two cases have the same record would fail
// for them.
template <class T>
ClassCase Unrecorded(const std::string& descriptor)
{
    return {descriptor,
            ozm_base::Object::GetStaticType(),
            "",
            nullptr,
            descriptor,
            [] { return &T::GetStaticClassDescriptor(); },
            [] { return std::unique_ptr<snd::Loadable>(new T); }};
}

// Adds the five classes of one value type. The type's name appears in two spellings that must both
// match exactly: for float, the record is "InitValueConst<oxaF32>" and the descriptor is
// "snd::InitValueConst < oxaF32 >", with spaces.
template <class T>
void AddValueClasses(std::vector<ClassCase>& cases, const std::string& name)
{
    const Class* value = snd::InitValue<T>::GetStaticType();
    const Class* set = snd::InitValueSet<T>::GetStaticType();
    cases.push_back(Abstract<snd::InitValue<T>>("InitValue<" + name + ">", ozm_base::Object::GetStaticType()));
    cases.push_back(Recorded<snd::InitValueConst<T>>("InitValueConst<" + name + ">", value,
                                                     "snd::InitValueConst < " + name + " >"));
    cases.push_back(Recorded<snd::InitValueRange<T>>("InitValueRange<" + name + ">", value,
                                                     "snd::InitValueRange < " + name + " >"));
    cases.push_back(Abstract<snd::InitValueSet<T>>("InitValueSet<" + name + ">", value));
    // The parent here is the set, not the value: a sequence is two steps away from InitValue.
    cases.push_back(Recorded<snd::InitValueSequence<T>>("InitValueSequence<" + name + ">", set,
                                                        "snd::InitValueSequence < " + name + " >"));
}

// Four value types with five classes each, three rules classes and seven without a record make 30
// cases. A new class of the layer has to be added here by hand to be checked.
std::vector<ClassCase> Cases()
{
    std::vector<ClassCase> cases;
    AddValueClasses<uint32_t>(cases, "oxaU32");
    AddValueClasses<int32_t>(cases, "oxaS32");
    AddValueClasses<float>(cases, "oxaF32");
    AddValueClasses<oxa::Vector3>(cases, "oxa::Vector3");
    const Class* rules = snd::Rules::GetStaticType();
    cases.push_back(Abstract<snd::Rules>("Rules", ozm_base::Object::GetStaticType()));
    cases.push_back(Recorded<snd::FamillyPlaying>("FamillyPlaying", rules, "snd::FamillyPlaying"));
    cases.push_back(Recorded<snd::FamillyPlayingSound>("FamillyPlayingSound", rules, "snd::FamillyPlayingSound"));
    cases.push_back(Unrecorded<snd::Familly>("snd::Familly"));
    cases.push_back(Unrecorded<snd::VirtualPanning>("snd::VirtualPanning"));
    cases.push_back(Unrecorded<snd::Project>("snd::Project"));
    cases.push_back(Unrecorded<snd::Sequence>("snd::Sequence"));
    cases.push_back(Unrecorded<snd::Setting>("snd::Setting"));
    cases.push_back(Unrecorded<snd::Sound>("snd::Sound"));
    cases.push_back(Unrecorded<snd::SoundList>("snd::SoundList"));
    return cases;
}

TEST(TypeRecord, EveryClassNamesItsRecordParentAndDescriptor)
{
    // Comes first, so that the search by name further down can find the descriptors.
    snd::RegisterDescriptors();
    const Class* object = ozm_base::Object::GetStaticType();
    std::vector<const Class*> seen;
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(nullptr, c.type);
        if (!c.record.empty()) {
            EXPECT_EQ(c.record, c.type->GetName());
            // Ends the test when the count is wrong, because the next line reads base 0.
            ASSERT_EQ(1u, c.type->GetNbBaseClass());
            EXPECT_EQ(c.parent, c.type->GetBaseClass(0));
            EXPECT_TRUE(c.type->IsInstanceOf(object));
            // Records are told apart by identity: each class has its own.
            for (const Class* other : seen)
                EXPECT_NE(other, c.type);
            seen.push_back(c.type);
        }
        if (!c.make)
            continue;

        const std::unique_ptr<snd::Loadable> made = c.make();
        EXPECT_EQ(c.type, made->GetType());
        // The type is asked again through the object base, which must lead to the same record as
        // the call on the whole object.
        const ozm_base::Object& asObject = *made;
        EXPECT_EQ(c.type, asObject.GetType());
        // The offset the record gives for the object part is where it is.
        const auto* whole = reinterpret_cast<const char*>(made.get());
        EXPECT_EQ(reinterpret_cast<const char*>(&asObject) - whole, made->GetType()->GetBaseVirtualFatOffset(object));

        // The descriptor stores the class under its file name, and the
        // archive finds the same descriptor by that name.
        oxa::ClassDescriptor* descriptor = c.staticDescriptor();
        EXPECT_EQ(c.descriptor, descriptor->GetClassName());
        // The static getter, the object itself and the lookup by name must all lead to one
        // descriptor, compared by address.
        EXPECT_EQ(descriptor, made->GetClassDescriptor());
        EXPECT_EQ(descriptor, oxa::ClassDescriptor::Find(c.descriptor.c_str()));
    }
}

TEST(TypeRecord, SiblingRulesAreNotEachOther)
{
    const snd::FamillyPlayingSound sounding;
    EXPECT_TRUE(sounding.GetType()->IsInstanceOf(snd::Rules::GetStaticType()));
    // Both classes have Rules as their parent, and neither the shared parent nor the similar name
    // makes one an instance of the other.
    EXPECT_FALSE(sounding.GetType()->IsInstanceOf(snd::FamillyPlaying::GetStaticType()));
    // The value type is part of the identity, so the unsigned and signed versions are unrelated.
    EXPECT_FALSE(snd::InitValueConst<uint32_t>::GetStaticType()->IsInstanceOf(snd::InitValue<int32_t>::GetStaticType()));
    // The search goes up more than one level, from the sequence through the set to the value.
    EXPECT_TRUE(snd::InitValueSequence<float>::GetStaticType()->IsInstanceOf(snd::InitValue<float>::GetStaticType()));
}

} // namespace
