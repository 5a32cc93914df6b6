/*
 * Checks that each start and stop of the library moves a signed counter by one, and that later
 * starts keep the same error category. The counter is shared by the process, so the fixture
 * restores it.
 */
#include <nevra/Module.h>

#include <base/ErrorManager.h>

#include <gtest/gtest.h>

namespace {

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = nevra::GetInitCount(); }
    void TearDown() override { nevra::SetInitCount(m_saved); }

    int32_t m_saved = 0;
};

TEST_F(ModuleTest, CountsInitAndShutdownAndRegistersTheCategoryOnce)
{
    nevra::SetInitCount(0);
    EXPECT_TRUE(nevra::Init());
    const uint32_t category = nevra::GetErrorCategory();
    EXPECT_NE(category, 0u);
    EXPECT_TRUE(nevra::Init());
    EXPECT_EQ(nevra::GetInitCount(), 2);
    EXPECT_EQ(nevra::GetErrorCategory(), category);
    nevra::Shutdown();
    EXPECT_EQ(nevra::GetInitCount(), 1);

    // Going back to zero and starting again registers nothing new.
    nevra::Shutdown();
    // One Shutdown too many: the count runs 1, 0, -1, so the next Init only reaches 0.
    nevra::Shutdown();
    EXPECT_EQ(nevra::GetInitCount(), -1);
    nevra::Init();
    EXPECT_EQ(nevra::GetInitCount(), 0);
    nevra::Init();
    EXPECT_EQ(nevra::GetErrorCategory(), category);
    EXPECT_EQ(oxa::ErrorManager::GetSingletonInstance()->GetParentCategory(category),
              oxa::ErrorManager::kRootCategory);
}

} // namespace
