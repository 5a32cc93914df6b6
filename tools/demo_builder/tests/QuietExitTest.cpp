// The program's end as the player meets it: whatever ends it, it releases
// what it made, and an allocator that goes with blocks still allocated (a
// leak) prints a listing that the reports of a run catch line by line.

#include "ProgramRun.h"
#include "Reports.h"
#include "WalkBlocks.h"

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
#include <string>
#include <vector>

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

// The console's command typed key by key at `frame`, run with Enter.
std::string ConsoleCommand(uint32_t frame, const std::vector<std::pair<std::string, std::string>>& keys)
{
    std::string events = std::to_string(frame) + " keydown INPUT_GRAVE\n" + std::to_string(frame + 2) +
                         " keyup INPUT_GRAVE\n";
    frame += 10;
    for (const auto& [key, modifiers] : keys) {
        events += std::to_string(frame) + " keydown INPUT_" + key + (modifiers.empty() ? "" : " " + modifiers) + "\n";
        events += std::to_string(frame + 2) + " keyup INPUT_" + key + "\n";
        frame += 4;
    }
    return events + std::to_string(frame + 4) + " keydown INPUT_ENTER\n" + std::to_string(frame + 6) +
           " keyup INPUT_ENTER\n";
}

// The walk played to the pool and its water rippled, then the game ended
// there by each way a player ends it: the menu's quit (and its question's
// "Quit now"), the console's EngineExit(), the window's close and a
// termination signal, with the water drawn, and the menu's quit with the
// water off. Each ends with status 0, no report, the options written.
TEST(DemoProgramTest, EveryEndAtThePoolIsQuietWithTheWaterDrawnOrNot)
{
    const uint32_t zoneTwo = WalkBlockStart("zone 2");
    const uint32_t quit = WalkBlockStart("quit");
    ASSERT_NE(0u, zoneTwo);
    ASSERT_NE(0u, quit);
    // The pool's third ripple is the zone's 342nd frame; the end begins a
    // second after it.
    const uint32_t end = zoneTwo + 400;
    const std::string toThePool = WalkEvents(0, zoneTwo + 342, 0);
    const std::string menuQuit = WalkEvents(quit, quit + 2000, int64_t{end} - quit);
    const std::string engineExit =
        ConsoleCommand(end, {{"E", "s"}, {"N", ""}, {"G", ""}, {"I", ""}, {"N", ""}, {"E", ""}, {"E", "s"}, {"X", ""},
                             {"I", ""}, {"T", ""}, {"9", "s"}, {"0", "s"}});
    struct Case {
        const char* name;
        std::string events;
        bool water;
        bool signal;
    };
    const Case cases[] = {
        {"the menu's quit", menuQuit, true, false},
        {"the console's EngineExit()", engineExit, true, false},
        {"the window's close", std::to_string(end) + " close\n", true, false},
        {"a termination signal", "", true, true},
        {"the menu's quit, the water off", menuQuit, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oxa::test::TempFolder work("demo-pool-end");
        // The close at the end is a guard: every end comes long before it.
        work.WriteText("end.script", toThePool + c.events + std::to_string(end + 3000) + " close\n");
        const std::string capture = work.Native("captures/" + CaptureName(end));
        std::vector<std::string> arguments = {test_support::BuildPath("GAMEAPP_PROGRAM"),
                                              "-input.script",
                                              work.Native("end.script"),
                                              "-input.frame_time",
                                              "20",
                                              "-capture.folder",
                                              work.Native("captures"),
                                              "-capture.frames",
                                              std::to_string(end),
                                              "-platform.save_dir",
                                              oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()};
        if (c.water)
            arguments.insert(arguments.end(), {"-Detection.GameOptions.GraphicsQuality", "2"});
        const std::string signal = c.signal ? "while [ ! -e " + ProgramRun::Quoted(capture) +
                                                  " ] && kill -0 $pid 2>/dev/null; do\n"
                                                  "  sleep 0.1\n"
                                                  "done\n"
                                                  "kill -TERM $pid\n"
                                            : "";
        arguments.insert(arguments.begin(), {"-c", "\"$@\" & pid=$!\n" + signal + "wait $pid\n", "bash"});
        const ProgramRun run(arguments, "/bin/bash");
        ASSERT_EQ(0, run.Status()) << run.Output();
        EXPECT_NE(std::string::npos, run.Output().find("1 frame captures written")) << run.Output();
        EXPECT_EQ(std::vector<std::string>{}, DataReports(run.Output())) << run.Output();
        EXPECT_TRUE(std::filesystem::is_regular_file(work.Native("save/options.ozmo")));
    }
}

// The walk to the journal's note typed after the first part's save and
// load, then the menu's Quit: the note is progress no save holds, so the
// quit asks first and the game goes on. Saved first (the first part's save
// clicks again, from the same menu), the note is the save's, and the same
// Quit ends the game at once.
TEST(DemoProgramTest, TheQuitAsksAfterAJournalNoteAndNotOnceTheNoteIsSaved)
{
    const uint32_t interface = WalkBlockStart("interface");
    ASSERT_NE(0u, interface);
    // The note typed, the journal left, the room's view back.
    const uint32_t noted = interface + 212;
    const uint32_t menu = noted + 40;
    // The first part's save: the menu key, "Save" and the page's "Save".
    constexpr uint32_t kSaveFirst = 800, kSaveLast = 1022;
    const std::string toTheNote = WalkEvents(0, noted, 0);
    const auto at = [](uint32_t frame, const std::string& event) { return std::to_string(frame) + " " + event + "\n"; };
    struct Case {
        const char* name;
        std::string events;
        uint32_t click; // the click on "Quit"
        bool asks;
    };
    const uint32_t savedClick = menu + (kSaveLast - kSaveFirst) + 60;
    const Case cases[] = {
        {"the note unsaved",
         at(menu, "keydown INPUT_ESCAPE") + at(menu + 2, "keyup INPUT_ESCAPE") + at(menu + 50, "move -275 315") +
             at(menu + 70, "buttondown 0") + at(menu + 72, "buttonup 0"),
         menu + 70, true},
        // From the page's "Save" the menu's "Quit" is 500 pixels lower.
        {"the note saved",
         WalkEvents(kSaveFirst, kSaveLast, int64_t{menu} - kSaveFirst) + at(savedClick - 20, "move 0 500") +
             at(savedClick, "buttondown 0") + at(savedClick + 2, "buttonup 0"),
         savedClick, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oxa::test::TempFolder work("demo-note-quit");
        const uint32_t after = c.click + 60;
        work.WriteText("note.script", toTheNote + c.events + at(after + 200, "close"));
        const ProgramRun run({"-input.script", work.Native("note.script"), "-input.frame_time", "20",
                              "-capture.folder", work.Native("captures"), "-capture.frames", std::to_string(after),
                              "-platform.save_dir",
                              oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
        ASSERT_EQ(0, run.Status()) << run.Output();
        EXPECT_EQ(std::vector<std::string>{}, DataReports(run.Output())) << run.Output();
        // Asked, the game is still there a second after the click.
        EXPECT_EQ(c.asks, std::filesystem::is_regular_file(work.Native("captures/" + CaptureName(after))))
            << run.Output();
    }
}

} // namespace
