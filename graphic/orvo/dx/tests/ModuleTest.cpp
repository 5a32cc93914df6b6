/*
 * Starts and stops the rendering module and checks the Direct3D object it holds, its initialised
 * state and its error category. The object goes away at shutdown, while the category stays
 * registered for the life of the process. The script that makes Direct3D unavailable has to be set
 * before Init.
 */
#include "StandInFixture.h"

#include <orvo_dx/Module.h>

#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo_api/Module.h>

#include <base/ErrorManager.h>
#include <base/LibraryErrorCategory.h>

namespace {

using ModuleTest = orvo_dx::test::StandInFixture;

TEST_F(ModuleTest, StartObtainsDirect3DAndShutdownReleasesIt)
{
    orvo_api::Init();
    EXPECT_NE(orvo_api::GetDirect3D(), nullptr);
    EXPECT_TRUE(orvo_dx::IsInitialised());
    EXPECT_EQ(orvo_dx::standin::GetRequestedSdkVersion(), 31u);
    EXPECT_EQ(orvo_dx::standin::GetLiveObjectCount(), 1u);

    // A second start keeps the object it holds.
    IDirect3D9* const first = orvo_api::GetDirect3D();
    orvo_api::Init();
    EXPECT_EQ(orvo_api::GetDirect3D(), first);
    EXPECT_EQ(orvo_dx::standin::GetLiveObjectCount(), 1u);

    // One shutdown undoes both starts: starts are not counted, and the live object count falls
    // straight to 0.
    orvo_api::Shutdown();
    EXPECT_EQ(orvo_api::GetDirect3D(), nullptr);
    EXPECT_FALSE(orvo_dx::IsInitialised());
    EXPECT_EQ(orvo_dx::standin::GetLiveObjectCount(), 0u);
}

TEST_F(ModuleTest, StartWithoutDirect3DLeavesTheModuleUninitialised)
{
    orvo_dx::standin::GetScript().createDirect3D = false;
    orvo_api::Init();
    EXPECT_EQ(orvo_api::GetDirect3D(), nullptr);
    EXPECT_FALSE(orvo_dx::IsInitialised());
    // Shutting down after a failed start has no object to release and must leave the pointer null.
    orvo_api::Shutdown();
    EXPECT_EQ(orvo_api::GetDirect3D(), nullptr);
}

TEST_F(ModuleTest, RegistersItsCategoryOnceWithTheLibraryFlag)
{
    orvo_api::Init();
    ASSERT_TRUE(orvo_dx::IsErrorCategoryRegistered());
    const uint32_t category = orvo_dx::GetErrorCategory();
    EXPECT_NE(category, 0u);
    EXPECT_TRUE(oxa::ErrorManager::GetSingletonInstance()->GetSystemFlag(category, oxa::kLibraryCategorySystemFlag));

    orvo_api::Shutdown();
    orvo_api::Init();
    // The same number after a restart shows that the second start reused the registration instead
    // of adding another category.
    EXPECT_EQ(orvo_dx::GetErrorCategory(), category);
    orvo_api::Shutdown();
}

TEST_F(ModuleTest, NamesItsRendererAndAllowsEveryLightChange)
{
    EXPECT_STREQ(orvo::GetRendererImplementation(), "Direct3D 9");
    EXPECT_TRUE(orvo_api::IsLightActivationAllowed({}, 1, 0, -1));
}

} // namespace
