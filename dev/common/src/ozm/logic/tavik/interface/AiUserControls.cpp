#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/GeometryUserData.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/Resource.h>

#include <base/Exception.h>

#include <algorithm>
#include <cstdio>

namespace ai {

Ai* AiUserControls::Create() { return CreateLogic<AiUserControls>(); }

AiUserControls::AiUserControls() = default;

// The scroll zones go with their vector; the registry disconnects the rest.
AiUserControls::~AiUserControls() = default;

void AiUserControls::HandAnimEntry::Serialize(InitStruct& init)
{
    init.ReadMember("m_startState", m_startState, 0u);
    init.ReadMember("m_endState", m_endState, 0u);
    init.ReadMember("m_handAnim", m_handAnim, ResPtr("NULL"));
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
}

void AiUserControls::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_freeLookSensitivity", m_freeLookSensitivity, 0.33f);
    init.ReadMember("m_cursorSensitivity", m_cursorSensitivity, 0.001f);
    init.ReadMember("m_emulationCorrection", m_emulationCorrection, 0.6f);
    init.ReadMember("m_scrollSpeed", m_scrollSpeed, 70.0f);
    init.ReadMember("m_idleAnimInterval", m_idleAnimInterval, 3000.0f);
    init.ReadMember("m_idleFadeInterval", m_idleFadeInterval, 1000.0f);
    init.ReadMember("m_handFadeInTime", m_handFadeInTime, 0.5f);
    init.ReadMember("m_handFadeOutTime", m_handFadeOutTime, 2.0f);
    init.ReadMember("m_freeLookInertiaLevel", m_freeLookInertiaLevel, 7.0f);
    init.ReadMember("m_screenModeInertiaLevel", m_screenModeInertiaLevel, 70.0f);
    // The cursor's region goes to the cursor service at once.
    float bottom = 0.0f, left = 0.0f, top = 0.0f, right = 0.0f;
    init.ReadMember("cursorRegionBottom", bottom, 0.05f);
    init.ReadMember("cursorRegionLeft", left, 0.02f);
    init.ReadMember("cursorRegionTop", top, 1.0f);
    init.ReadMember("cursorRegionRight", right, 0.98f);
    CursorSetRegion(bottom, left, top, right);
    init.ReadList("m_cursorTransitionAnim", m_cursorTransitionAnim);
    init.ReadList("m_cursorActionAnim", m_cursorActionAnim);
    init.ReadMember("m_resCursor", m_resCursor, ResPtr("global.cursor.hand_cursor"));
    init.ReadMember("m_resCursorActor", m_resCursorActor, ResPtr("global.cursor.hand_a"));
    init.ReadMember("m_clipNormalIdle", m_clipNormalIdle, ResPtr("global.cursor.hand.hand_wait_c4"));
    init.ReadMember("m_clipNavigIdle", m_clipNavigIdle, ResPtr("global.cursor.hand.navig_c"));
    // The first zone's name is spelled as the data spells it.
    struct Zone {
        const char* name;
        ScrollZone::ScrollZoneDirection direction;
    };
    static constexpr Zone kZones[] = {{"srcoll_left", ScrollZone::SCROLL_ZONE_LEFT},
                                      {"scroll_right", ScrollZone::SCROLL_ZONE_RIGHT},
                                      {"scroll_up", ScrollZone::SCROLL_ZONE_UP},
                                      {"scroll_down", ScrollZone::SCROLL_ZONE_DOWN}};
    m_scrollZones.clear();
    for (const Zone& zone : kZones) {
        float f[4] = {};
        for (int i = 0; i < 4; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "%s[%d]", zone.name, i);
            init.ReadMember(key, f[i], 0.0f);
        }
        if (ScrollZone* made = ScrollZone::Create(zone.direction, f[0], f[1], f[2], f[3]))
            m_scrollZones.emplace_back(made);
    }
    init.ReadMember("m_lastNodePitch_variable", m_lastNodePitch, ResPtr("global.state.game.last_pitch"));
    init.ReadMember("m_lastNodeYaw_variable", m_lastNodeYaw, ResPtr("global.state.game.last_yaw"));
    init.ReadMember("m_canOrientAfterSubnode_variable", m_canOrientAfterSubnode,
                    ResPtr("global.state.game.can_orient_after_subnode"));
    init.ReadMember("m_showHandFadeTime", m_showHandFadeTime, 0.5f);
    init.ReadMember("m_inertiaScrollingAdjust", m_inertiaScrollingAdjust, 0.5f);
}

void AiUserControls::OnActivate()
{
    // The hand keeps its rhythm while a context pauses.
    m_idleTimer.SetType(Timer::TIMER_TYPE_FREE);
    m_transitionTimer.SetType(Timer::TIMER_TYPE_FREE);
    Connect(EngineGetSignalDoFrame(), this, &AiUserControls::OnDoFrame, 5);
    Connect(m_idleTimer, this, &AiUserControls::OnIdleTimer);
    // Without its actor the hand has nothing to animate.
    if (m_resCursorActor.Exist()) {
        Connect(GetSignalAnimClipFinish(m_resCursorActor), this, &AiUserControls::OnClipFinish);
        Connect(GetSignalAnimClipReleased(m_resCursorActor), this, &AiUserControls::OnClipReleased);
    }
    Connect(GeometryGetSignalPostActivate(), this, &AiUserControls::OnGeometryPostActivate);
    Connect(WaterGetSignalStartOfInteraction(), this, &AiUserControls::OnWaterInteractionStart);
    Connect(WaterGetSignalEndOfInteraction(), this, &AiUserControls::OnWaterInteractionEnd);
    // Listened to only while a fade of the hand runs.
    Connect(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
    DisableConnection(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
    Connect(m_transitionTimer, this, &AiUserControls::OnTransitionTimer);
    WakeUp();
    BuildTransitionTable();
    if (m_cursorActionAnim.size() > CURSOR_ACTION_ACTIVATE) {
        HandAnimEntry& entry = m_cursorActionAnim[CURSOR_ACTION_ACTIVATE];
        if (entry.m_handAnim.Exist() && m_resCursorActor.Exist())
            AnimApply(m_resCursorActor, entry.m_handAnim, 0.25f, 0.0f, 0.0f);
    }
    m_handFader.SetIsFadingCursor(true);
}

void AiUserControls::SetMode(GameMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode != GAME_MODE_SCREEN && mode != GAME_MODE_SCREEN_SCROLLING)
        m_scrolling = false;
    if (m_contextualDirty && m_mode != GAME_MODE_FREE_LOOK_NO_CONTEXTUAL && m_grabbedRails.empty())
        UpdateContextualCursor();
    m_signalGameModeChange.Emit(m_mode);
}

void AiUserControls::SetCurrentCursorMode()
{
    SetMode(ContextIsCurrentASubnode() ? GAME_MODE_SCREEN_FIXED : GAME_MODE_SCREEN);
}

void AiUserControls::EnableCursorContextual(bool enable)
{
    m_contextualCursorEnabled = enable;
    m_contextualDirty = true;
}

void AiUserControls::PauseHandFadeUntilActivate(bool pause)
{
    m_handFadePaused = pause;
    m_handFader.Pause(pause);
}

void AiUserControls::SetDefaultCursorAlpha(float alpha)
{
    CursorSetDefaultAlpha(m_resCursor, alpha);
    if (m_cursorFadeState == CURSOR_SHOWN)
        Cursor3DSetAlpha(alpha);
}

void AiUserControls::ContextualEnter(tavik::Resource* resource)
{
    m_underCursor.emplace_back(resource);
    m_contextualDirty = true;
}

void AiUserControls::ContextualLeave(tavik::Resource* resource)
{
    const auto found = std::find_if(m_underCursor.begin(), m_underCursor.end(),
                                    [resource](ResPtr& entry) { return entry == resource; });
    if (found != m_underCursor.end())
        m_underCursor.erase(found);
    m_contextualDirty = true;
}

void AiUserControls::ContextualClear()
{
    m_underCursor.clear();
    m_contextualDirty = true;
}

void AiUserControls::SetContextualState(ResPtr& resource, CursorState state)
{
    ozm_base::Object* const held = UserDataHolderGetUserData(resource);
    if (!held) {
        // The holder owns what it is given.
        UserDataHolderSetUserData(resource, new GeometryUserData(state));
        return;
    }
    // Another record is someone else's: neither overwritten nor replaced.
    if (!held->GetType()->IsInstanceOf(GeometryUserData::GetStaticType())) {
        char reason[512];
        std::snprintf(reason, sizeof reason, "AiUserControls::SetContextualState: %s carries user data of the class %s",
                      resource.GetName(), held->GetType()->GetName());
        throw oxa::Exception(reason);
    }
    static_cast<GeometryUserData*>(held)->SetContextualCursorState(state);
}

} // namespace ai
