#include "engine/EngineFixture.h"

#include "core/CreatorRegistry.h"

#include <ozm_ai_all/Init.h>

#include <ozm_aisdk/Init.h>

#include <base/String.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik_test {
namespace {

// The library's classes, in the order the entry registers them.
const char* const kClasses[] = {
    "w1_z04_n122", "w3_comets", "w3_lightning", "AiBubbles", "w4_z04_n240", "w4_dreamworld",
    "w4_dreamworld_puzzle", "SoundDevice", "w5_z02_n030", "w5_z02_n031", "AiJournalInterface",
};

// The real engine start on SDL's offscreen driver, with the SDK and the
// library's entry registered as the program registers them.
class EntryPreferenceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        tavik::Engine::RegisterLogicSdk(&ai::Init);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_all", &ai::InitAi_all);
        m_Libraries.push_back("ozm_ai_all");
        ai::CreatorRegistry::Instance().Clear();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ai::CreatorRegistry::Instance().Clear();
    }

    // Runs the engine for one frame and answers the library's classes the
    // registry knew in it.
    std::vector<std::string> RegisteredInFirstFrame()
    {
        std::vector<std::string> found;
        OnFrame(0, [&found](uint32_t, uint32_t) {
            for (const char* name : kClasses) {
                oxa::BasicString lowered;
                if (ai::CreatorRegistry::LowerName(name, lowered) && ai::CreatorRegistry::Instance().Find(lowered))
                    found.push_back(name);
            }
            Engine().Exit();
        });
        TestApplication application;
        application.SetRunning(true);
        EXPECT_TRUE(application.NativeOnRun());
        return found;
    }
};

TEST_F(EntryPreferenceTest, TheLibrarysClassesAreRegisteredByDefault)
{
    EXPECT_EQ(std::vector<std::string>(std::begin(kClasses), std::end(kClasses)), RegisteredInFirstFrame());
    EXPECT_STREQ("true", Pref("ai_library.ozm_ai_all"));
}

TEST_F(EntryPreferenceTest, APreferenceFileSettingTheLibraryFalseLeavesEveryNameUnregistered)
{
    m_Program.WriteText("user.dsc", "{ai_library\n ozm_ai_all ( false )\n}\n");
    EXPECT_EQ(std::vector<std::string>{}, RegisteredInFirstFrame());
    EXPECT_STREQ("false", Pref("ai_library.ozm_ai_all"));
}

} // namespace
} // namespace tavik_test
