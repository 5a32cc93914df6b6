/*
 * Runs the user controls in a test node against a small model with half-length clips, and records
 * by name the clips its actor starts. SetUp builds model, clips, actor and cursor in the global
 * context, then connects the log to the actor's clip signal. A test composes its init text with
 * ControlsInit and passes it to Start, which loads the logic object and enters the node. TakeClips
 * then tells what the hand played. The clip names in the init text resolve through
 * "global.figure", so they must match clips added to that model.
 */
#pragma once

// The logic test world with the user controls' hand: "global.hand", an actor
// of the model "global.figure" whose clips are the hand's animations, shown
// as the 3D cursor of "global.hand_cursor", and the user controls' init file.

#include "LogicWorld.h"

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/Widget.h>

#include "ActorTestSupport.h"
#include "TestObject.h"

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

namespace ai_logic_test {

using ai::AiUserControls;
using ai::ResPtr;

// Writes down the clips the hand starts.
struct ClipLog {
    // Copies the name into a string, so the log stays readable whatever becomes of the clip.
    void OnClip(tavik::VolmActor*, tavik::VolmClip* clip) { clips.emplace_back(clip->GetName()); }
    // The slot is bound to this very object, so a ClipLog must stay where it is while connected; a
    // copy's slot would not write into the copy's list.
    tavik::VolmActor::ClipSignal::Descriptor::FunctionMember<ClipLog> slot{this, &ClipLog::OnClip};
    std::vector<std::string> clips;
};

// One entry of a hand animation list: the clip to use between two cursor states. ControlsInit
// writes it out with no sound.
struct Anim {
    uint32_t start;
    uint32_t end;
    std::string clip; // a clip of "global.figure", or NULL
};

// The user controls' init file: every member in its order, the defaults but
// for the hand's own resources, the two lists and the values given.
inline std::string ControlsInit(const std::vector<Anim>& transitions, const std::vector<Anim>& actions,
                         const std::map<std::string, std::string>& floats = {})
{
    // One f32 entry, with the caller's text in place of the fallback when `floats` has the key:
    // {"m_scrollSpeed", "90"} gives "m_scrollSpeed(f32, 90)". A key that no call here asks for is
    // silently ignored, and so are the cursorRegion entries, which are fixed text.
    auto number = [&](const char* key, const char* fallback) {
        const auto found = floats.find(key);
        return std::string(key) + "(f32, " + (found == floats.end() ? fallback : found->second) + ")\n";
    };
    // The size comes first, then four entries per item. {2, 5, "enter5"} as sole transition gives
    // size 1 and item[0] with states 2 and 5 and the clip "global.figure.enter5"; "NULL" is passed
    // on without the prefix. An empty list leaves just the size entry, 0.
    auto list = [](const char* name, const std::vector<Anim>& anims) {
        std::string text = std::string(name) + ".size(u32, " + std::to_string(anims.size()) + ")\n";
        for (size_t i = 0; i < anims.size(); ++i) {
            const std::string item = std::string(name) + ".item[" + std::to_string(i) + "].";
            const std::string clip = anims[i].clip == "NULL" ? "NULL" : "global.figure." + anims[i].clip;
            text += item + "m_startState(u32, " + std::to_string(anims[i].start) + ")\n" + item + "m_endState(u32, " +
                    std::to_string(anims[i].end) + ")\n" + item + "m_handAnim(string, " + clip + ")\n" + item +
                    "m_sound(string, NULL)\n";
        }
        return text;
    };
    std::string text = number("m_freeLookSensitivity", "0.33") + number("m_cursorSensitivity", "0.001") +
                       number("m_emulationCorrection", "0.6") + number("m_scrollSpeed", "70") +
                       number("m_idleAnimInterval", "3000") + number("m_idleFadeInterval", "1000") +
                       number("m_handFadeInTime", "0.5") + number("m_handFadeOutTime", "2") +
                       number("m_freeLookInertiaLevel", "7") + number("m_screenModeInertiaLevel", "70") +
                       "cursorRegionBottom(f32, 0.05)\ncursorRegionLeft(f32, 0.02)\n"
                       "cursorRegionTop(f32, 1)\ncursorRegionRight(f32, 0.98)\n" +
                       list("m_cursorTransitionAnim", transitions) + list("m_cursorActionAnim", actions) +
                       "m_resCursor(string, global.hand_cursor)\nm_resCursorActor(string, global.hand)\n"
                       "m_clipNormalIdle(string, global.figure.idle)\nm_clipNavigIdle(string, NULL)\n";
    // Sixteen entries, four for each zone, all 0 unless `floats` holds the full key with its
    // index, such as "scroll_up[2]".
    for (const char* zone : {"srcoll_left", "scroll_right", "scroll_up", "scroll_down"})
        for (int i = 0; i < 4; ++i)
            text += number((std::string(zone) + "[" + std::to_string(i) + "]").c_str(), "0");
    text += "m_lastNodePitch_variable(string, global.state.game.last_pitch)\n"
            "m_lastNodeYaw_variable(string, global.state.game.last_yaw)\n"
            "m_canOrientAfterSubnode_variable(string, global.state.game.can_orient_after_subnode)\n" +
            number("m_showHandFadeTime", "0.5") + number("m_inertiaScrollingAdjust", "0.5");
    return text;
}

// The hand: "global.hand", an actor of the model "global.figure" whose clips
// are the hand's animations, shown as the 3D cursor of "global.hand_cursor".
class HandWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        // The animation libraries come up before the model, clips and actor below are made from
        // them.
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        LogicWorld::SetUp();
        ai::Ai::RegisterCreator("AiUserControls", &AiUserControls::Create);
        tavik::Context* global = Manager()->GetGlobalContext();
        oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
        volmactortest::MakeFigure(*figure);
        m_Model = new tavik::VolmModel();
        m_Model->SetName("figure");
        m_Model->SetActorModel(figure.Get());
        global->AddResource(m_Model);
        // The clips a test may name in its Anim lists; "idle" has to be among them because
        // ControlsInit always refers to it.
        for (const char* clip : {"leave2", "enter5", "to5", "to7", "press", "miss", "activate", "idle"})
            Clip(clip, 0.5f);
        m_Actor = new tavik::VolmActor();
        m_Actor->SetName("hand");
        m_Actor->SetModel(m_Model);
        // The model is set first, since the actor is created from it. A failure returns from SetUp
        // at once, and the test body is not run.
        ASSERT_TRUE(m_Actor->CreateActor());
        global->AddResource(m_Actor);
        auto* description = new tavik::CursorResource();
        description->SetName("hand_cursor");
        global->AddResource(description);
        // The handles find their resources by path, so the actor and the cursor description must
        // already be named and in the global context.
        ai::CursorSet3D(ResPtr("global.hand_cursor"), ResPtr("global.hand"));
        ai::CursorSetDefaultAlpha(ResPtr("global.hand_cursor"), 0.8f);
        ai::Cursor3DSetAlpha(0.8f);
        // Connected last, so the log starts empty and holds nothing from the setup itself.
        ai::GetSignalAnimClipApply(ResPtr("global.hand")).Connect(m_Applied.slot);
    }
    void TearDown() override
    {
        // Disconnected while the world is still up, before the base class takes it down.
        m_Applied.slot.Disconnect();
        LogicWorld::TearDown();
    }
    // Adds a clip to the hand's model, so it can be called only once SetUp has made m_Model. The
    // zero transition lets the clip take over without a blend-in time.
    void Clip(const char* name, float duration)
    {
        oxa::RefPtr<VOLM::Animation> animation =
            volmtest::MakeAnimation(duration, {volmtest::Walk("displacement", duration, 1.0f)});
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), false));
        m_Model->AddClip(name, clip.Get())->GetClip()->SetTransitionIn(0.0f);
    }
    // Loads the user controls in the node and enters it.
    AiUserControls& Start(const std::string& init)
    {
        // Writes the init file and the node's list, which entering the node reads; any further
        // logic object must therefore be added before Start.
        AddLogic("AiUserControls", "user_controls", init);
        Enter();
        return AiUserControls::GetInstance();
    }
    // Hands over the names in the order the clips started and empties the log, so a second call
    // straight after returns nothing and each check sees just what came since the last.
    std::vector<std::string> TakeClips() { return std::exchange(m_Applied.clips, {}); }
    // Usable only between SetUp and TearDown, because the module that owns the renderer is
    // destroyed with the world.
    static tavik::CursorRenderer& Renderer()
    {
        return *tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer();
    }

    // Both objects are handed to the global context, and the fixture never deletes them.
    tavik::VolmModel* m_Model = nullptr;
    tavik::VolmActor* m_Actor = nullptr;
    ClipLog m_Applied;
};

} // namespace ai_logic_test
