/*
 * Checks in which order directories are searched for a file, and that streamed sample files go
 * through the same search and the same name checks as banks. The first test changes the search
 * path step by step, removing the winning directory each time so that the next one shows. The
 * second opens, reads and refuses stream files through the engine. Both use small files written
 * under the fixture's /sound/ root.
 */
#include "toolarch/streams/SndStreamedFile.h"
#include "support/DataFixture.h"

namespace {

using SndSearchPathTest = DataFixture;

TEST_F(SndSearchPathTest, PartialDirectoriesInOrderThenTheLanguageThenTheMaster)
{
    // The same name exists in five places, so the path that is found tells which directory won.
    for (const char* szFile : {"p1/x.bnk", "p2/x.bnk", "abs/x.bnk", "m/en/x.bnk", "m/x.bnk"})
        Write(szFile, {1});
    SndSearchPath& rSearch = Data().GetSearchPath();
    rSearch.SetMasterDirectory("m/");
    rSearch.SetCurrentLanguage("en");
    rSearch.AddPartialDirectory("p1");
    // An absolute directory is used as it stands, while p1 and p2 are taken relative to the root.
    rSearch.AddPartialDirectory("/sound/abs/");
    rSearch.AddPartialDirectory("p2/");

    // Returns the winning path, or "none" when the search fails.
    const auto Found = [&] {
        char szPath[SndSearchPath::kPathSize];
        return rSearch.Find("x.bnk", szPath) ? std::string(szPath) : std::string("none");
    };
    EXPECT_EQ(Found(), "/sound/p1/x.bnk");
    // Added without a trailing slash and removed with one; the two spellings must name the same
    // entry.
    rSearch.RemovePartialDirectory("p1/");
    EXPECT_EQ(Found(), "/sound/abs/x.bnk");
    rSearch.RemovePartialDirectory("/sound/abs");
    EXPECT_EQ(Found(), "/sound/p2/x.bnk");
    rSearch.RemovePartialDirectory("p2");
    EXPECT_EQ(Found(), "/sound/m/en/x.bnk");
    rSearch.SetCurrentLanguage("fr");
    // There is no m/fr directory, so the search falls through to the master directory itself.
    EXPECT_EQ(Found(), "/sound/m/x.bnk");
    rSearch.SetMasterDirectory("other/");
    EXPECT_EQ(Found(), "none");

    char szPath[SndSearchPath::kPathSize];
    rSearch.SetMasterDirectory("m/");
    // The path would lead back to an existing file, so it is the climbing name that gets refused,
    // not a missing file.
    EXPECT_FALSE(rSearch.Find("../m/x.bnk", szPath));
}

TEST_F(SndSearchPathTest, AStreamedSampleFileIsCheckedAndSearchedLikeTheBanks)
{
    Write("m/music/theme.raw", {1, 2, 3, 4, 5, 6, 7, 8});
    SND_fn_vSetMasterDirectory("m");

    const SND_tdhSndStreamHandle hStream = SndStreamedFile::Open("music/theme.raw", -2);
    ASSERT_NE(hStream, SND_kInvalidHandle);
    // Starts at byte 2 for 4 bytes, that is the values 3 to 6. Reading them all in one call
    // therefore ends the stream.
    SND_fn_vStartStreamAsyncSnd(hStream, 2, 4);
    uint8_t a_ucBytes[4] = {};
    uint32_t ulDelivered = 0;
    EXPECT_EQ(SND_fn_eSynchStreamAsyncSnd(hStream, 4, a_ucBytes, &ulDelivered), SND_kStreamSyncEnded);
    EXPECT_EQ(ulDelivered, 4u);
    EXPECT_EQ(a_ucBytes[0], 3);
    SND_fn_vDestroyStreamAsyncSnd(hStream);

    EXPECT_EQ(SndStreamedFile::Open("../m/music/theme.raw", -2), SND_kInvalidHandle);
    EXPECT_EQ(SndReports::Take().size(), 1u);
    EXPECT_EQ(SndStreamedFile::Open("/sound/m/music/theme.raw", -2), SND_kInvalidHandle);
    // Takes the reports of the refusal above, so that the count below covers just the absent file.
    SndReports::Take();
    EXPECT_EQ(SndStreamedFile::Open("music/absent.raw", -2), SND_kInvalidHandle);
    EXPECT_EQ(SndReports::Take().size(), 1u);
    // Once the engine is gone, names are opened as they stand again.
    SND_fn_vDesInitSound();
    // The name that opened earlier now fails, because the master directory no longer leads to it.
    EXPECT_EQ(SndStreamedFile::Open("music/theme.raw", -2), SND_kInvalidHandle);
    SndReports::Take();
}

} // namespace
