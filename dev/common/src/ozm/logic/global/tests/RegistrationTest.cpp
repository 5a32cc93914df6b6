/*
 * Checks the table that maps logic class names to creators, the class records behind type tests,
 * the memory the creators use, and how init entries are read. InitAi_global must run before a
 * creator is looked up in the registry by name or logic is added by class name; the table's rows
 * can be called directly without it. The memory test swaps the process-wide allocation functions
 * for logging ones and puts them back at its end.
 */
#include "world/LogicWorld.h"

#include "../core/CreatorTable.h"

#include <ozm_ai_global/AiAmulet.h>
#include <ozm_ai_global/AiAmuletCinematic.h>
#include <ozm_ai_global/AiAmuletStaticVisualDestination.h>
#include <ozm_ai_global/AiAmuletStaticVisualSource.h>
#include <ozm_ai_global/AiBillboardingSpherical.h>
#include <ozm_ai_global/AiBook.h>
#include <ozm_ai_global/AiDepthFlareScaling.h>
#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>
#include <ozm_ai_global/AiFootstepNode.h>
#include <ozm_ai_global/AiFootstepTransition.h>
#include <ozm_ai_global/AiFootstepTransitionFade.h>
#include <ozm_ai_global/AiFrameGrab.h>
#include <ozm_ai_global/AiGenericContextEnter.h>
#include <ozm_ai_global/AiGenericRail.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/AiGeometryColorController.h>
#include <ozm_ai_global/AiGeometryShowByWorld.h>
#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_global/AiInteractiveParticles.h>
#include <ozm_ai_global/AiOverlay.h>
#include <ozm_ai_global/AiPSSpawnOnDeath.h>
#include <ozm_ai_global/AiSoundRail.h>
#include <ozm_ai_global/AiSoundWater.h>
#include <ozm_ai_global/AiTextureScroll.h>
#include <ozm_ai_global/AiVideoMarkers.h>
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>
#include <ozm_ai_global/easter_egg.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <base/Mem.h>

#include <memory>

namespace ai_logic_test {
namespace {

using ai::Ai;

class RegistrationTest : public LogicWorld {};

TEST_F(RegistrationTest, TheRowsRegisterInTableOrderAndEachCreatesItsClass)
{
    struct Row {
        const char* name;
        // The record expected from a created object's GetType, which may belong to a base class
        // instead of the class named in the row.
        const ozm_base::Class* type;
    };
    // The table's rows built so far, in its order; each class without a
    // record of its own answers the logic base's.
    const Row rows[] = {
        {"AiUserControls", Ai::GetStaticType()},
        {"AiEvent", ai::AiEvent::GetStaticType()},
        {"AiGeometricEvent", ai::AiGeometricEvent::GetStaticType()},
        {"AiWidgetEvent", ai::AiWidgetEvent::GetStaticType()},
        {"AiWidgetButtonEvent", ai::AiWidgetButtonEvent::GetStaticType()},
        {"AiGeometryFader", ai::AiGeometryFader::GetStaticType()},
        {"AiGeometryShowByWorld", Ai::GetStaticType()},
        {"AiTransition", ai::AiTransition::GetStaticType()},
        {"AiVideoMarkers", Ai::GetStaticType()},
        {"AiFrameGrab", Ai::GetStaticType()},
        {"AiSubnode", Ai::GetStaticType()},
        {"AiOpenToSubnode", Ai::GetStaticType()},
        {"AiRailOpenToSubnode", Ai::GetStaticType()},
        {"AiGroupRailOpenToSubnode", Ai::GetStaticType()},
        {"AiFullRailOpenToSubnode", Ai::GetStaticType()},
        {"AiGameInterfaceBar", ai::AiGameInterfaceBar::GetStaticType()},
        {"AiGenericRail", ai::AiGenericRail::GetStaticType()},
        {"AiBook", ai::AiAmulet::GetStaticType()},
        {"AiZip", Ai::GetStaticType()},
        {"AiGenericContextEnter", Ai::GetStaticType()},
        {"AiAmuletCinematic", ai::AiAmuletCinematic::GetStaticType()},
        {"AiAmuletVoiceOver", ai::AiAmulet::GetStaticType()},
        {"AiAmuletStaticVisualSource", ai::AiAmuletStaticVisualSource::GetStaticType()},
        {"AiAmuletStaticVisualDestination", ai::AiAmuletStaticVisualDestination::GetStaticType()},
        {"AiAutoSave", Ai::GetStaticType()},
        {"AiAmuletManager", Ai::GetStaticType()},
        {"AiTextureScroll", ai::AiTextureScroll::GetStaticType()},
        {"AiFootstepNode", ai::AiFootstepNode::GetStaticType()},
        {"AiFootstepTransition", ai::AiFootstepTransition::GetStaticType()},
        {"AiFootstepTransitionFade", ai::AiFootstepTransitionFade::GetStaticType()},
        {"AiSoundRail", ai::AiSoundRail::GetStaticType()},
        {"AiPlayingTime", Ai::GetStaticType()},
        {"AiPlayingTimePrisonAges", Ai::GetStaticType()},
        {"AiInteractiveParticles", ai::AiInteractiveParticles::GetStaticType()},
        {"CCStateMachine", Ai::GetStaticType()},
        {"AiOverlay", ai::AiOverlay::GetStaticType()},
        {"CCStateMachineKf", Ai::GetStaticType()},
        {"CCStateMachineSave", Ai::GetStaticType()},
        {"AiExecCommandBlockOnContextChange", Ai::GetStaticType()},
        {"AiGeometryColorController", ai::AiGeometryColorController::GetStaticType()},
        {"AiGeometryColorControllerPSSprite", ai::AiGeometryColorControllerPSSprite::GetStaticType()},
        {"AiGeometryColorControllerVertexAlpha", ai::AiGeometryColorControllerVertexAlpha::GetStaticType()},
        {"AiGeometryColorControllerModulateVertexAlpha",
         ai::AiGeometryColorControllerModulateVertexAlpha::GetStaticType()},
        {"AiHelpMapManager", Ai::GetStaticType()},
        {"AiPSSpawnOnDeath", ai::AiPSSpawnOnDeath::GetStaticType()},
        {"AiPSSpawnOnDeathPlane", ai::AiPSSpawnOnDeathPlane::GetStaticType()},
        {"AiSequenceFader", Ai::GetStaticType()},
        {"AiSndTransition", Ai::GetStaticType()},
        {"TextWidgetSound", Ai::GetStaticType()},
        {"AiSplinePath", Ai::GetStaticType()},
        {"AiSplinePathLoadWaypoint", Ai::GetStaticType()},
        {"AiBillboardingSpherical", ai::AiBillboardingSpherical::GetStaticType()},
        {"AiDepthFlareScaling", Ai::GetStaticType()},
        {"AiSoundWater", ai::AiSoundWater::GetStaticType()},
        {"AiGuidesManager", Ai::GetStaticType()},
        {"AiAmuletCmd", Ai::GetStaticType()},
        {"easter_egg", Ai::GetStaticType()},
        {"AiLoading", Ai::GetStaticType()},
    };
    // This has to be an ASSERT: the loop below indexes the table with positions from rows, and a
    // shorter table would be read past its end.
    ASSERT_EQ(std::size(rows), ai::detail::GlobalCreatorRowCount());
    ai::InitAi_global();
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Comparing by index pins the order as well as the names, so a new class must be entered
        // at the same place in both lists.
        EXPECT_STREQ(rows[i].name, ai::detail::GlobalCreatorRows()[i].name);
        oxa::BasicString lowered;
        // The registry is searched with the name in the form LowerName gives, not with the table's
        // own spelling.
        ASSERT_TRUE(ai::CreatorRegistry::LowerName(rows[i].name, lowered));
        const Ai::Creator creator = ai::CreatorRegistry::Instance().Find(lowered);
        ASSERT_NE(nullptr, creator) << rows[i].name;
        // The creator hands over a new object that the caller must delete.
        std::unique_ptr<Ai> object(creator());
        ASSERT_NE(nullptr, object);
        // Asked through the base pointer, the object answers with its nearest class record. A
        // class without its own falls back to its base's, so an AiBook answers AiAmulet's record
        // and an AiZip answers Ai's.
        EXPECT_EQ(rows[i].type, object->GetType()) << rows[i].name;
    }
    // Each of these commands must be known by name once InitAi_global has run, and must take
    // exactly one argument.
    for (const char* command : {"AiGeometricEventEnableClick", "AiGeometricEventEnableEnter",
                                "AiGeometricEventEnableLeave", "AiGeometricEventEnableAll",
                                "AiGeometricEventDisableClick", "AiGeometricEventDisableEnter",
                                "AiGeometricEventDisableLeave", "AiGeometricEventDisableAll"}) {
        const ai::Command* found = ai::CommandManager::Find(command);
        ASSERT_NE(nullptr, found) << command;
        EXPECT_EQ(1u, found->m_ArgumentCount);
    }
}

// IsInstanceOf follows the base named in each class record, and that chain can differ from what
// the class names suggest. Code that branches on these tests depends on the exact links, so the
// negative cases matter as much as the positive ones.
TEST_F(RegistrationTest, TypeTestsFollowTheClassRecords)
{
    const ozm_base::Class* const event = ai::AiEvent::GetStaticType();
    EXPECT_TRUE(event->IsInstanceOf(Ai::GetStaticType()));
    EXPECT_TRUE(ai::AiGeometricEvent::GetStaticType()->IsInstanceOf(event));
    EXPECT_TRUE(ai::AiWidgetEvent::GetStaticType()->IsInstanceOf(event));
    EXPECT_TRUE(ai::AiWidgetButtonEvent::GetStaticType()->IsInstanceOf(event));
    // The button event's record leads to AiEvent without passing AiWidgetEvent, so a type test for
    // AiWidgetEvent does not catch button events.
    EXPECT_FALSE(ai::AiWidgetButtonEvent::GetStaticType()->IsInstanceOf(ai::AiWidgetEvent::GetStaticType()));
    EXPECT_FALSE(event->IsInstanceOf(ai::AiGeometricEvent::GetStaticType()));
    EXPECT_TRUE(ai::AiGeometryFader::GetStaticType()->IsInstanceOf(Ai::GetStaticType()));
    EXPECT_STREQ("AiWidgetButtonEvent", ai::AiWidgetButtonEvent::GetStaticType()->GetName());
    // The colour controller's variants name the logic base as theirs.
    EXPECT_FALSE(ai::AiGeometryColorControllerPSSprite::GetStaticType()->IsInstanceOf(
        ai::AiGeometryColorController::GetStaticType()));
    EXPECT_TRUE(ai::AiGeometryColorControllerModulateVertexAlpha::GetStaticType()->IsInstanceOf(Ai::GetStaticType()));
    const ozm_base::Class* const amulet = ai::AiAmulet::GetStaticType();
    EXPECT_TRUE(amulet->IsInstanceOf(Ai::GetStaticType()));
    EXPECT_TRUE(ai::AiAmuletStaticVisualSource::GetStaticType()->IsInstanceOf(amulet));
    EXPECT_TRUE(ai::AiAmuletStaticVisualDestination::GetStaticType()->IsInstanceOf(amulet));
    // Despite its name, this class does not count as an AiAmulet, unlike the two static visual
    // classes above.
    EXPECT_FALSE(ai::AiAmuletCinematic::GetStaticType()->IsInstanceOf(amulet));
    EXPECT_STREQ("AiAmuletCinematic", ai::AiAmuletCinematic::GetStaticType()->GetName());
}

// A logic class whose constructor fails.
class Refusing : public Ai {
public:
    Refusing() { throw oxa::Exception("refused"); }
};

// Record shared by the two logging functions below. They are installed as plain functions with no
// context argument, so what they see has to go into a static object.
struct MemoryLog {
    static MemoryLog& Get()
    {
        static MemoryLog log;
        return log;
    }
    // Result of the latest allocation, null when it was made to fail.
    void* allocated = nullptr;
    // The block most recently given back.
    void* released = nullptr;
    // While set, each allocation returns null without reaching the real allocator.
    bool fail = false;
};

void* LoggedAllocate(std::size_t size)
{
    MemoryLog& log = MemoryLog::Get();
    log.allocated = log.fail ? nullptr : oxa::ClassAllocation::GeneralNew(size);
    return log.allocated;
}

// Notes the block, then frees it with the counterpart of the GeneralNew used in LoggedAllocate, so
// that the two must stay a pair.
void LoggedRelease(void* block)
{
    MemoryLog::Get().released = block;
    oxa::ClassAllocation::GeneralDelete(block);
}

TEST_F(RegistrationTest, CreatorsReturnNullWithoutMemoryAndGiveItBackWhenAConstructorThrows)
{
    ai::detail::LogicMemory& memory = ai::detail::LogicClassMemory();
    // A copy, not a reference: memory refers to the live functions and is overwritten on the next
    // line, and the old pair is needed again at the end.
    const ai::detail::LogicMemory previous = memory;
    memory = {&LoggedAllocate, &LoggedRelease};
    MemoryLog& log = MemoryLog::Get();
    // The log is static, so values from an earlier run in the same process have to be cleared.
    log = MemoryLog();

    log.fail = true;
    // Goes through the whole table, so a creator that bypasses the shared allocation functions, or
    // constructs on a null block, shows up under its row's name.
    for (size_t i = 0; i < ai::detail::GlobalCreatorRowCount(); ++i)
        EXPECT_EQ(nullptr, ai::detail::GlobalCreatorRows()[i].create()) << ai::detail::GlobalCreatorRows()[i].name;
    // Nothing was obtained, so no block may have been given back.
    EXPECT_EQ(nullptr, log.released);

    log.fail = false;
    // The allocation succeeds here and the constructor then throws. The exception must reach the
    // caller, and the block must be released on the way out.
    EXPECT_THROW(ai::CreateLogic<Refusing>(), oxa::Exception);
    // Without this check the comparison that follows would also pass with both pointers null, that
    // is, if no allocation had been logged at all.
    EXPECT_NE(nullptr, log.allocated);
    EXPECT_EQ(log.allocated, log.released);

    std::unique_ptr<Ai> made(ai::AiGeometricEvent::Create());
    // The object starts at the very address the allocation function returned, with no header or
    // offset in front of it.
    EXPECT_EQ(log.allocated, made.get());
    memory = previous;
}

// The class-level operators serve from the allocator given.
TEST_F(RegistrationTest, TheClassOperatorsServeFromTheAllocatorGiven)
{
#if defined(OXA_SANITIZE)
    GTEST_SKIP() << "the sanitizer build routes every allocator to malloc";
#endif
    oxa::Allocator* const big = oxa::Mem::GetBigAlloc();
    // The allocator is named in the new expression, but unique_ptr uses a plain delete, so the
    // class must be able to free the block without being told where it came from.
    std::unique_ptr<ai::AiEvent> placed(new (big) ai::AiEvent());
    EXPECT_EQ(big, oxa::Allocator::GetOwner(placed.get()));
}

TEST_F(RegistrationTest, EveryReadTakesOneEntrySoEntriesOutOfOrderGiveDefaults)
{
    // Registers the creators, so that the class name passed to AddLogic below can be resolved.
    ai::InitAi_global();
    Script("pressed", "Log(pressed)\n");
    Script("pressed_disabled", "Log(pressed while disabled)\n");
    Add(new tavik::Button(), "play");
    // The button's two click blocks swapped with their neighbours.
    AddLogic("AiWidgetButtonEvent", "play_event",
             "m_geo(string, global.play)\n"
             "m_cmd_enter(string, NULL)\n"
             "m_cmd_click(string, global.pressed)\n"
             "m_cmd_leave(string, NULL)\n"
             "m_cmd_enterDisable(string, NULL)\n"
             "m_cmd_clickDisable(string, global.pressed_disabled)\n"
             "m_cmd_leaveDisable(string, NULL)\n");
    std::vector<std::pair<std::string, bool>> keys;
    // The hook reports each key asked for and whether the entry at that place had it. It is set
    // before Enter, during which the entries are read, and taken off right after because it refers
    // to the local keys.
    ai::InitStruct::SetKeyHook([&](const char* key, bool matched) { keys.emplace_back(key, matched); });
    Enter();
    ai::InitStruct::SetKeyHook(nullptr);
    // The third read asks for m_cmd_leave, meets m_cmd_click and fails, yet uses the entry up; the
    // fourth asks for m_cmd_click and meets m_cmd_leave. The fifth matches again, which shows that
    // a failed read moves on by one entry and does not search.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"m_geo", true},          {"m_cmd_enter", true},         {"m_cmd_leave", false},
        {"m_cmd_click", false},   {"m_cmd_enterDisable", true},  {"m_cmd_leaveDisable", false},
        {"m_cmd_clickDisable", false}};
    EXPECT_EQ(expected, keys);
    // Its click keeps its default: nothing is connected to the button.
    bool handled = false;
    bool stop = false;
    ai::ResPtr play("global.play");
    // Sends a click by hand. With a listener connected, the global.pressed script would have left
    // a line in the log.
    ai::WidgetGetSignalClick(play).EmitUntilStopped(play.GetPtr(), handled, stop);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(TakeLog().empty());
}

} // namespace
} // namespace ai_logic_test
