/*
 * Checks the error hooks that the sound engine calls: registering an error category, formatting a
 * displayed error, and the fixed answers of the busy-driver and assert hooks. A displayed error is
 * read back through GetLastDisplayedError, which holds the latest text, so each check has to
 * follow its own display call.
 */
#include <ozm_sibbe_ext/SndSystem.h>

#include <base/ErrorManager.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SndErrors, CategoryIsRegisteredOnceUnderTheRoot)
{
    SND_fn_vInitErrorSnd(nullptr);
    ASSERT_TRUE(sibbe_ext::IsErrorCategoryRegistered());
    const uint32_t id = sibbe_ext::GetErrorCategoryId();
    EXPECT_GT(id, oxa::ErrorManager::kBaseCategory);
    EXPECT_EQ(oxa::ErrorManager::kRootCategory, oxa::ErrorManager::GetSingletonInstance()->GetParentCategory(id));
    const uint32_t categories = oxa::ErrorManager::GetSingletonInstance()->GetNumberOfCategories();
    // Shutting down and starting again must bring back the same id and leave the category count as
    // it was.
    SND_fn_vDesInitErrorSnd();
    SND_fn_vInitErrorSnd(nullptr);
    EXPECT_EQ(id, sibbe_ext::GetErrorCategoryId());
    EXPECT_EQ(categories, oxa::ErrorManager::GetSingletonInstance()->GetNumberOfCategories());
}

TEST(SndErrors, DisplayFormatsBoundedAndShowsNothing)
{
    SND_fn_vDisplayError(7, "bank missing");
    EXPECT_STREQ("\n================================================\nSOUND DISPLAY ERROR: Error #7\n"
                 "MESSAGE: bank missing\n================================================\n",
                 sibbe_ext::GetLastDisplayedError());

    const std::string huge(5000, 'x');
    SND_fn_vDisplayErrorEx(-3, huge.c_str(), 2);
    const char* text = sibbe_ext::GetLastDisplayedError();
    // 1023 characters and the terminator fill 1024 bytes; the error number comes before the
    // message, so it survives the cut.
    EXPECT_EQ(1023u, std::strlen(text));
    EXPECT_NE(nullptr, std::strstr(text, "Error #-3"));

    SND_fn_vDisplayError(1, nullptr);
    EXPECT_NE(nullptr, std::strstr(sibbe_ext::GetLastDisplayedError(), "MESSAGE: \n"));
}

TEST(SndErrors, BusyDriverAnswersCancelAndAssertsDoNothing)
{
    EXPECT_EQ(SND_kDriverBusyCancel, SND_fn_iSoundDriverBusy(0));
    __snd_assert("x", "f", 1);
    __snd_assert_message("x", "f", 1, "m");
}

} // namespace
