/*
 * Checks how the error manager keeps its category table, flags and output devices, and how a
 * report travels from a Display call to the category's device and then to the user's question.
 * Start-up and exit behaviour depends on process-wide singletons, so those tests run in a fresh
 * child process; the others share the living singleton. The fixture gives each of its tests a
 * category with a recording device and replaces the presenter with one that reads scripted
 * answers. Tests start silent and call Speak when questions should reach that presenter. Whatever
 * a test changes on the shared manager has to be put back, since later tests see the same one.
 */
#include <base/Allocator.h>
#include <base/DebuggerStream.h>
#include <base/ErrorManager.h>
#include <base/LibraryErrorCategory.h>
#include <base/Mem.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

using oxa::ErrorManager;
using oxa::QueryDevice;
using oxa::RegisterLibraryErrorCategory;

// Keeps one string per Write call, so a test can check how many writes a report made as well as
// their text. It passes false to the base because it lives inside the fixture and must not delete
// itself when its last reference goes.
class RecordingDevice : public oxa::TextOutputDevice {
public:
    RecordingDevice() : TextOutputDevice(false) {}
    void Write(const char* text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// Answers questions from a script and remembers what was asked.
std::deque<uint32_t> g_Answers;
// Grows across Speak calls within a test, so indexes run on: after two questions, the first one
// under a new script is g_Asked[2].
std::vector<QueryDevice::Question> g_Asked;

// Takes answers from the front, one per question. Once the script runs out it returns 0, which
// QueryUser treats as no answer and replaces with the default of the box.
uint32_t ScriptedPresenter(const QueryDevice::Question& question)
{
    g_Asked.push_back(question);
    if (g_Answers.empty())
        return 0;
    const uint32_t answer = g_Answers.front();
    g_Answers.pop_front();
    return answer;
}

// A category of the test's own with a recording device, silent mode on and
// scripted questions; everything is put back afterwards.
class ErrorManagerTest : public ::testing::Test {
protected:
    // The silent mode, the presenter and the two global containers outlive a test, so the first
    // two are saved before being replaced and the containers are emptied of what an earlier test
    // left.
    void SetUp() override
    {
        manager = ErrorManager::GetSingletonInstance();
        ASSERT_NE(manager, nullptr);
        category = manager->RegisterCategory(ErrorManager::kRootCategory, "Test");
        manager->RegisterOutputDevice(category, &device);
        m_WasSilent = QueryDevice::IsSilent();
        QueryDevice::SetSilent(true);
        // SetPresenter hands back the presenter it replaces, which TearDown installs again.
        m_Presenter = QueryDevice::SetPresenter(&ScriptedPresenter);
        g_Answers.clear();
        g_Asked.clear();
    }
    // Unregistering makes the manager let go of the device, which has to happen here because the
    // device is a member and dies with the fixture right after.
    void TearDown() override
    {
        manager->UnRegisterCategory(category);
        QueryDevice::SetSilent(m_WasSilent);
        QueryDevice::SetPresenter(m_Presenter);
    }

    // Leaves silent mode and replaces any unused answers with the new script. The log of asked
    // questions is kept.
    void Speak(std::initializer_list<uint32_t> answers)
    {
        QueryDevice::SetSilent(false);
        g_Answers.assign(answers);
    }

    ErrorManager* manager = nullptr;
    uint32_t category = 0;
    RecordingDevice device;

private:
    bool m_WasSilent = false;
    QueryDevice::Presenter m_Presenter = nullptr;
};

// Outlives every exit handler of the program.
oxa::TextOutputDeviceNull g_ExitDevice(false);

// Runs `body` in a freshly started copy of the test program and expects it
// to exit normally with code 0, exit handlers included.
template <class Body>
void InFreshProcess(Body body)
{
    // The threadsafe style starts the test binary again for the child. A plain fork would inherit
    // the singletons that earlier tests in this process have already created.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the exit handlers and static destructors, so a crash during shutdown also
    // fails the expectation. The empty pattern accepts whatever the child prints; only the exit
    // code decides.
    EXPECT_EXIT(
        {
            const bool ok = body();
            std::fflush(stderr);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A failed gtest expectation inside the child would not reach the parent, so the check prints its
// own text and returns false, which becomes exit code 1. It can therefore be used only in a
// function or lambda that returns bool.
#define CHECK_IN_CHILD(condition)                                                                          \
    if (!(condition)) {                                                                                    \
        std::fprintf(stderr, "failed: %s\n", #condition);                                                  \
        return false;                                                                                      \
    }

TEST(ErrorManagerFresh, StartsWithRootDefaultAndBase)
{
    InFreshProcess([] {
        ErrorManager* manager = ErrorManager::GetSingletonInstance();
        CHECK_IN_CHILD(manager != nullptr);
        // Nothing else may have registered yet, unless the allocators did.
        const uint32_t memory = oxa::Mem::GetErrorCategory() == 0xFFFFFFFFu ? 0 : 1;
        // Root, default and base make 3 categories; a memory category registered by the allocators
        // makes it 4.
        CHECK_IN_CHILD(manager->GetNumberOfCategories() == 3 + memory);
        CHECK_IN_CHILD(manager->GetParentCategory(0) == ErrorManager::kNoParent);
        for (uint32_t index = 0; index < 3; ++index) {
            // Index 0 is the root, which has no parent; 1 and 2 hang directly below it.
            CHECK_IN_CHILD(index == 0 || manager->GetParentCategory(index) == 0);
            CHECK_IN_CHILD(manager->GetOutputDevice(index) == manager->GetDefaultDevice());
            // The getter is true as soon as one bit of the mask is set. The first half shows that
            // at least one of bits 1 and 8 is on, the second that no other bit is.
            CHECK_IN_CHILD(manager->GetSystemFlag(index, 0x9) && !manager->GetSystemFlag(index, ~0x9u));
            CHECK_IN_CHILD(!manager->GetUserFlag(index, ~0u));
            CHECK_IN_CHILD(manager->GetNumberOfUserFlags(index) == 0);
        }
        return true;
    });
}

TEST(ErrorManagerFresh, FirstAllocatorRegistersMemoryAndExitIsClean)
{
    // The allocators create the debugger stream and the error manager from
    // their constructors; the general allocator is created while its own
    // creation flag is set, so any re-entrant creation sees null.
    InFreshProcess([] {
        // The fast getters return the instance only if it already exists. Using them before and
        // after shows that the allocator created both objects, not the check itself.
        CHECK_IN_CHILD(oxa::DebuggerStream::GetDefaultInstanceFast() == nullptr);
        CHECK_IN_CHILD(ErrorManager::GetSingletonInstanceFast() == nullptr);
        oxa::Allocator* general = oxa::Mem::GetGeneralAlloc();
        CHECK_IN_CHILD(general != nullptr);
        void* block = general->Malloc(100);
        CHECK_IN_CHILD(block != nullptr);
        general->Free(block);
        CHECK_IN_CHILD(oxa::DebuggerStream::GetDefaultInstanceFast() != nullptr);
        ErrorManager* manager = ErrorManager::GetSingletonInstanceFast();
        CHECK_IN_CHILD(manager != nullptr);
        const uint32_t memory = oxa::Mem::GetErrorCategory();
        // The built-in categories take 0 to 2, so the first one registered after them gets 3.
        CHECK_IN_CHILD(memory == 3);
        CHECK_IN_CHILD(manager->GetParentCategory(memory) == ErrorManager::kBaseCategory);
        CHECK_IN_CHILD(manager->GetNumberOfUserFlags(memory) == 3);
        // Mask 1 is the first user flag, which starts on; mask 6 covers the second and third,
        // which start off.
        CHECK_IN_CHILD(manager->GetUserFlag(memory, 1) && !manager->GetUserFlag(memory, 6));
        // A device still registered when the manager is destroyed at exit.
        manager->RegisterOutputDevice(memory, &g_ExitDevice);
        return true;
    });
}

TEST(ErrorManagerFresh, DeviceFirstThenReportsAtExit)
{
    // A device allocated before anything else, and a trace written from an
    // exit handler that runs after the manager and the stream are gone.
    InFreshProcess([] {
        // Registered first, so it runs last: after every singleton is gone.
        std::atexit([] {
            // Exit handlers run in reverse order of registration. By now the getter may return
            // null instead of building a new manager, so the result is tested before use.
            if (ErrorManager* manager = ErrorManager::GetSingletonInstance())
                manager->DisplayTrace(1, "late\n");
            oxa::TextOutputDeviceDebugger late(false);
            late.Write("late device text\n");
        });
        auto* device = new oxa::TextOutputDeviceDebugger(true);
        CHECK_IN_CHILD(device != nullptr);
        device->Write("");
        // Built with true, the device deletes itself when the builder's reference, its last one,
        // is released.
        device->Release();
        return ErrorManager::GetSingletonInstance() != nullptr;
    });
}

TEST_F(ErrorManagerTest, TableFillsUpThenFallsBackToDefaultAndReusesFreedRecords)
{
    std::vector<uint32_t> mine;
    // The count already includes the built-in categories and the fixture's own, so the number of
    // fillers depends on what is registered at this point.
    while (manager->GetNumberOfCategories() < ErrorManager::kMaxCategories)
        mine.push_back(manager->RegisterCategory(category, "Filler"));
    // A full table gives no error: the caller gets the default category and the count stays at 64.
    EXPECT_EQ(manager->RegisterCategory(category, "Overflow"), ErrorManager::kDefaultCategory);
    EXPECT_EQ(manager->GetNumberOfCategories(), 64u);
    ASSERT_GE(mine.size(), 2u);
    EXPECT_EQ(mine.back(), 63u);

    // A slot from the middle shows that registration looks for a free record instead of appending:
    // the next category gets exactly this index.
    const uint32_t freed = mine[mine.size() / 2];
    manager->UnRegisterCategory(freed);
    manager->UnRegisterCategory(freed); // only a registered category counts
    EXPECT_EQ(manager->GetNumberOfCategories(), 63u);
    EXPECT_EQ(manager->GetParentCategory(freed), 0u);
    EXPECT_EQ(manager->RegisterCategory(category, "Again"), freed);
    // The category named "Again" has the index of the freed filler, so this loop removes it too
    // and leaves the table as it was.
    for (uint32_t index : mine)
        manager->UnRegisterCategory(index);
}

TEST_F(ErrorManagerTest, UserAndSystemFlags)
{
    // The result is the flag's position, not a mask. The third flag has position 2, so its mask is
    // 1u << 2, which is 4.
    EXPECT_EQ(manager->RegisterUserFlag(category, "a"), 0u);
    EXPECT_EQ(manager->RegisterUserFlag(category, "b"), 1u);
    EXPECT_EQ(manager->RegisterUserFlag(category, "c"), 2u);
    EXPECT_EQ(manager->GetNumberOfUserFlags(category), 3u);
    manager->SetUserFlag(category, 1u << 2, true);
    // With only bit 4 set, mask 0x6 shares a bit with it and 0x3 does not.
    EXPECT_TRUE(manager->GetUserFlag(category, 0x6));
    EXPECT_FALSE(manager->GetUserFlag(category, 0x3));

    manager->SetSystemFlag(category, 64, true);
    // Bit 8 was not set here: a new category starts with it, and adding 64 leaves it alone. 0x49
    // is 1 + 8 + 64, so nothing outside those three may be on.
    EXPECT_TRUE(manager->GetSystemFlag(category, 8));
    EXPECT_TRUE(manager->GetSystemFlag(category, 0x49) && !manager->GetSystemFlag(category, ~0x49u));
    // Several bits can be cleared in one call: 9 is 8 + 1, and only 64 is left.
    manager->SetSystemFlag(category, 9, false);
    EXPECT_TRUE(manager->GetSystemFlag(category, 0x40) && !manager->GetSystemFlag(category, ~0x40u));

    // Out of the table: nothing is touched and nothing is set.
    manager->SetUserFlag(64, 1, true);
    // Valid indexes end at 63, so 64 is the first one outside the table.
    EXPECT_FALSE(manager->GetUserFlag(64, 1));
    // The 0 returned here equals the position of a real first flag, so it does not prove that a
    // flag was added.
    EXPECT_EQ(manager->RegisterUserFlag(1000, "x"), 0u);
}

TEST(LibraryErrorCategory, RegistersUnderRootWithTheLibraryFlag)
{
    ErrorManager* manager = ErrorManager::GetSingletonInstance();
    const uint32_t before = manager->GetNumberOfCategories();
    const uint32_t first = RegisterLibraryErrorCategory("First");
    const uint32_t second = RegisterLibraryErrorCategory("Second");
    EXPECT_NE(first, second); // no guard of its own: each call is a new category
    EXPECT_EQ(manager->GetNumberOfCategories(), before + 2);
    for (const uint32_t category : {first, second}) {
        EXPECT_EQ(manager->GetParentCategory(category), ErrorManager::kRootCategory);
        // Each bit is asked for alone, because a combined mask would pass with just one of them
        // set.
        for (const uint32_t bit : {1u, 8u, 64u})
            EXPECT_TRUE(manager->GetSystemFlag(category, bit)) << bit;
        EXPECT_FALSE(manager->GetSystemFlag(category, ~0x49u));
        EXPECT_EQ(manager->GetOutputDevice(category), manager->GetDefaultDevice());
        // There is no fixture to clean up here, and a category left behind would take a slot from
        // the shared table.
        manager->UnRegisterCategory(category);
    }
}

TEST(ErrorManagerRootCategory, EachCallRegistersANewCategoryUnderRoot)
{
    ErrorManager* manager = ErrorManager::GetSingletonInstance();
    const uint32_t first = ErrorManager::RegisterRootCategory("First");
    const uint32_t second = ErrorManager::RegisterRootCategory("Second");
    EXPECT_NE(first, second);
    for (const uint32_t category : {first, second}) {
        // The default category is what a full table returns, so this shows that a record of its
        // own was given out.
        EXPECT_NE(category, ErrorManager::kDefaultCategory);
        EXPECT_EQ(manager->GetParentCategory(category), ErrorManager::kRootCategory);
        // This flag is what sets a library category apart from a plain one below the root.
        EXPECT_FALSE(manager->GetSystemFlag(category, oxa::kLibraryCategorySystemFlag));
        manager->UnRegisterCategory(category);
    }
}

TEST(QueryDevice, DefaultChoices)
{
    struct Case {
        uint32_t type;
        uint32_t answer;
    };
    // The answer depends on both ends of the value: the same leading 2 gives No in 0x20000860 but
    // Cancel in 0x2000000A. Where nothing is chosen at the top, as in 0x00000060, the result is
    // Yes, and the last three types yield no answer at all.
    const Case cases[] = {
        {0x4000010D, QueryDevice::Ignore}, {0x20000860, QueryDevice::No},  {0x10000060, QueryDevice::Yes},
        {0x00000060, QueryDevice::Yes},    {0x3000000D, QueryDevice::Ignore}, {0x2000000A, QueryDevice::Cancel},
        {0x40000010, 0},                   {0x00000011, 0},                 {0x80000062, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryDevice::ExtractDefaultChoice(c.type), c.answer) << std::hex << c.type;
    // Only the top part is kept: 0x4000010D loses its 0x10D.
    EXPECT_EQ(QueryDevice::ExtractDefaultChoiceButton(0x4000010D), 0x40000000u);
}

TEST_F(ErrorManagerTest, QueryUserShowsTheBoxAndChecksTheAnswer)
{
    // Silent: the default at once, nothing shown.
    EXPECT_EQ(QueryDevice::QueryUser(0x20000860, "c", "t"), QueryDevice::No);
    EXPECT_TRUE(g_Asked.empty());

    // One answer for each of the three calls below: Retry is offered and accepted, Ok is not among
    // the buttons of a yes/no box, and 0 means no answer.
    Speak({QueryDevice::Retry, QueryDevice::Ok, 0});
    EXPECT_EQ(QueryDevice::QueryUser(0x4000010D, "Caption", "Text"), QueryDevice::Retry);
    ASSERT_EQ(g_Asked.size(), 1u);
    // This refers into g_Asked, which may move its elements when another question is added, so the
    // box is read completely before the next QueryUser call.
    const QueryDevice::Question& box = g_Asked[0];
    EXPECT_STREQ(box.caption, "Caption");
    EXPECT_STREQ(box.text, "Text");
    ASSERT_EQ(box.buttonCount, 3u);
    EXPECT_EQ(box.buttons[0], QueryDevice::Abort);
    EXPECT_EQ(box.buttons[2], QueryDevice::Ignore);
    // Counted from zero, so 2 is Ignore, the same default that ExtractDefaultChoice finds for this
    // type.
    EXPECT_EQ(box.focusedButton, 2u);
    EXPECT_EQ(box.icon, static_cast<uint32_t>(QueryDevice::IconWarning));

    // An answer the box does not offer, or no answer, gives the default.
    EXPECT_EQ(QueryDevice::QueryUser(0x20000860, "c", "t"), QueryDevice::No);
    EXPECT_EQ(QueryDevice::QueryUser(0x10000060, "c", "t"), QueryDevice::Yes);
}

TEST_F(ErrorManagerTest, SilentReportsWriteAndAnswerTheDefault)
{
    ErrorManager::QueryUserFlag flag = 0;
    EXPECT_EQ(manager->DisplayAssert(flag, ErrorManager::UsageAssert, category, "x > 0", "file.cpp", 42),
              QueryDevice::Ignore);
    // In silent mode the default No merely comes back. When the question is really put, No to a
    // fatal error ends the process.
    EXPECT_EQ(manager->DisplayError(category, nullptr, "error.cpp", 7), QueryDevice::No);
    // The line number lies above 2147483647, so it would come out negative if it were formatted as
    // a signed int.
    EXPECT_EQ(manager->DisplayWarning(category, flag, "careful", "warn.cpp", 4000000000u), QueryDevice::Ignore);
    manager->DisplayTrace(category, "raw text");
    manager->DisplayTrace(category, nullptr);
    EXPECT_EQ(flag, 0u);
    EXPECT_TRUE(g_Asked.empty());
    // Five calls but four texts: the trace with a null text writes nothing.
    ASSERT_EQ(device.texts.size(), 4u);
    EXPECT_EQ(device.texts[0], "\nAssert Failed\n\nCondition Failed: x > 0\nAssert Type: Usage Assert\n\n"
                               "Filename: file.cpp\nLineNo: 42\n\nPress 'Retry' to debug\n");
    EXPECT_EQ(device.texts[1], "\nFatal Error\n\nMessage: None\n\nFilename: error.cpp\nLineNo: 7\n\n"
                               "Do you want to debug ?\n");
    EXPECT_EQ(device.texts[2], "careful\n\nFilename: warn.cpp\nLineNo: 4000000000\n\nPress 'Retry' to debug\n");
    EXPECT_EQ(device.texts[3], "raw text");

    // Without a device nothing is written and the default still comes back.
    manager->RegisterOutputDevice(category, nullptr);
    EXPECT_EQ(manager->DisplayError(category, "m", "f", 1), QueryDevice::No);
    EXPECT_EQ(device.texts.size(), 4u);
}

TEST_F(ErrorManagerTest, UnknownCategoryReportsUnderDefaultAndLongTextsAreCut)
{
    // The default category outlives this test, so its usual device is put back below, before the
    // fixture's device is destroyed.
    manager->RegisterOutputDevice(ErrorManager::kDefaultCategory, &device);
    ErrorManager::QueryUserFlag flag = 0;
    const std::string longText(3000, 'w');
    // The index is 64, one past the table.
    manager->DisplayWarning(ErrorManager::kMaxCategories - 1 + 1, flag, longText.c_str(), "f", 1);
    // Here the index lies inside the table but belongs to no registered category; the trace goes
    // to the default one all the same.
    manager->DisplayTrace(manager->GetNumberOfCategories(), "to default");
    manager->RegisterOutputDevice(ErrorManager::kDefaultCategory, manager->GetDefaultDevice());
    ASSERT_EQ(device.texts.size(), 2u);
    // The text holds 2047 characters at most. The 3000 letters fill it alone, so the file name and
    // line that follow the message are cut off.
    EXPECT_EQ(device.texts[0], longText.substr(0, 2047));
    EXPECT_EQ(device.texts[1], "to default");
}

// A library's warning entry: its category comes from a function of its own.
uint32_t g_WarningCategory = 0;
// Lets the test see that the category function is asked once for each warning.
uint32_t g_CategoryQueries = 0;
uint32_t WarningCategory()
{
    ++g_CategoryQueries;
    return g_WarningCategory;
}

// The attribute makes the compiler check the arguments against the format, which is parameter 2,
// with the values starting at 3.
void FormattedWarning(ErrorManager::QueryUserFlag& flag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FormattedWarning(ErrorManager::QueryUserFlag& flag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Passing a va_list lets a variadic function hand on its arguments. The list may not be read
    // again after the call, only ended.
    ErrorManager::DisplayFormattedWarning(&WarningCategory, flag, "lib.cpp", 12, format, arguments);
    va_end(arguments);
}

TEST_F(ErrorManagerTest, FormattedWarningsAreShownUnderTheLibrarysCategoryAndCut)
{
    // Set per test because the fixture registers its category anew each time.
    g_WarningCategory = category;
    g_CategoryQueries = 0;
    ErrorManager::QueryUserFlag flag = 0;
    FormattedWarning(flag, "The class \"%s\" failed %d times", "Door", 3);
    const std::string longText(3000, 'w');
    FormattedWarning(flag, "%s", longText.c_str());
    EXPECT_EQ(g_CategoryQueries, 2u);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0], "The class \"Door\" failed 3 times\n\nFilename: lib.cpp\nLineNo: 12\n\n"
                               "Press 'Retry' to debug\n");
    EXPECT_EQ(device.texts[1], longText.substr(0, 2047));
}

TEST_F(ErrorManagerTest, IgnoreThenNoStopsFurtherQuestions)
{
    ErrorManager::QueryUserFlag flag = 0;
    Speak({QueryDevice::Ignore, QueryDevice::No});
    // Ignore brings a second question, and a warning returns the answer to that one, here No. An
    // assert with the same two answers returns Ignore.
    EXPECT_EQ(manager->DisplayWarning(category, flag, "w", "f", 1), QueryDevice::No);
    EXPECT_EQ(flag, 1u);
    ASSERT_EQ(g_Asked.size(), 2u);
    EXPECT_STREQ(g_Asked[0].caption, "Warning");
    EXPECT_STREQ(g_Asked[1].text, "Do you want to see again any new occurence of this warning ?");

    EXPECT_EQ(manager->DisplayWarning(category, flag, "w", "f", 1), QueryDevice::Ignore);
    EXPECT_EQ(g_Asked.size(), 2u);
    // Each call wrote its text once. The flag stops the questions, not the writing.
    EXPECT_EQ(device.texts.size(), 2u);

    ErrorManager::QueryUserFlag assertFlag = 0;
    // The first two answers go to the assert, the next two to the warning further down, and Retry
    // to the last assert, which asks no second question.
    Speak({QueryDevice::Ignore, QueryDevice::No, QueryDevice::Ignore, QueryDevice::Yes, QueryDevice::Retry});
    EXPECT_EQ(manager->DisplayAssert(assertFlag, ErrorManager::InternalAssert, category, "c", "f", 2),
              QueryDevice::Ignore);
    EXPECT_EQ(assertFlag, 1u);
    EXPECT_STREQ(g_Asked[2].caption, "Assert Failed");
    EXPECT_STREQ(g_Asked[3].text, "Do you want to see again any new occurences of this assert ?");

    // Yes to the second question keeps asking; Retry comes back unchanged.
    ErrorManager::QueryUserFlag again = 0;
    EXPECT_EQ(manager->DisplayWarning(category, again, "w", "f", 1), QueryDevice::Yes);
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(manager->DisplayAssert(again, ErrorManager::InternalAssert, category, "c", "f", 2),
              QueryDevice::Retry);
    // Only Yes lets this call return; No would end the process.
    Speak({QueryDevice::Yes});
    EXPECT_EQ(manager->DisplayError(category, "m", "f", 3), QueryDevice::Yes);
}

TEST_F(ErrorManagerTest, WithNobodyToAskEachReportIsOneLineWithoutQuestions)
{
    // No presenter: the question would only be written out and answered by
    // default, so the report is written once, briefly, and answers so.
    QueryDevice::SetSilent(false);
    // Silent mode is off, yet without a presenter there is still nobody to ask.
    QueryDevice::SetPresenter(nullptr);
    ASSERT_FALSE(QueryDevice::CanAsk());
    ::testing::internal::CaptureStderr();
    ErrorManager::QueryUserFlag flag = 0;
    // Only the last part of the path is printed: "../src/io/Data.cpp" becomes "Data.cpp".
    EXPECT_EQ(manager->DisplayWarning(category, flag, "No game data", "../src/io/Data.cpp", 161), QueryDevice::Ignore);
    EXPECT_EQ(manager->DisplayAssert(flag, ErrorManager::UsageAssert, category, "x > 0", "file.cpp", 42),
              QueryDevice::Ignore);
    // A missing message leaves its place empty, while a missing file name is printed as "(null)".
    EXPECT_EQ(manager->DisplayWarning(category, flag, nullptr, nullptr, 7), QueryDevice::Ignore);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(flag, 0u);
    EXPECT_EQ(device.texts, (std::vector<std::string>{"Warning: No game data (Data.cpp, line 161)\n",
                                                       "Usage assert failed: x > 0 (file.cpp, line 42)\n",
                                                       "Warning:  ((null), line 7)\n"}));
    // A fatal error still ends the process, as its unanswered question did.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death check reads the child's stderr, where the recording device would leave nothing, so
    // the default device has to take the text.
    manager->RegisterOutputDevice(category, manager->GetDefaultDevice());
    EXPECT_DEATH(manager->DisplayError(category, "broken", "a/b/error.cpp", 3),
                 "^Fatal error: broken \\(error.cpp, line 3\\)\n$");
    manager->RegisterOutputDevice(category, &device);

    // Where a presenter can show the question, the full form stays.
    QueryDevice::SetPresenter(&ScriptedPresenter);
    EXPECT_TRUE(QueryDevice::CanAsk());
    device.texts.clear();
    manager->DisplayWarning(category, flag, "w", "f", 1);
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_EQ(device.texts[0], "w\n\nFilename: f\nLineNo: 1\n\nPress 'Retry' to debug\n");
    // The script is empty, so the first question falls back to Ignore, and that brings up the
    // second one.
    EXPECT_EQ(g_Asked.size(), 2u);
}

TEST_F(ErrorManagerTest, AbortAndNoToAnErrorEndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ErrorManager::QueryUserFlag flag = 0;
    // The block runs in the child, so the script it sets and the silent mode it leaves do not
    // change the parent's state.
    EXPECT_DEATH(
        {
            Speak({QueryDevice::Abort});
            manager->DisplayAssert(flag, ErrorManager::InternalAssert, category, "c", "f", 1);
        },
        "");
    EXPECT_DEATH(
        {
            Speak({QueryDevice::No});
            manager->DisplayError(category, "m", "f", 1);
        },
        "");
}

// A device that raises a report of its own while it writes.
class ReentrantDevice : public oxa::TextOutputDevice {
public:
    // The category is the one this device is registered for, so an inner report that was let
    // through would call Write again without end.
    explicit ReentrantDevice(uint32_t category) : TextOutputDevice(false), m_Category(category) {}
    void Write(const char* text) override
    {
        texts.emplace_back(text);
        // A flag of its own, still 0, shows that the inner report is held back by the manager and
        // not by an earlier answer.
        ErrorManager::QueryUserFlag flag = 0;
        innerAnswer = ErrorManager::GetSingletonInstance()->DisplayWarning(m_Category, flag, "inner", "f", 1);
    }
    std::vector<std::string> texts;
    uint32_t innerAnswer = 0;

private:
    uint32_t m_Category;
};

TEST_F(ErrorManagerTest, ReportInsideAReportIsNotShown)
{
    ReentrantDevice reentrant(category);
    manager->RegisterOutputDevice(category, &reentrant);
    // Asked, the outer report gets its answer; the inner one gets ignore
    // without a question or a text.
    Speak({QueryDevice::Retry});
    ErrorManager::QueryUserFlag flag = 0;
    EXPECT_EQ(manager->DisplayWarning(category, flag, "outer", "f", 1), QueryDevice::Retry);
    EXPECT_EQ(reentrant.innerAnswer, static_cast<uint32_t>(QueryDevice::Ignore));
    ASSERT_EQ(reentrant.texts.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(reentrant.texts[0].rfind("outer", 0), 0u);
    EXPECT_EQ(g_Asked.size(), 1u);
    // The mark is cleared again: the next report is shown.
    manager->DisplayTrace(category, "next");
    EXPECT_EQ(reentrant.texts.size(), 2u);
    // The device is a local object and must be replaced before it goes out of scope.
    manager->RegisterOutputDevice(category, &device);
}

TEST_F(ErrorManagerTest, ReportsFromSeveralThreadsAreShownOneAtATime)
{
    class Exclusive : public oxa::TextOutputDevice {
    public:
        Exclusive() : TextOutputDevice(false) {}
        void Write(const char*) override
        {
            // exchange returns the previous value, so true means that another thread is still
            // inside Write.
            if (m_Inside.exchange(true))
                overlaps.fetch_add(1);
            // Gives other threads a chance to run while the mark is set, which makes an overlap
            // more likely to show.
            std::this_thread::yield();
            m_Inside.store(false);
            writes.fetch_add(1);
        }
        std::atomic<int> overlaps{0};
        std::atomic<int> writes{0};

    private:
        std::atomic<bool> m_Inside{false};
    } exclusive;
    manager->RegisterOutputDevice(category, &exclusive);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Silent mode stays on, so no thread reaches the presenter and its unguarded global
        // containers.
        threads.emplace_back([this] {
            for (int i = 0; i < 200; ++i) {
                // Each round has its own flag, so the threads share only the manager and the
                // device.
                ErrorManager::QueryUserFlag flag = 0;
                manager->DisplayWarning(category, flag, "w", "f", 1);
                manager->DisplayTrace(category, "t");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // All 1600 writes must arrive: a report from another thread waits its turn, whereas one raised
    // inside a report is dropped.
    EXPECT_EQ(exclusive.writes.load(), 4 * 200 * 2);
    EXPECT_EQ(exclusive.overlaps.load(), 0);
    manager->RegisterOutputDevice(category, &device);
}

TEST_F(ErrorManagerTest, FormatMessageIsBoundedAndMayReuseItsResult)
{
    const std::string wide(3000, 'f');
    const char* text = manager->FormatMessage("%s", wide.c_str());
    EXPECT_EQ(std::string(text), wide.substr(0, 2047));
    text = manager->FormatMessage("%d-%s", 12, "ab");
    EXPECT_STREQ(text, "12-ab");
    // The previous result as an argument and as the format.
    EXPECT_STREQ(manager->FormatMessage("<%s>", text), "<12-ab>");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security" // the format is the previous result on purpose
    EXPECT_STREQ(manager->FormatMessage(text), "<12-ab>");
#pragma GCC diagnostic pop
    EXPECT_STREQ(manager->FormatMessage(nullptr), "");
}

TEST(TextOutputDevice, SelfDeletionOnlyWhenBuiltForIt)
{
    // Static because a local class cannot use the automatic variables of its function. It is reset
    // below so that a repeated run starts from 0.
    static int destroyed = 0;
    struct Counted : oxa::TextOutputDevice {
        using TextOutputDevice::TextOutputDevice;
        ~Counted() override { ++destroyed; }
        void Write(const char*) override {}
    };
    destroyed = 0;
    auto* owned = new Counted(true);
    ASSERT_NE(owned, nullptr);
    ErrorManager* manager = ErrorManager::GetSingletonInstance();
    const uint32_t category = manager->RegisterCategory(0, "Devices");
    manager->RegisterOutputDevice(category, owned);
    // Registering the held device again must not add a reference that is never released, or
    // unregistering would not destroy it.
    manager->RegisterOutputDevice(category, owned); // the same device again
    owned->Release();                                // the builder's reference
    EXPECT_EQ(destroyed, 0);
    manager->UnRegisterCategory(category);
    EXPECT_EQ(destroyed, 1);

    Counted embedded(false);
    embedded.Release();
    // The embedded object is still alive here; its destructor raises the counter only at the end
    // of the scope.
    EXPECT_EQ(destroyed, 1);
}

} // namespace
