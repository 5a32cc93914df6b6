/*
 * Drives a started sound manager against the recording engine, which logs calls as text and keeps
 * the callbacks the manager registers. The callback tests call the stored function pointers
 * directly and compare what they write. The wrapper test calls the manager's static functions and
 * compares the engine's log, arguments included. Started() empties that log, so a later Take()
 * shows just the calls made since. The tracer tests share one default tracer that outlives a
 * single test, so they clear it and put it back.
 */
#include "ManagerFixture.h"

#include <ozm_snd/SoundTracer.h>

#include <base/ErrorManager.h>

#include <string>

namespace {

using snd::Manager;
using snd_test::ManagerTest;

// The 99 fill makes a partial write visible: a callback that set only two floats would leave {x,
// y, 99} and fail the comparison.
std::vector<float> Read(SND_tdpfnRetMicroVector callback)
{
    std::vector<float> v(3, 99.0f);
    callback(0, v.data());
    return v;
}

TEST_F(ManagerTest, MicrophoneCallbacksCopyTheManagersVectors)
{
    Manager& manager = Started();
    // The reference reads the pointers the manager registered while starting, so Started() has to
    // run first.
    const _SND_tdstAllRetSoundMicro& micro = Engine().microCallbacks;
    EXPECT_EQ((std::vector<float>{0, 0, 0}), Read(micro.pfnGetPosition));
    EXPECT_EQ((std::vector<float>{0, 0, 0}), Read(micro.pfnGetSpeed));
    // Before any setter runs the orientation is already a usable pair of perpendicular unit
    // vectors, while position and speed are zero.
    EXPECT_EQ((std::vector<float>{0, 0, -1}), Read(micro.pfnGetNormal));
    EXPECT_EQ((std::vector<float>{-1, 0, 0}), Read(micro.pfnGetTangent));

    // The four vectors all differ, so a callback that returned the wrong one would be noticed. The
    // same pointers are read again, which shows that they deliver the current values and not those
    // from registration.
    manager.SetMicroPosition(oxa::Vector3(1, 2, 3));
    manager.SetMicroSpeed(oxa::Vector3(4, 5, 6));
    manager.SetMicroNormal(oxa::Vector3(0, 1, 0));
    manager.SetMicroTangeant(oxa::Vector3(1, 0, 0));
    EXPECT_EQ((std::vector<float>{1, 2, 3}), Read(micro.pfnGetPosition));
    EXPECT_EQ((std::vector<float>{4, 5, 6}), Read(micro.pfnGetSpeed));
    EXPECT_EQ((std::vector<float>{0, 1, 0}), Read(micro.pfnGetNormal));
    EXPECT_EQ((std::vector<float>{1, 0, 0}), Read(micro.pfnGetTangent));
    oxa::Vector3 v;
    manager.GetMicroSpeed(v);
    EXPECT_EQ(5.0f, v.y);
    micro.pfnGetPosition(0, nullptr);  // no target: nothing written
}

TEST_F(ManagerTest, ObjectCallbacksForANullObjectAndTheRollOff)
{
    Manager& manager = Started();
    // Asserted rather than expected, because the loop below calls through the registered entries.
    ASSERT_EQ(10u, Engine().objectCallbacks.size());
    for (int line = 0; line < Manager::kLineCount; ++line) {
        const int32_t type = manager.GetObjectTypeId(static_cast<Manager::SoundLine>(line));
        // The key is checked before indexing: a standard map adds an empty entry for an absent
        // key, and the lines below would then call null pointers.
        ASSERT_EQ(1u, Engine().objectCallbacks.count(type));
        const _SND_tdstAllRetSoundObject& object = Engine().objectCallbacks[type];
        // Starting from 9, a component the callback left alone would push the sum away from 0.
        float position[3] = {9, 9, 9};
        object.pfnGetPosition(0, position);
        EXPECT_EQ(0.0f, position[0] + position[1] + position[2]);
        float speed[3] = {9, 9, 9};
        object.pfnGetSpeed(0, speed);
        EXPECT_EQ(0.0f, speed[0] + speed[1] + speed[2]);

        // The starting values differ from the expected ones, so each output must really be
        // written: pitch goes from 0 to 1, pan from 0 to 64, volume from -50 to 0.
        float pitch = 0.0f, volume = -50.0f;
        int32_t pan = 0;
        object.pfnGetInfo(0, 0, &pitch, &pan, &volume);
        EXPECT_EQ(1.0f, pitch);
        EXPECT_EQ(64, pan);
        EXPECT_EQ(0.0f, volume);
        // Any of the outputs may be null; returning from the call is the whole check.
        object.pfnGetInfo(0, 0, nullptr, nullptr, nullptr);

        // For a null object 4 and 7 answer 1 and 5 answers 0, while 6 is left unregistered. The
        // last three only have to return.
        EXPECT_EQ(1, object.pfnCallback4(0, 0));
        EXPECT_EQ(0, object.pfnCallback5(0, 0, 0));
        EXPECT_EQ(nullptr, object.pfnCallback6);
        EXPECT_EQ(1, object.pfnCallback7(0, 0));
        object.pfnCallback8(0, 0);
        object.pfnCallback9(0, 0);
        object.pfnCallback10(0, 0);

        _SND_tdstRollOffParam rollOff = {1, 2, 3, 4};
        // The next line calls through this pointer, so a null one must end the test here.
        ASSERT_NE(nullptr, Engine().rollOffCallbacks[type]);
        EXPECT_EQ(0, Engine().rollOffCallbacks[type](0, &rollOff));
        EXPECT_EQ(3.0f, rollOff.fInaudibleDistance);
    }
}

TEST_F(ManagerTest, ErrorCategoryIsRegisteredOnceUnderTheRoot)
{
    Started();
    EXPECT_STREQ("ozm_sound", Manager::GetErrorName());
    const uint32_t id = Manager::GetErrorId();
    EXPECT_GT(id, oxa::ErrorManager::kBaseCategory);
    EXPECT_EQ(oxa::ErrorManager::kRootCategory, oxa::ErrorManager::GetSingletonInstance()->GetParentCategory(id));
    // Constructing a second manager must find the existing category: a second registration would
    // show as a different id.
    snd_test::TestManager another;
    EXPECT_EQ(id, Manager::GetErrorId());
}

class Collecting : public snd::SoundTracer {
public:
    // Copies the text, because a caller may pass a temporary string's buffer that is gone after
    // the call.
    void WriteLine(const char* text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

TEST_F(ManagerTest, TracingGoesToTheTracerWhileOneIsSet)
{
    snd::SoundTracerDebugOutput& standard = snd::SoundTracerDebugOutput::GetDefault();
    ASSERT_EQ(&standard, Manager::GetTracer());
    // Lines from earlier tests in the same process could still be here, and the count of 2 below
    // depends on an empty start.
    standard.Clear();
    Manager::Trace("first");
    Manager::Trace("second");
    ASSERT_EQ(2u, standard.GetLines().size());
    EXPECT_EQ("first", standard.GetLines().front());
    EXPECT_EQ("second", standard.GetLines().back());

    // This tracer lives on the stack, so the manager has to be pointed elsewhere before the test
    // returns.
    Collecting mine;
    Manager::SetTracer(&mine);
    Manager::Trace("mine");
    // With no tracer set a line is dropped: "lost" reaches neither the collector, which holds only
    // "mine", nor the default tracer, which still has 2 lines.
    Manager::SetTracer(nullptr);
    Manager::Trace("lost");
    Manager::SetTracer(&standard);
    EXPECT_EQ(std::vector<std::string>{"mine"}, mine.lines);
    EXPECT_EQ(2u, standard.GetLines().size());
    standard.Clear();
    EXPECT_TRUE(standard.GetLines().empty());
}

TEST_F(ManagerTest, DefaultTracerKeepsOnlyTheMostRecentLines)
{
    snd::SoundTracerDebugOutput& standard = snd::SoundTracerDebugOutput::GetDefault();
    standard.Clear();
    const size_t total = snd::SoundTracerDebugOutput::kMaxLines + 5;
    for (size_t i = 0; i < total; ++i)
        Manager::Trace(std::to_string(i).c_str());
    ASSERT_EQ(snd::SoundTracerDebugOutput::kMaxLines, standard.GetLines().size());
    EXPECT_EQ("5", standard.GetLines().front());
    EXPECT_EQ(std::to_string(total - 1), standard.GetLines().back().c_str());
    standard.Clear();
}

TEST_F(ManagerTest, WrappersPassTheirArgumentsAndFillTheRequestsFixedOnes)
{
    // The pointer is only a recognisable value: 0x500 appears in the log as 1280.
    auto* event = reinterpret_cast<_SND_tdstBlockEvent*>(intptr_t(0x500));
    // Wider than 32 bits, so a wrapper that narrowed the object handle would log a different
    // number.
    const intptr_t object = intptr_t(0x7FFF12345678);
    // Four arguments go in and seven reach the engine: the wrapper adds 0, 0 and 4095. The fade-in
    // form passes its own 1.5 and fade type, logged as 0, and adds only 4095.
    EXPECT_EQ(7, Manager::SIBBE_fn_lSendSoundRequest(object, 102, event, 9));
    EXPECT_EQ(7, Manager::SIBBE_fn_lSendSoundRequestWithFadeIn(object, 104, event, 2, 1.5f, SND_kFadeLinear));
    // The engine's result must come back unchanged, also when it is negative; the call is still
    // logged.
    Engine().requestResult = -1;
    EXPECT_EQ(-1, Manager::SIBBE_fn_lSendSoundRequest(object, 102, nullptr, 0));
    EXPECT_EQ((std::vector<std::string>{
                  "SND_fn_lSendSoundRequest(" + std::to_string(object) + ", 102, 1280, 9, 0, 0, 4095)",
                  "SND_fn_lSendSoundRequest(" + std::to_string(object) + ", 104, 1280, 2, 1.5, 0, 4095)",
                  "SND_fn_lSendSoundRequest(" + std::to_string(object) + ", 102, 0, 0, 0, 0, 4095)"}),
              Take());

    // The counts passed along with these buffers, 2 and 16, match their sizes. The log records
    // their addresses, so the same arrays must be used when the expected text is built.
    char names[2][65];
    char name[16];
    uint32_t created = 0;
    Manager::SIBBE_fn_vKillSoundObject(object, 3);
    Manager::SIBBE_fn_vStopSoundRequest(4);
    Manager::SIBBE_fn_vStopSoundRequestWithFade(4, 0.5f, SND_kFadeLinear);
    EXPECT_EQ(1, Manager::SIBBE_fn_bIsSoundRequestPlaying(4));
    EXPECT_EQ(1.5f, Manager::SIBBE_fn_fGetPosSoundRequest(4));
    // From here the results are the recording engine's own answers, such as null, -1 or 0; the
    // wrappers must hand them through untouched.
    EXPECT_EQ(nullptr, Manager::SIBBE_fn_hGetSoundEventHandleFromEditorId(77));
    EXPECT_EQ(-1.0f, Manager::SIBBE_fn_fGetLengthSoundEvent(event));
    EXPECT_EQ(0u, Manager::SIBBE_fn_ulGetNumberOfSoundEventGroup());
    EXPECT_EQ(0u, Manager::SIBBE_fn_ulGetListOfSoundEventGroupName(names, 2));
    EXPECT_EQ(0u, Manager::SIBBE_fn_ulGetNumberOfSoundEventInGroup("g"));
    EXPECT_EQ(0u, Manager::SIBBE_fn_ulGetListOfSoundEventNameInGroup("g", names, 2));
    EXPECT_EQ(0u, Manager::SIBBE_fn_ulGetEditorIdFromSoundEventName("boom"));
    EXPECT_EQ(0, Manager::SIBBE_fn_bGetSoundEventNameFromEditorId(77, name, 16));
    EXPECT_EQ(3, Manager::SIBBE_fn_lCreateClientBuffer(nullptr, nullptr, nullptr, &created));
    Manager::SIBBE_fn_vPauseClientBuffer(3);
    Manager::SIBBE_fn_vResumeClientBuffer(3);
    EXPECT_EQ(0, Manager::SIBBE_fn_lFlushQueueClientBuffer(3));
    EXPECT_EQ(0, Manager::SIBBE_fn_lQueueDataClientBuffer(3, nullptr, 8, 1));
    Manager::SIBBE_fn_vSetParamClientBuffer(3, nullptr);
    Manager::SIBBE_fn_vDestroyClientBuffer(3);
    const std::vector<std::string> calls = Take();
    // One entry for each call above, in the same order, so a missing, extra or swapped call fails
    // as well as a wrong argument. Pointers are logged as decimal numbers and null as 0.
    const std::vector<std::string> expected = {
        "SND_fn_vKillSoundObject(" + std::to_string(object) + ", 3)",
        "SND_fn_vStopSoundRequest(4)",
        "SND_fn_vStopSoundRequestWithFade(4, 0.5, 0)",
        "SND_fn_bIsSoundRequestPlaying(4)",
        "SND_fn_fGetPosSoundRequest(4)",
        "SND_fn_hGetSoundEventHandleFromEditorId(77)",
        "SND_fn_fGetLengthSoundEvent(1280)",
        "SND_fn_ulGetNumberOfSoundEventGroup()",
        "SND_fn_ulGetListOfSoundEventGroupName(" + std::to_string(reinterpret_cast<intptr_t>(names)) + ", 2)",
        "SND_fn_ulGetNumberOfSoundEventInGroup(g)",
        "SND_fn_ulGetListOfSoundEventNameInGroup(g, " + std::to_string(reinterpret_cast<intptr_t>(names)) + ", 2)",
        "SND_fn_ulGetEditorIdFromSoundEventName(boom)",
        "SND_fn_bGetSoundEventNameFromEditorId(77, " + std::to_string(reinterpret_cast<intptr_t>(name)) + ", 16)",
        "SND_fn_lCreateClientBuffer(0, 0, 0, " + std::to_string(reinterpret_cast<intptr_t>(&created)) + ")",
        "SND_fn_vPauseClientBuffer(3)",
        "SND_fn_vResumeClientBuffer(3)",
        "SND_fn_lFlushQueueClientBuffer(3)",
        "SND_fn_lQueueDataClientBuffer(3, 0, 8, 1)",
        "SND_fn_vSetParamClientBuffer(3, 0)",
        "SND_fn_vDestroyClientBuffer(3)",
    };
    EXPECT_EQ(expected, calls);
}

} // namespace
