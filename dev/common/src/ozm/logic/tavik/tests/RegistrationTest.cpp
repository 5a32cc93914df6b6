/*
 * Checks which logic classes and script commands the library registers, which type records its
 * classes answer with, and how its services are reached while their objects live. The registration
 * tables are compared row by row, and the commands are then looked up by name after InitAi_tavik
 * has run. CheckSingleton puts one service class after another through the same sequence of
 * creation and destruction, while the amulet manager has a test of its own because it is found by
 * a global name. Objects are made either through a class's Create or by entering a node with logic
 * entries.
 */
#include "world/LogicWorld.h"

#include "../core/CreatorTable.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiEmitterByVertex.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiGlobal.h>
#include <ozm_ai_tavik/AiHandLines.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiRipple.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/GeometryUserData.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/CommandManager.h>

#include <iterator>
#include <memory>
#include <string>

namespace ai_logic_test {
namespace {

using ai::Ai;

// The tests share these two helpers to place a logic object under a global name and take it away
// again, which the amulet manager's look-up depends on.
class RegistrationTest : public LogicWorld {
protected:
    // A logic object of the global context, as its list would make it.
    void AddGlobalLogic(Ai* object, const char* name) { Add(new ai::AiResource(object), name); }
    static void RemoveGlobal(const char* name)
    {
        // Builds the full name, so "amulet_manager" becomes "global.amulet_manager".
        ai::ResPtr handle(std::string("global.").append(name).c_str());
        handle.GetPtr();
        handle.Delete();
    }
};

TEST_F(RegistrationTest, TheEntryRegistersItsCreatorsThenItsCommandGroups)
{
    // Rows are compared by position, so a creator added in the middle of the real table must be
    // added at the same place here. AiUserControls is absent, and the next test relies on that.
    const char* const rows[] = {"AiGlobal",           "AiJournal",            "AiSaveGame",
                                "AiMenuManager",      "AiOptionsManager",     "AiVolumetricLight",
                                "AiTransitionFade",   "AiSubtitle",           "AiShootingStar",
                                "AiRipple",
                                "AiEmitterByVertex",  "AiPSBouncingPlanes",   "AiMusicFrequency",
                                "AiBugGlows",         "AiPsDynamicLayer",     "AiPopupContextualHandler",
                                "AiSoundHotspot",     "AiHandLines",          "AiPollen",
                                "AiCarryParticle",    "AiPickParticle",       "AiOrbitalBugs",
                                "AiPSEmitActors",     "AiOrbitalActorGroups", "AiOrbitalBoundingVolumes"};
    // The loop indexes the real table with this list's length, so differing lengths must end the
    // test before it runs.
    ASSERT_EQ(std::size(rows), ai::detail::TavikCreatorRowCount());
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_STREQ(rows[i], ai::detail::TavikCreatorRows()[i].name) << i;
    // Groups are compared by function address, again in order.
    const ai::detail::CommandGroup groups[] = {
        &ai::RegisterCommandsUserControls,  &ai::RegisterCommandsGeometryFader,      &ai::RegisterAiZipCommands,
        &ai::RegisterCommandsJournal,       &ai::RegisterAiRippleCommands,           &ai::RegisterAiEmitterByVertexCommands,
        &ai::RegisterCommandsAmuletManager,
        &ai::RegisterCommandsMusicFrequency,
        &ai::RegisterCommandsSaveGame,           &ai::RegisterCommandsOptionsManager};
    ASSERT_EQ(std::size(groups), ai::detail::TavikCommandGroupCount());
    for (std::size_t i = 0; i < std::size(groups); ++i)
        EXPECT_EQ(groups[i], ai::detail::TavikCommandGroups()[i]) << i;

    ai::InitAi_tavik();
    struct Expected {
        const char* name;
        uint32_t arguments;
    };
    // The number is the argument count a script must pass, for example four for ZipEnableNode and
    // none for ZipPushCurrentWorld. The check goes one way: a listed command must exist, while a
    // registered command that is not listed here passes unnoticed.
    const Expected commands[] = {
        {"AiUserControlSetFreeLookMode", 0},       {"AiUserControlSetFreeLookDreamWorldMode", 0},
        {"AiUserControlSetScreenMode", 0},         {"AiUserControlSetScreenFixedMode", 0},
        {"AiUserControlSetStaticMode", 0},         {"AiUserControlSetLookAtMode", 0},
        {"AiUserControlSetObjectInteractionLookAtMode", 0}, {"AiUserControlSetObjectInteractionMode", 0},
        {"AiUserControlGetCursorSensitivity", 0},  {"AiUserControlSetCursorSensitivity", 1},
        {"AiUserControlGetFreeLookSensitivity", 0}, {"AiUserControlSetFreeLookSensitivity", 1},
        {"AiUserControlSetZipping", 0},            {"AiUserControlFadeCursor", 2},
        {"AiUserControlEnableIdleFading", 1},      {"AiUserControlSetCurrentCursorMode", 0},
        {"AiUserControlContextualEnter", 1},       {"AiUserControlContextualLeave", 1},
        {"AiUserControlSetContextualState", 2},    {"AiUserControlChangeState", 1},
        {"AiUserControlPlayActionAnim", 1},        {"AiUserControlShowHand", 1},
        {"GeometryFaderSetDestination", 2},        {"GeometryFaderIgnoreEnable", 2},
        {"ZipEnableNode", 4},                      {"ZipEnableAllNodes", 2},
        {"ZipEnableAllNodesWorld", 1},             {"ZipProcessNode", 3},
        {"ZipProcessAllNodes", 1},                 {"ZipProcessAllNodesWorld", 0},
        {"ZipPushCurrentWorld", 0},                {"ZipPopCurrentWorld", 0},
        {"ZipPushEnableCurrentWorld", 1},          {"exportjournal", 1},
        {"AiEmitterByVertexSetVertexIndex", 2},    {"AiAmuletManagerVisitNode", 4},
        {"SaveGameUpdateSavePoint", 0},            {"AiOptionsManagerEnableDOF", 1},
        {"AiRippleSetAmplitude", 3},               {"AiRippleSetIsPlanar", 3},
        {"AiRippleSetVectorNormalToPlane", 5},     {"AiRippleSetFrequencyInterpolator", 3},
        {"AiRippleSwitchModifiers", 3},            {"AiRippleRemoveModifier", 2},
        {"AiRippleAddModifier", 1},
        {"AiMusicFrequencyEnable", 1},             {"AiMusicFrequencyRefresh", 0},
        {"AiMusicFrequencySetVolume", 2},          {"AiMusicFrequencyPause", 1},
        {"AiMusicFrequencyResume", 1},
    };
    for (const Expected& command : commands) {
        const ai::Command* found = ai::CommandManager::Find(command.name);
        // Ends the test on a missing command, as the argument count is read through the pointer on
        // the next line.
        ASSERT_NE(nullptr, found) << command.name;
        EXPECT_EQ(command.arguments, found->m_ArgumentCount) << command.name;
    }
}

TEST_F(RegistrationTest, AContextMakesThePopupHandlerButNotTheClassesTheGlobalLibraryRegisters)
{
    ai::InitAi_tavik();
    // Both objects are asked for in the same way and with empty init text, so the different
    // outcome comes only from which creators are registered.
    AddLogic("AiPopupContextualHandler", "popups", "");
    AddLogic("AiUserControls", "user_controls", "");
    Enter();
    ai::ResPtr popups("w6_z01_n021.popups");
    ASSERT_TRUE(popups.Exist());
    EXPECT_TRUE(ai::AiPopupContextualHandler::HasInstance());
    // The object found through the node's context and the one the service hands out must be the
    // same, not two of a kind.
    EXPECT_EQ(Ai::GetAiInstance(popups), &ai::AiPopupContextualHandler::GetInstance());
    // A class without a creator is left out, and entering the node still succeeds for the others.
    EXPECT_FALSE(ai::ResPtr("w6_z01_n021.user_controls").Exist());
    EXPECT_FALSE(ai::AiUserControls::HasInstance());
    // Leaving the node destroys its logic objects, and the handler withdraws itself as the
    // instance when that happens.
    Leave();
    EXPECT_FALSE(ai::AiPopupContextualHandler::HasInstance());
}

TEST_F(RegistrationTest, TheSubtitleServiceHasARecordOfItsOwn)
{
    // Held through the base class, so GetType has to answer for the real class and not for the
    // pointer's type.
    std::unique_ptr<Ai> subtitle(ai::AiSubtitle::Create());
    EXPECT_EQ(ai::AiSubtitle::GetStaticType(), subtitle->GetType());
    EXPECT_STREQ("AiSubtitle", subtitle->GetType()->GetName());
    EXPECT_TRUE(subtitle->GetType()->IsInstanceOf(Ai::GetStaticType()));
}

TEST_F(RegistrationTest, TwoClassesHaveRecordsOfTheirOwnAndTheOthersAnswerTheLogicBase)
{
    const ozm_base::Class* bar = ai::AiGameInterfaceBar::GetStaticType();
    EXPECT_STREQ("AiGameInterfaceBar", bar->GetName());
    EXPECT_TRUE(bar->IsInstanceOf(Ai::GetStaticType()));
    std::unique_ptr<Ai> made(ai::AiGameInterfaceBar::Create());
    EXPECT_EQ(bar, made->GetType());

    const ai::GeometryUserData data;
    EXPECT_STREQ("GeometryUserData", data.GetType()->GetName());
    EXPECT_TRUE(data.GetType()->IsInstanceOf(ozm_base::Object::GetStaticType()));
    // User data descends from the general object base but is not a logic object, so code that asks
    // for the logic base must not accept it.
    EXPECT_FALSE(data.GetType()->IsInstanceOf(Ai::GetStaticType()));
    EXPECT_EQ(0u, data.GetContextualCursorState());

    // These nine classes answer with the base's own record, so their type cannot tell them apart;
    // a caller that needs to know the class must find out in another way.
    for (Ai* (*create)() : {&ai::AiUserControls::Create, &ai::AiPopupContextualHandler::Create,
                            &ai::AiMenuManager::Create, &ai::AiSaveGame::Create, &ai::AiZip::Create,
                            &ai::AiMusicFrequency::Create, &ai::AiGlobal::Create, &ai::AiHandLines::Create,
                            &ai::AiTransitionFade::Create}) {
        std::unique_ptr<Ai> object(create());
        EXPECT_EQ(Ai::GetStaticType(), object->GetType());
    }
}

// What a service's one-instance rule must hold, before, while and after its
// object lives.
template <class T>
void CheckSingleton()
{
    SCOPED_TRACE(T::kInstanceName);
    // An instance left over from earlier would make the checks below meaningless, so the sequence
    // ends at once.
    ASSERT_FALSE(T::HasInstance());
    // Written as a try block because the error's text matters too: it has to name the service that
    // was asked for.
    try {
        T::GetInstance();
        ADD_FAILURE() << "no error before the object exists";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string(error.GetReason()).find(T::kInstanceName), std::string::npos) << error.GetReason();
    }
    std::unique_ptr<Ai> first(T::Create());
    ASSERT_TRUE(T::HasInstance());
    // The typed pointer is converted to the base for the comparison, so the addresses are compared
    // as the same type.
    EXPECT_EQ(first.get(), &T::GetInstance());
    // A newer object takes over; the older one going leaves it in place.
    std::unique_ptr<Ai> second(T::Create());
    EXPECT_EQ(second.get(), &T::GetInstance());
    // The older object goes first here. It is no longer the current one, so its destruction must
    // not clear the place that the second now holds.
    first.reset();
    ASSERT_TRUE(T::HasInstance());
    EXPECT_EQ(second.get(), &T::GetInstance());
    second.reset();
    EXPECT_FALSE(T::HasInstance());
    // A newer object going gives the place back to the one it displaced,
    // and one that goes from under it leaves the chain whole.
    std::unique_ptr<Ai> kept(T::Create());
    std::unique_ptr<Ai> middle(T::Create());
    std::unique_ptr<Ai> newest(T::Create());
    // The order of creation is kept, middle, newest. When middle goes, newest must be linked to
    // kept instead; otherwise destroying newest would bring back a pointer to the object already
    // destroyed.
    middle.reset();
    EXPECT_EQ(newest.get(), &T::GetInstance());
    newest.reset();
    ASSERT_TRUE(T::HasInstance());
    EXPECT_EQ(kept.get(), &T::GetInstance());
    kept.reset();
    EXPECT_FALSE(T::HasInstance());
}

TEST_F(RegistrationTest, ServicesAreReachedWhileTheirObjectLivesAndRaiseOtherwise)
{
    // A fatal check inside CheckSingleton leaves only that call, so the services listed after a
    // failing one are still tested.
    CheckSingleton<ai::AiUserControls>();
    CheckSingleton<ai::AiGameInterfaceBar>();
    CheckSingleton<ai::AiPopupContextualHandler>();
    CheckSingleton<ai::AiOrbitalBoundingVolumes>();
    CheckSingleton<ai::AiMenuManager>();
    CheckSingleton<ai::AiSaveGame>();
    CheckSingleton<ai::AiJournal>();
    CheckSingleton<ai::AiZip>();
    CheckSingleton<ai::AiOptionsManager>();
    CheckSingleton<ai::AiMusicFrequency>();
    CheckSingleton<ai::AiSubtitle>();
    CheckSingleton<ai::AiTransitionFade>();
}

TEST_F(RegistrationTest, TheAmuletManagerIsFoundByItsGlobalNameAndForgottenWithIt)
{
    // Nothing of that name: the handle's own error.
    EXPECT_THROW(ai::AiAmuletManager::GetInstance(), oxa::Exception);
    EXPECT_FALSE(ai::AiAmuletManager::HasInstance());
    // A logic object of another class under that name is refused.
    AddGlobalLogic(ai::AiPopupContextualHandler::Create(), "amulet_manager");
    // The name alone is not enough: the object behind it must also be an amulet manager.
    EXPECT_THROW(ai::AiAmuletManager::GetInstance(), oxa::Exception);
    // The wrong object has to go before the right one is added under the same name.
    RemoveGlobal("amulet_manager");

    AddGlobalLogic(ai::AiAmuletManager::Create(), "amulet_manager");
    ai::ResPtr amulet("global.amulet_manager");
    ai::AiAmuletManager& found = ai::AiAmuletManager::GetInstance();
    EXPECT_EQ(Ai::GetAiInstance(amulet), &found);
    EXPECT_TRUE(ai::AiAmuletManager::HasInstance());
    // A newly made manager starts outside the amulet.
    EXPECT_FALSE(found.IsInAmulet());
    // The object behind found goes with its resource, so the reference must not be used after
    // this.
    RemoveGlobal("amulet_manager");
    EXPECT_FALSE(ai::AiAmuletManager::HasInstance());
}

} // namespace
} // namespace ai_logic_test
