/*
 * Runs one capture from begin to end, then begins another with a null name; only the singleton is
 * checked.
 */
#include <ozm_aisdk/MovieCapture.h>

#include <ozm_tavik/MovieMaker.h>

#include <gtest/gtest.h>

namespace {

TEST(MovieCapture, CallsReachTheMovieMakerAndReportNothing)
{
    ai::MovieBeginCapture("intro");
    EXPECT_NE(nullptr, tavik::MovieMaker::GetSingletonInstanceFast());
    ai::MovieGrabFrame("intro_0001");
    ai::MovieEndCapture();
    ai::MovieBeginCapture(nullptr);
}

} // namespace
