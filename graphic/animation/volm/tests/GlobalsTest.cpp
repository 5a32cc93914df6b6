/*
 * Checks the library-wide state behind animations: sampling limits, the error category, the class
 * descriptor in use and the table that numbers names. This state is static, so values set by one
 * call are seen by the next, whichever test makes it. The tests therefore compare results with
 * each other, or put back what they swapped, where the starting state may vary.
 */
#include "VolmTestSupport.h"

#include <volm/AnimationDescriptor.h>
#include <volm/Globals.h>
#include <volm/IdManager.h>

#include <base/ClassDescriptor.h>
#include <base/ErrorManager.h>

#include <gtest/gtest.h>

#include <bit>

namespace {

using GlobalsTest = volmtest::VolmTest;

TEST_F(GlobalsTest, SamplingDefaultsAndSetters)
{
    // Comparing the bit pattern demands the exact float, where a decimal literal would leave the
    // rounding to the reader.
    EXPECT_EQ(std::bit_cast<uint32_t>(VOLM::Globals::GetOverSamplingDelta()), 0x3C088889u);
    EXPECT_EQ(VOLM::Globals::GetMaxNumberOfSamples(), 10);
    EXPECT_NE(VOLM::Globals::GetSingletonInstanceFast(), nullptr);

    VOLM::Globals::SetMaxNumberOfSamples(0);
    EXPECT_EQ(VOLM::Globals::GetMaxNumberOfSamples(), 10) << "0 is ignored";
    VOLM::Globals::SetMaxNumberOfSamples(1);
    EXPECT_EQ(VOLM::Globals::GetMaxNumberOfSamples(), 1);
    VOLM::Globals::SetOverSamplingDelta(-2.5f);
    EXPECT_EQ(VOLM::Globals::GetOverSamplingDelta(), -2.5f) << "any delta is taken";

    EXPECT_EQ(VOLM::Globals::ANIMATION_FILE_VERSION, 18u);
    EXPECT_EQ(VOLM::Globals::VOLM_VERSION, 0x77734110u);
}

TEST_F(GlobalsTest, CategoryIsTheLibrarysUnderRoot)
{
    const uint32_t category = VOLM::Globals::GetCategory();
    EXPECT_NE(category, oxa::ErrorManager::kRootCategory);
    EXPECT_EQ(VOLM::Globals::GetCategory(), category) << "registered once";
}

TEST_F(GlobalsTest, InitRegistersTheAnimationClassOnce)
{
    // The second Init call must find the class already registered and leave the singleton and the
    // lookup by name in agreement.
    VOLM::Globals::Init();
    VOLM::Globals::Init();
    VOLM::AnimationDescriptor* descriptor = VOLM::AnimationDescriptor::GetSingletonInstanceFast();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(oxa::ClassDescriptor::Find("VOLM::Animation"), descriptor);
    EXPECT_STREQ(descriptor->GetClassName(), "VOLM::Animation");
}

TEST_F(GlobalsTest, DescriptorInUseCanBeReplacedAndRestored)
{
    // This descriptor lives on the test's stack while Get() hands out its address, so
    // ResetToDefault() has to run before the test returns.
    class Other : public oxa::ClassDescriptor {
    public:
        Other() : ClassDescriptor("volm-test::Other") {}
        void SerializeInstance(oxa::Serializer&, void*&) override {}
    } other;
    EXPECT_EQ(&VOLM::AnimationDescriptor::Get(), VOLM::AnimationDescriptor::GetSingletonInstance());
    VOLM::AnimationDescriptor::Set(other);
    EXPECT_EQ(&VOLM::AnimationDescriptor::Get(), &other);
    VOLM::AnimationDescriptor::ResetToDefault();
    EXPECT_EQ(&VOLM::AnimationDescriptor::Get(), VOLM::AnimationDescriptor::GetSingletonInstance());
}

TEST_F(GlobalsTest, IdentifiersAreDenseAndStable)
{
    // Other tests ask for names too: only the relative numbering is fixed.
    const uint32_t first = VOLM::IdManager::GetIdFromString("globals-test first");
    const uint32_t second = VOLM::IdManager::GetIdFromString("globals-test second");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(VOLM::IdManager::GetIdFromString("globals-test first"), first);
    EXPECT_EQ(VOLM::IdManager::GetIdFromString("globals-test third"), second + 1) << "a repeat does not count";

    oxa::BasicString name;
    VOLM::IdManager::GetStringFromId(second, name);
    EXPECT_EQ(name, "globals-test second");
    name = "kept";
    // The third name took second + 1, so second + 2 is the next number not yet given out here. An
    // unknown number leaves the caller's string as it was rather than emptying it.
    VOLM::IdManager::GetStringFromId(second + 2, name);
    EXPECT_EQ(name, "kept");
}

} // namespace
