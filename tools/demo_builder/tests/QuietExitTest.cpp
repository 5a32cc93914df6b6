// The program's end as the player meets it: whatever ends it, it releases
// what it made, and an allocator that goes with blocks still allocated (a
// leak) prints a listing that the reports of a run catch line by line.

#include "ProgramRun.h"
#include "Reports.h"

#include <base/DebuggerStream.h>
#include <base/FileManager.h>
#include <base/PackedAllocator.h>
#include <base/PageAllocator.h>
#include <base/PoolAllocator.h>
#include <test_support/BuildPaths.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace demo_test;

// The lines of `text` that hold more than blanks and line breaks.
std::vector<std::string> PrintedLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Each kind of allocator destroyed with one block left in it, as the
// allocators go at a program's exit: every line it prints is a report, and
// the lines of the program around it are not.
TEST(DemoReportTest, EveryLineOfAnAllocatorsLeakListingIsAReport)
{
    const std::function<std::unique_ptr<oxa::Allocator>()> allocators[] = {
        [] { return std::make_unique<oxa::PoolAllocator>(); },
        [] { return std::make_unique<oxa::PackedAllocator>("leak test", 256); },
        [] { return std::make_unique<oxa::PageAllocator>(); },
    };
    for (const auto& make : allocators) {
        std::unique_ptr<oxa::Allocator> allocator = make();
        ASSERT_NE(nullptr, allocator->MallocNoThrow(100));
        testing::internal::CaptureStderr();
        allocator.reset();
        // The debugger's output holds text back until it fills or goes.
        oxa::DebuggerStream::GetDefaultInstance()->Flush();
        const std::string listing = testing::internal::GetCapturedStderr();
        ASSERT_FALSE(PrintedLines(listing).empty());
        EXPECT_EQ(PrintedLines(listing), DataReports(listing)) << listing;
        const std::string run = "gameapp: 3 frame captures written into /tmp/x\n" + listing + "done\n";
        EXPECT_EQ(PrintedLines(listing), DataReports(run)) << run;
    }
}

// The demo played until its 200th frame is on the screen, then asked to
// end by a termination signal, as a desktop's logout or `kill` does, or by a
// hang-up, as a closed terminal does: the program ends with status 0, writes
// the player's options on its way out and prints no report, no leak listing
// among them. (Its input script's close after a few hundred frames, the
// window's close box, and the menu's quit at the walk's end are the other
// ends the program tests take.)
TEST(DemoProgramTest, ATerminationOrAHangUpEndsTheDemoQuietly)
{
    for (const char* name : {"TERM", "HUP"}) {
        SCOPED_TRACE(name);
        const oxa::test::TempFolder work("demo-termination");
        // The close is a guard: the signal comes long before it.
        work.WriteText("close.script", "20000 close\n");
        const std::string capture = work.Native("captures/frame_00200.png");
        const std::string signal = "\"$@\" & pid=$!\n"
                                   "while [ ! -e " + ProgramRun::Quoted(capture) + " ] && kill -0 $pid 2>/dev/null; do\n"
                                   "  sleep 0.1\n"
                                   "done\n"
                                   "kill -" + std::string(name) + " $pid\n"
                                   "wait $pid\n";
        const ProgramRun run({"-c", signal, "bash", test_support::BuildPath("GAMEAPP_PROGRAM"), "-input.script",
                              work.Native("close.script"), "-input.frame_time", "20", "-capture.folder",
                              work.Native("captures"), "-capture.frames", "200", "-platform.save_dir",
                              oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()},
                             "/bin/bash");
        ASSERT_EQ(0, run.Status()) << run.Output();
        EXPECT_NE(std::string::npos, run.Output().find("1 frame captures written")) << run.Output();
        EXPECT_EQ(std::vector<std::string>{}, DataReports(run.Output())) << run.Output();
        EXPECT_TRUE(std::filesystem::is_regular_file(work.Native("save/options.ozmo")));
    }
}

} // namespace
