// The user controls' hand: its contextual state over what lies under the
// cursor, the animated changes between states, action animations, the idle
// loop and the fades.

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/UserDataHolder.h>
#include <ozm_tavik/VolmClip.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace ai {

namespace {

// Timer ticks from float milliseconds, saturated: the data may hold any float.
uint32_t TickOf(float milliseconds)
{
    if (!(milliseconds > 0.0f))
        return 0;
    if (milliseconds >= 4294967040.0f)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(milliseconds);
}

// The contextual record a resource carries, or null: none, a resource that
// carries no user data at all, or a record of another class.
GeometryUserData* ContextualDataOf(tavik::Resource* resource)
{
    auto* holder = dynamic_cast<tavik::UserDataHolder*>(resource);
    ozm_base::Object* const data = holder ? holder->GetUserData() : nullptr;
    if (!data || !data->GetType()->IsInstanceOf(GeometryUserData::GetStaticType()))
        return nullptr;
    return static_cast<GeometryUserData*>(data);
}

// The state a geometry's name gives: 28 characters ending in a digit.
uint32_t StateFromName(const char* name)
{
    constexpr std::size_t kLength = 28;
    if (!name || std::strlen(name) != kLength)
        return AiUserControls::CURSOR_STATE_NONE;
    const char last = name[kLength - 1];
    if (last == '0')
        return AiUserControls::CURSOR_STATE_NAMED_ZERO;
    if (last >= '1' && last <= '9')
        return AiUserControls::CURSOR_STATE_NAMED_DIGIT;
    return AiUserControls::CURSOR_STATE_NONE;
}

// Where a resource under the cursor ranks: widgets first, then geometries by
// collision priority and distance, then anything else in the order entered.
struct Rank {
    uint32_t group;
    uint32_t priority;
    float distance;
    bool operator<(const Rank& other) const
    {
        if (group != other.group)
            return group < other.group;
        if (group != 1)
            return false;
        if (priority != other.priority)
            return priority < other.priority;
        return distance < other.distance;
    }
};

Rank RankOf(ResPtr& resource)
{
    if (resource.IsInstanceOf(WidgetClass()))
        return {0, 0, 0.0f};
    if (resource.IsInstanceOf(GeometryClass()))
        return {1, GeometryGetCollisionPriority(resource), GeometryGetCollisionSquaredDistance(resource)};
    return {2, 0, 0.0f};
}

} // namespace

void AiUserControls::UpdateContextualCursor()
{
    if (m_actionPlaying || !m_grabbedRails.empty() || !m_contextualCursorEnabled)
        return;
    // Entries whose resource went are skipped rather than raised on.
    std::vector<std::pair<Rank, ResPtr>> ranked;
    for (ResPtr& resource : m_underCursor)
        if (resource.Exist())
            ranked.emplace_back(RankOf(resource), resource);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_underCursor.clear();
    for (auto& [rank, resource] : ranked)
        m_underCursor.push_back(resource);

    uint32_t state = CURSOR_STATE_DEFAULT;
    if (!m_underCursor.empty())
        if (const GeometryUserData* data = ContextualDataOf(m_underCursor.front().GetPtr()))
            if (data->GetContextualCursorState() != CURSOR_STATE_NONE)
                state = data->GetContextualCursorState();
    m_contextualDirty = false;
    CursorChangeState(static_cast<CursorState>(state));
}

void AiUserControls::CursorChangeState(CursorState state)
{
    if (state == m_contextualState)
        return;
    m_pendingTransition = nullptr;
    m_transitionTimer.Stop();

    const HandAnimEntry* play = nullptr;
    const auto direct = m_transitions.find({m_contextualState, state});
    if (direct != m_transitions.end()) {
        play = &direct->second;
    } else {
        const auto out = m_transitions.find({m_contextualState, CURSOR_STATE_DEFAULT});
        const auto in = m_transitions.find({CURSOR_STATE_DEFAULT, state});
        if (out != m_transitions.end() && in != m_transitions.end()) {
            // Through the default pose: the second half starts a fifth of
            // the way into the first clip.
            play = &out->second;
            m_pendingTransition = &in->second;
            ResPtr clip = out->second.m_handAnim;
            const float duration = clip.Exist() ? AnimClipGetDuration(clip) : 0.0f;
            m_transitionTimer.Reset();
            m_transitionTimer.SetTick(TickOf(duration * 0.2f * 1000.0f));
            m_transitionTimer.Start();
        } else {
            m_signalCursorStateChange.Emit(m_contextualState, state);
            for (const auto& [key, entry] : m_transitions)
                if (key.second == state) {
                    play = &entry;
                    break;
                }
        }
    }
    m_contextualState = state;
    if (play)
        PlayEntry(*play, true);
}

void AiUserControls::PlayEntry(const HandAnimEntry& entry, bool soundOver)
{
    ResPtr clip = entry.m_handAnim;
    if (clip.Exist() && m_resCursorActor.Exist())
        AnimApply(m_resCursorActor, clip, 0.25f, 0.0f, 0.0f);
    ResPtr sound = entry.m_sound;
    if (sound.Exist()) {
        if (soundOver)
            SoundPlayOver(sound);
        else
            SoundPlay(sound);
    }
}

void AiUserControls::OnTransitionTimer(Timer& timer)
{
    timer.Reset();
    timer.Stop();
    const HandAnimEntry* const pending = m_pendingTransition;
    m_pendingTransition = nullptr;
    if (pending)
        PlayEntry(*pending, false);
}

void AiUserControls::BuildTransitionTable()
{
    // The pending half points into the table it replaces.
    m_pendingTransition = nullptr;
    m_transitionTimer.Stop();
    m_transitions.clear();
    for (const HandAnimEntry& entry : m_cursorTransitionAnim)
        m_transitions.emplace(std::make_pair(entry.m_startState, entry.m_endState), entry); // the first stays
    m_contextualState = CURSOR_STATE_DEFAULT;
}

void AiUserControls::PlayActionAnim(CursorActionAnim index)
{
    // An index the data has no entry for plays nothing.
    if (m_actionPlaying || index >= m_cursorActionAnim.size())
        return;
    HandAnimEntry& entry = m_cursorActionAnim[index];
    if (entry.m_sound.Exist())
        SoundPlay(entry.m_sound);
    if (entry.m_handAnim.Exist() && m_resCursorActor.Exist()) {
        AnimApply(m_resCursorActor, entry.m_handAnim, 0.25f, 0.0f, 0.0f);
        m_actionPlaying = true;
    }
}

// Entry 0 is not watched: its clip may run under the others.
bool AiUserControls::IsWatchedActionClip(tavik::VolmClip* clip)
{
    const std::size_t last = std::min<std::size_t>(m_cursorActionAnim.size(), CURSOR_ACTION_ACTIVATE + 1);
    for (std::size_t i = 1; i < last; ++i) {
        ResPtr& handle = m_cursorActionAnim[i].m_handAnim;
        if (handle.Exist() && handle == static_cast<tavik::Resource*>(clip))
            return true;
    }
    return false;
}

void AiUserControls::OnClipFinish(tavik::VolmActor*, tavik::VolmClip* clip)
{
    if (!IsWatchedActionClip(clip))
        return;
    m_actionPlaying = false;
    UpdateContextualCursor();
}

void AiUserControls::OnClipReleased(tavik::VolmActor*, tavik::VolmClip* clip)
{
    if (IsWatchedActionClip(clip))
        m_actionPlaying = false;
}

void AiUserControls::WakeUp()
{
    m_signalWakeUp.Emit();
    if (m_idlePhase == IDLE_FADED && m_handShown)
        FadeCursor(m_handFadeInTime, false);
    if (m_idlePhase != IDLE_AWAKE && m_loopingIdleClip.Exist())
        AnimClipSetLooping(m_loopingIdleClip, false);
    m_loopingIdleClip = ResPtr();
    m_idlePhase = IDLE_AWAKE;
    m_idleTimer.Stop();
    m_idleTimer.SetTick(TickOf(m_idleAnimInterval));
    m_idleTimer.Reset();
    m_idleTimer.Start();
}

void AiUserControls::OnIdleTimer(Timer& timer)
{
    if (m_idlePhase == IDLE_AWAKE) {
        if (m_contextualState == CURSOR_STATE_DEFAULT && m_clipNormalIdle.Exist()) {
            m_loopingIdleClip = m_clipNormalIdle;
            AnimClipSetLooping(m_loopingIdleClip, true);
        }
        m_idlePhase = IDLE_LOOPING;
        timer.SetTick(TickOf(m_idleFadeInterval));
        timer.Reset();
    } else if (m_idlePhase == IDLE_LOOPING) {
        timer.Stop();
        if (m_idleFadingEnabled) {
            FadeCursor(m_handFadeOutTime, true);
            m_idlePhase = IDLE_FADED;
        }
    }
}

void AiUserControls::FadeCursor(float seconds, bool out)
{
    if (out ? (m_cursorFadeState == CURSOR_FADE_OUT || m_cursorFadeState == CURSOR_HIDDEN)
            : (m_cursorFadeState == CURSOR_FADE_IN || m_cursorFadeState == CURSOR_SHOWN))
        return;
    float target = 0.0f;
    if (out) {
        m_cursorFadeState = CURSOR_FADE_OUT;
    } else {
        m_cursorFadeState = CURSOR_FADE_IN;
        target = CursorGetDefaultAlpha(m_resCursor);
        if (m_handShown)
            Cursor3DSetVisibility(true);
    }
    m_handFader.Fade(m_resCursorActor, seconds, Cursor3DGetAlpha(), target);
    EnableConnection(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
}

void AiUserControls::OnHandFadeEnd(ResPtr&)
{
    DisableConnection(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
    if (m_cursorFadeState == CURSOR_FADE_OUT) {
        Cursor3DSetVisibility(false);
        m_cursorFadeState = CURSOR_HIDDEN;
    } else if (m_cursorFadeState == CURSOR_FADE_IN) {
        Cursor3DSetAlpha(CursorGetDefaultAlpha(m_resCursor));
        m_cursorFadeState = CURSOR_SHOWN;
    }
}

void AiUserControls::ShowCursorNow()
{
    // A fade still running would go on writing the alpha.
    m_handFader.Stop();
    Cursor3DSetVisibility(true);
    Cursor3DSetAlpha(CursorGetDefaultAlpha(m_resCursor));
    m_cursorFadeState = CURSOR_SHOWN;
}

void AiUserControls::HideCursorNow()
{
    m_handFader.Stop();
    Cursor3DSetVisibility(false);
    Cursor3DSetAlpha(0.0f);
    m_cursorFadeState = CURSOR_HIDDEN;
}

void AiUserControls::ShowHand(bool show, bool immediate)
{
    if (show == m_handShown)
        return;
    DisableConnection(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
    if (show) {
        // Counted as hidden while it wakes, so that waking starts no fade
        // of its own.
        m_handShown = false;
        WakeUp();
        m_handShown = true;
        if (immediate)
            ShowCursorNow();
        else
            FadeCursor(m_showHandFadeTime, false);
    } else {
        m_handShown = false;
        if (immediate)
            HideCursorNow();
        else
            FadeCursor(m_showHandFadeTime, true);
    }
}

void AiUserControls::OnDoFrame(uint32_t timeStep, uint32_t)
{
    ScrollStep(timeStep);
    FollowPointer();
    // A still mode takes no click, but the view may turn under the hand (a
    // look-at): the hand still shows what it is over.
    if (m_contextualDirty && m_mode != GAME_MODE_FREE_LOOK_NO_CONTEXTUAL)
        UpdateContextualCursor();
}

void AiUserControls::OnGeometryPostActivate(tavik::Resource* geometry)
{
    auto* holder = dynamic_cast<tavik::UserDataHolder*>(geometry);
    if (holder && !holder->GetUserData())
        holder->SetUserData(new GeometryUserData(StateFromName(geometry->GetName())));
}

void AiUserControls::OnWaterInteractionStart(tavik::Resource*, bool&, float&)
{
    CursorChangeState(CURSOR_STATE_WATER);
}

void AiUserControls::OnWaterInteractionEnd(tavik::Resource*) { CursorChangeState(CURSOR_STATE_DEFAULT); }

} // namespace ai
