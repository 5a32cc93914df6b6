/*
 * Chooses the game's music from a table keyed by world, zone and node, and alternates stretches of
 * music with stretches of silence. A context signal leads to SequenceToPlay, which finds a table
 * entry and a playlist; StartList hands the playlist's item to PlaySequence, which retires the old
 * sequence and starts a short delay, and the delay timer then plays the new one. A finished
 * sequence comes back through its playlist to AdvanceList. Two further timers pause and resume the
 * current sequence in turn, and share m_pauseCount with pauses asked for by commands. Global
 * variables remember the game's sequence and its place in the table.
 */
#include <ozm_ai_tavik/AiMusicFrequency.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

const char kSequenceNode[] = "global.state.game.sequenceNode";
const char kSequenceVar[] = "global.state.game.sequenceVar";
const char kSequencePos[] = "global.state.game.sequencePos";

// The music line's fades take whole seconds; every time of this class is in
// milliseconds.
uint32_t FadeSeconds(uint32_t milliseconds) { return milliseconds / 1000; }

// The fade a sequence stop takes, in the sound layer's seconds.
float Seconds(uint32_t milliseconds) { return static_cast<float>(milliseconds) / 1000.0f; }

// The position variables are the game's state: a game whose data lacks one
// keeps its music going rather than failing the change of context.
void WriteU32(const char* name, uint32_t value)
{
    ResPtr variable(name);
    if (variable.Exist())
        VariableSetValue(variable, value);
}

// kNone when the variable is missing or holds no whole number.
uint32_t ReadU32(const char* name)
{
    ResPtr variable(name);
    if (!variable.Exist())
        return AiMusicFrequency::kNone;
    // The value starts as kNone and a failed read returns kNone too, so RestoreRemembered can
    // treat a missing, unreadable or unset place with one test.
    uint32_t value = AiMusicFrequency::kNone;
    try {
        VariableGetValue(variable, value);
    } catch (const oxa::Exception& error) {
        AI_WARNING("AiMusicFrequency: '%s' is not read: %s", name, error.GetReason());
        return AiMusicFrequency::kNone;
    }
    return value;
}

void WriteText(ResPtr& variable, const oxa::BasicString& text)
{
    if (variable.Exist())
        VariableSetValue(variable, text);
}

oxa::BasicString ReadText(ResPtr& variable)
{
    oxa::BasicString text;
    if (!variable.Exist())
        return text;
    try {
        VariableGetValue(variable, text);
    } catch (const oxa::Exception& error) {
        AI_WARNING("AiMusicFrequency: '%s' is not read: %s", variable.GetName(), error.GetReason());
        // Drops whatever a failed read may have left behind, so the caller gets the same empty
        // text as for a missing variable.
        text.clear();
    }
    return text;
}

// A condition variable that does not exist is no condition.
bool ConditionHolds(ResPtr& variable, bool state)
{
    if (!variable.Exist())
        return true;
    // The variable must equal the wanted state, which may be false: a list with m_state false is
    // eligible while its variable is false.
    bool value = false;
    VariableGetValue(variable, value);
    return value == state;
}

} // namespace

Ai* AiMusicFrequency::Create() { return CreateLogic<AiMusicFrequency>(); }

// --- The table ------------------------------------------------------------------

void AiMusicFrequency::SequenceEntry::Serialize(InitStruct& init)
{
    // "NULL" stands for no resource throughout this class: a ResPtr made from it is expected to
    // fail Exist(), and that is how an unset sequence is recognised.
    init.ReadMember("m_familly", m_familly, "NULL");
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
}

// The holder is created with the list because Connect makes the finish connections through it, and
// they last as long as it does.
AiMusicFrequency::VariableList::VariableList() : m_registry(std::make_unique<oxa::SlotHolder>()) {}

void AiMusicFrequency::VariableList::Serialize(InitStruct& init)
{
    // m_state is the value m_variable must have for the list to be chosen, and m_newState is what
    // StartList writes back. With m_state false and m_newState true a list is chosen once: the
    // variable is then true, the condition fails next time, and a later list of the entry gets its
    // turn. With equal states the list stays eligible.
    init.ReadMember("m_variable", m_variable, ResPtr("NULL"));
    init.ReadMember("m_state", m_state, false);
    init.ReadMember("m_newState", m_newState, false);
    init.ReadList("m_sound", m_sound);
}

// Registers this list's address for the finish signals of its sequences. From here on neither the
// list nor the vectors that contain it may be moved or resized, since the connections and
// m_curSequence point into them.
void AiMusicFrequency::VariableList::Connect(AiMusicFrequency& owner)
{
    m_owner = &owner;
    for (SequenceEntry& entry : m_sound)
        if (entry.m_sound.Exist())
            m_registry->ConnectWith<detail::Guarded<oxa::DescArg0<void>, VariableList>>(
                SequenceGetSignalFinish(entry.m_sound), this, &VariableList::OnSequenceFinish, 0);
    // Activation starts each list from its first item; RestoreRemembered may set another position
    // later.
    m_position = 0;
}

void AiMusicFrequency::VariableList::OnSequenceFinish()
{
    // m_owner is set by Connect. The list passes itself along so that AdvanceList can tell whether
    // the signal concerns the playlist now in use.
    if (m_owner)
        m_owner->AdvanceList(*this);
}

void AiMusicFrequency::NodeEntry::Serialize(InitStruct& init)
{
    // A zone or node of 0 makes the entry a fallback: SequenceToPlay searches with zeros in these
    // fields when it finds nothing more exact.
    init.ReadMember("m_world", m_world, 0u);
    init.ReadMember("m_zone", m_zone, 0u);
    init.ReadMember("m_node", m_node, 0u);
    init.ReadList("m_variable", m_variable);
}

// --- Life -----------------------------------------------------------------------

AiMusicFrequency::AiMusicFrequency() = default;

// The timers and the lists' registries leave their signals with the members.
AiMusicFrequency::~AiMusicFrequency() = default;

void AiMusicFrequency::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_minMusicTime", m_minMusicTime, 120000u);
    // The length of one full cycle of music and silence. SetTimerForEnd takes the music's share
    // from it and SetTimerForStart gives the remainder to silence; the default is ten minutes.
    init.ReadMember("m_maxMusicTime", m_maxMusicTime, 600000u);
    init.ReadMember("m_fadeTime", m_fadeTime, 2000u);
    init.ReadMember("m_blankMinTime", m_blankMinTime, 20000u);
    // The fade for stopping a sequence that another replaces; the default of 500 ms becomes 0.5
    // through Seconds.
    init.ReadMember("m_forceTime", m_forceTime, 500u);
    init.ReadMember("m_exceptionTime", m_exceptionTime, 5000u);
    init.ReadMember("m_sequencePlayingName", m_sequencePlayingName, ResPtr("global.state.game.sequencePlaying"));
    init.ReadMember("m_sequenceFamillyName", m_sequenceFamillyName, ResPtr("global.state.game.sequenceFamilly"));
    init.ReadList("m_node", m_node);
}

void AiMusicFrequency::OnActivate()
{
    m_world = m_zone = m_nodeId = 0;
    m_musicOff = false;
    m_suspendedSequence = "NULL";
    m_suspendedFamilly = "NULL";
    m_pauseCount = 0;
    m_stoppedByPeriod = false;
    // The delay between choosing a sequence and playing it. At 550 ms it just outlasts the default
    // m_forceTime fade of 500 ms.
    m_playDelayTimer.SetTick(550);

    Connect(m_startTimer, this, &AiMusicFrequency::OnMusicStart, 0);
    Connect(m_stopTimer, this, &AiMusicFrequency::OnMusicStop, 0);
    Connect(m_playDelayTimer, this, &AiMusicFrequency::OnTimerSequencePlay, 0);
    // Both period timers are connected but held inactive. SetTimerForEnd and SetTimerForStart then
    // enable exactly one of the two handlers, so music and silence can only alternate.
    DisableConnection(m_startTimer, this, &AiMusicFrequency::OnMusicStart);
    DisableConnection(m_stopTimer, this, &AiMusicFrequency::OnMusicStop);

    Connect(ContextGetSignalActivate(), this, &AiMusicFrequency::OnContextChange, 1);
    Connect(ContextGetSignalRequestChange(), this, &AiMusicFrequency::OnRequestContextChange, 0);
    Connect(ContextGetSignalRequestResume(), this, &AiMusicFrequency::OnRequestContextResume, 2);

    // The lists must already be loaded here, because each connects to the sequences it holds and
    // keeps a pointer to this object.
    for (NodeEntry& entry : m_node)
        for (VariableList& list : entry.m_variable)
            list.Connect(*this);
}

void AiMusicFrequency::ResPause()
{
    Ai::ResPause();
    // Once paused, the end of a forced sequence must no longer choose new music.
    if (m_currentSequence.Exist())
        DisableConnection(SequenceGetSignalFinish(m_currentSequence), this,
                          &AiMusicFrequency::OnForceSequencePlayingOnceFinish);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// --- Context signals ------------------------------------------------------------

void AiMusicFrequency::OnContextChange(uint32_t world, uint32_t zone, uint32_t node)
{
    // The two request handlers may already have chosen for this change. Choosing again could move
    // on to another list, since StartList changes the condition variable.
    if (!m_chosenAtRequest)
        SequenceToPlay(world, zone, node);
    // The flag covers a single change, so it is cleared whether or not it was set.
    m_chosenAtRequest = false;
}

void AiMusicFrequency::OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool&,
                                              bool updatesLastNode)
{
    // A change that keeps the last node (the menus among them) starts its
    // music at once; a saved game being loaded chooses when it resumes.
    if (updatesLastNode)
        return;
    if (AiSaveGame::HasInstance() && AiSaveGame::GetInstance().GetLoadState())
        return;
    // Tells OnContextChange, which follows the request, to leave the choice alone.
    m_chosenAtRequest = true;
    SequenceToPlay(world, zone, node);
}

void AiMusicFrequency::OnRequestContextResume(uint32_t world, uint32_t zone, uint32_t node, bool& allowed)
{
    // A refused resume changes nothing, neither the music nor the flag.
    if (!allowed)
        return;
    m_chosenAtRequest = true;
    // Applies only when a load is under way and a game sequence waits behind the menus. Both
    // suspended fields must be cleared after the stop, because PlaySequence brings back whatever
    // they hold as soon as it runs outside the menus.
    if (AiSaveGame::HasInstance() && AiSaveGame::GetInstance().GetLoadState() && m_suspendedSequence.Exist()) {
        // The game paused behind the menus is not the game being loaded.
        oxa::BasicString none("NULL");
        SequenceStopForceFade(m_suspendedSequence, none, 0.0f, 0.0f);
        SequenceResume(m_suspendedSequence);
        m_suspendedSequence = "NULL";
        m_suspendedFamilly = "NULL";
        return;
    }
    SequenceToPlay(world, zone, node);
}

// --- The choice of music --------------------------------------------------------

void AiMusicFrequency::SequenceToPlay(uint32_t world, uint32_t zone, uint32_t node)
{
    // Set before the search, because StartList, AdvanceList and PlaySequence all branch on it. The
    // other three values are kept for MusicFrequencyRefresh, which repeats the choice with them.
    m_inMenu = world == kMenuWorld;
    m_world = world;
    m_zone = zone;
    m_nodeId = node;

    // An exact entry first, then one for the zone, then one for the world;
    // within each rank the first in file order.
    const auto find = [this](uint32_t w, uint32_t z, uint32_t n) {
        return std::find_if(m_node.begin(), m_node.end(), [&](const NodeEntry& entry) {
            return entry.m_world == w && entry.m_zone == z && entry.m_node == n;
        });
    };
    // For world 3, zone 2, node 7 the entry (3, 2, 7) wins, then (3, 2, 0), then (3, 0, 0). An
    // entry for another zone of world 3 is never taken.
    auto entry = find(world, zone, node);
    if (entry == m_node.end())
        entry = find(world, zone, 0);
    if (entry == m_node.end())
        entry = find(world, 0, 0);

    // A place without an entry goes back to the remembered sequence in the game, and leaves the
    // music as it is in the menus.
    if (entry == m_node.end()) {
        if (!m_inMenu)
            RestoreRemembered();
        return;
    }
    // The entry's index, and the list's below, are what StartList saves, so they refer to the
    // order of the table as loaded.
    m_nodeIndex = static_cast<uint32_t>(entry - m_node.begin());
    // The first list whose condition holds is used and the rest are not looked at, so file order
    // decides between several that match. If none matches, nothing is started.
    for (std::size_t i = 0; i < entry->m_variable.size(); ++i) {
        VariableList& list = entry->m_variable[i];
        if (!ConditionHolds(list.m_variable, list.m_state))
            continue;
        m_listIndex = static_cast<uint32_t>(i);
        StartList(list);
        return;
    }
}

void AiMusicFrequency::RestoreRemembered()
{
    // The sequence and its place are remembered separately: the name alone is enough to play it,
    // while the place only decides what follows when it finishes.
    m_sequenceName = ReadText(m_sequencePlayingName);
    m_currentFamilly = ReadText(m_sequenceFamillyName);
    ResPtr sequence(m_sequenceName);
    oxa::BasicString familly = m_currentFamilly;
    PlaySequence(sequence, familly, true);

    // Saved games are outside input: a remembered place the table does not
    // have restores no position.
    const uint32_t node = ReadU32(kSequenceNode);
    const uint32_t list = ReadU32(kSequenceVar);
    const uint32_t position = ReadU32(kSequencePos);
    // Any one of the three values missing makes the place useless, as each index only has meaning
    // inside the one before it.
    if (node == kNone || list == kNone || position == kNone)
        return;
    if (node >= m_node.size() || list >= m_node[node].m_variable.size())
        return;
    VariableList& playlist = m_node[node].m_variable[list];
    // Without this pointer AdvanceList would ignore the finish signal of the restored sequence and
    // the playlist would not go on.
    m_curSequence = &playlist;
    // The position is corrected rather than refused: 5 in a list of three items becomes 0.
    playlist.m_position = position < playlist.m_sound.size() ? position : 0;
}

void AiMusicFrequency::StartList(VariableList& list)
{
    // Written as soon as the list is taken, so the next evaluation of the conditions already sees
    // the new state.
    if (list.m_variable.Exist())
        VariableSetValue(list.m_variable, list.m_newState);
    // Set before playing, so that a finish signal is matched against the list now in use.
    m_curSequence = &list;
    if (list.m_sound.empty()) {
        // An empty playlist silences the music.
        list.m_position = 0;
        ResPtr none("NULL");
        oxa::BasicString familly("NULL");
        PlaySequence(none, familly, true);
    } else {
        // A position restored from a saved game may have been read for a
        // longer list.
        if (list.m_position >= list.m_sound.size())
            list.m_position = 0;
        // The position is kept in the list when another list takes over. A list left at item 2 and
        // chosen again later begins with item 2, not with the first.
        SequenceEntry& entry = list.m_sound[list.m_position];
        PlaySequence(entry.m_sound, entry.m_familly, true);
    }
    // Written after the range check, so the saved position is a corrected one. Menu playlists are
    // not remembered, which keeps the game's place intact while the menus are open.
    if (!m_inMenu) {
        WriteU32(kSequenceNode, m_nodeIndex);
        WriteU32(kSequenceVar, m_listIndex);
        WriteU32(kSequencePos, list.m_position);
    }
}

void AiMusicFrequency::AdvanceList(VariableList& list)
{
    // Every list is connected to its sequences for the whole activation, and the same sequence may
    // stand in several lists. Only the current list may advance, or one finish signal would move
    // others along as well.
    if (&list != m_curSequence || list.m_sound.empty())
        return;
    // Wraps at the end: a list of three goes 0, 1, 2, 0. The sum is compared before it is stored,
    // so m_position never leaves the list.
    list.m_position = list.m_position + 1 < list.m_sound.size() ? list.m_position + 1 : 0;
    if (!m_inMenu)
        WriteU32(kSequencePos, list.m_position);
    SequenceEntry& entry = list.m_sound[list.m_position];
    PlaySequence(entry.m_sound, entry.m_familly, true);
}

// Makes the given sequence current and retires the one before it, by stopping it or, on entering
// the menus, by pausing it for later. Nothing is played here: OnTimerSequencePlay does that after
// the delay. With save false the remembered sequence stays unchanged, which a forced sequence
// relies on. Either argument may name nothing, and then the music just ends.
void AiMusicFrequency::PlaySequence(ResPtr& sequence, oxa::BasicString& familly, bool save)
{
    if (!m_inMenu) {
        if (m_suspendedSequence.Exist()) {
            // The menus are being left: their music goes, the game's comes
            // back.
            if (m_currentSequence.Exist()) {
                const float fade = m_musicOff ? 0.0f : Seconds(m_forceTime);
                SequenceStopForceFade(m_currentSequence, m_currentFamilly, fade, fade);
            }
            // With the music off the sequence stays paused; SetMusicFrequency resumes whatever is
            // current when the music comes back.
            if (!m_musicOff)
                SequenceResume(m_suspendedSequence);
            // The game's sequence becomes current again before the comparison below. If it is also
            // the one asked for, it goes on from where it was paused; if not, it is faded out like
            // any other.
            m_currentSequence = m_suspendedSequence;
            m_currentFamilly = m_suspendedFamilly;
            m_suspendedSequence = "NULL";
            m_suspendedFamilly = "NULL";
        } else if (m_currentSequence.Exist()) {
            // Brings the volume back to 0 dB over two seconds, undoing a level set earlier through
            // MusicFrequencySetVolume.
            SequenceSetVolumeAi(m_currentSequence, 0.0f, 2000);
        }
    }

    // Compared by name. Asking for the sequence that is already current leaves it alone and does
    // not restart the delay.
    if (oxa::BasicString(sequence.GetName()) == m_currentSequence.GetName())
        return;

    // In the menus the game's sequence waits, paused; a menu sequence that
    // another menu sequence replaces is stopped, so that two never play at
    // once.
    const bool replacesMenuMusic = m_inMenu && m_suspendedSequence.Exist();
    if (m_currentSequence.Exist() && (!m_inMenu || replacesMenuMusic)) {
        // With the music off the sequence is paused and silent, so it is released and cut at once,
        // without a fade.
        if (m_musicOff) {
            oxa::BasicString none("NULL");
            SequenceResume(m_currentSequence);
            SequenceStopForceFade(m_currentSequence, none, 0.0f, 0.0f);
        } else {
            SequenceStopForceFade(m_currentSequence, m_currentFamilly, Seconds(m_forceTime),
                                  Seconds(m_exceptionTime));
        }
    }

    // Runs only on the first menu sequence, while m_currentSequence still holds the game's. It has
    // to come before the assignment below, which would lose that sequence.
    if (m_inMenu && !m_suspendedSequence.Exist()) {
        m_suspendedSequence = m_currentSequence;
        m_suspendedFamilly = m_currentFamilly;
        if (m_suspendedSequence.Exist())
            SequencePause(m_suspendedSequence);
    }

    m_currentSequence = sequence;
    m_currentFamilly = familly;
    if (!m_inMenu && save) {
        m_sequenceName = sequence.GetName();
        WriteText(m_sequencePlayingName, m_sequenceName);
        WriteText(m_sequenceFamillyName, familly);
    }

    // Restarting the delay merges quick changes: if three sequences are chosen within 550 ms, only
    // the last is played, as the timer handler reads m_currentSequence when it fires.
    m_playDelayTimer.Stop();
    m_playDelayTimer.Reset();
    m_playDelayTimer.Start();
}

void AiMusicFrequency::OnTimerSequencePlay(Timer&)
{
    // Stopped first, so that one choice gives one start.
    m_playDelayTimer.Stop();
    // An empty playlist or an entry without a sound leaves no current sequence, and there is
    // nothing to start.
    if (!m_currentSequence.Exist())
        return;
    // With the music off the sequence starts paused, ready for the music
    // to come back.
    if (m_musicOff)
        SequencePause(m_currentSequence);
    SequencePlay(m_currentSequence);
}

// --- The forced sequence --------------------------------------------------------

void AiMusicFrequency::ForceSequencePlayingOnce(ResPtr& sequence, oxa::BasicString& familly)
{
    // Connected before the sequence is made current, so its end cannot be missed.
    Connect(SequenceGetSignalFinish(sequence), this, &AiMusicFrequency::OnForceSequencePlayingOnceFinish, 0);
    // Not saved, so the game still remembers the regular sequence and not this interruption.
    PlaySequence(sequence, familly, false);
}

void AiMusicFrequency::OnForceSequencePlayingOnceFinish()
{
    // The forced sequence is expected to be current still. Its connection has to go before
    // SequenceToPlay replaces m_currentSequence, which is the only handle to it here.
    if (m_currentSequence.Exist())
        DisableConnection(SequenceGetSignalFinish(m_currentSequence), this,
                          &AiMusicFrequency::OnForceSequencePlayingOnceFinish);
    // The choice goes on from a fixed place, not from where the forced sequence began, and
    // m_world, m_zone and m_nodeId take that place's values.
    SequenceToPlay(kAfterForcedWorld, kAfterForcedZone, kAfterForcedNode);
}

// --- Play and silence periods ---------------------------------------------------

void AiMusicFrequency::SetMusicFrequency(float frequency)
{
    // The option comes from the options file.
    m_frequency = std::isnan(frequency) ? 1.0f : std::clamp(frequency, 0.0f, 1.0f);
    // Each change of the option starts from stopped timers, so no period measured with the old
    // share can still fire.
    m_startTimer.Stop();
    m_startTimer.Reset();
    m_stopTimer.Stop();
    m_stopTimer.Reset();
    // At 0 the music is off altogether. m_musicOff guards the count: setting 0 twice must add one
    // pause only, because leaving 0 takes just one away.
    if (m_frequency == 0.0f) {
        if (m_musicOff)
            return;
        m_musicOff = true;
        ++m_pauseCount;
        SoundPauseMusicWithFade(5);
        if (m_currentSequence.Exist())
            SequencePause(m_currentSequence);
        return;
    }
    // Between 0 and 1 the timers run. At 1 none does, so no OnMusicStart would end a silence in
    // progress, and its pause is released here instead.
    if (m_frequency != 1.0f) {
        SetTimerForEnd();
    } else if (m_stoppedByPeriod) {
        m_stoppedByPeriod = false;
        --m_pauseCount;
        SoundResumeMusicWithFade(5);
    }
    if (m_musicOff) {
        m_musicOff = false;
        --m_pauseCount;
        SoundResumeMusicWithFade(5);
        if (m_currentSequence.Exist())
            SequenceResume(m_currentSequence);
    }
}

void AiMusicFrequency::SetTimerForEnd()
{
    const float random = std::clamp(Util::RandNum().Random(), 0.0f, 1.0f);
    // 95 to 105 per cent; a draw of exactly 1 counts as the top.
    const uint32_t percent = std::min(105u, static_cast<uint32_t>(95.0f + 11.0f * random));
    // Capped at 0.9 so that some silence remains: even with 105 per cent the music takes at most
    // 0.945 of the cycle. A share of 0.5 of 600000 ms at 100 per cent gives 300000 ms of music.
    const double share = std::min(static_cast<double>(m_frequency), 0.9);
    const auto tick = static_cast<uint32_t>(share * m_maxMusicTime * percent / 100.0);
    m_startTimer.Stop();
    m_startTimer.Reset();
    m_stopTimer.Stop();
    m_stopTimer.Reset();
    m_stopTimer.SetTick(tick);
    m_stopTimer.Start();
    DisableConnection(m_startTimer, this, &AiMusicFrequency::OnMusicStart);
    EnableConnection(m_stopTimer, this, &AiMusicFrequency::OnMusicStop);
}

void AiMusicFrequency::SetTimerForStart()
{
    // The silence is what the music left of the cycle: 300000 played out of 600000 leaves 300000.
    // The value is read before the timer is reset, and the test keeps the unsigned difference from
    // wrapping.
    const uint32_t played = m_stopTimer.GetTick();
    const uint32_t tick = m_maxMusicTime > played ? m_maxMusicTime - played : 0;
    m_startTimer.Stop();
    m_startTimer.Reset();
    m_stopTimer.Stop();
    m_stopTimer.Reset();
    m_startTimer.SetTick(tick);
    m_startTimer.Start();
    EnableConnection(m_startTimer, this, &AiMusicFrequency::OnMusicStart);
    DisableConnection(m_stopTimer, this, &AiMusicFrequency::OnMusicStop);
}

void AiMusicFrequency::OnMusicStop(Timer&)
{
    // The silence holds one pause of its own, which OnMusicStart gives back. m_stoppedByPeriod
    // records that, so SetMusicFrequency can release it if the timers are stopped for good.
    ++m_pauseCount;
    m_stoppedByPeriod = true;
    SoundPauseMusicWithFade(FadeSeconds(m_fadeTime));
    if (m_currentSequence.Exist())
        SequencePause(m_currentSequence);
    SetTimerForStart();
}

void AiMusicFrequency::OnMusicStart(Timer&)
{
    --m_pauseCount;
    m_stoppedByPeriod = false;
    SoundResumeMusicWithFade(FadeSeconds(m_fadeTime));
    if (m_currentSequence.Exist())
        SequenceResume(m_currentSequence);
    // Draws a new length, so successive stretches of music differ by a few per cent.
    SetTimerForEnd();
}

void AiMusicFrequency::MusicFrequencyEnable(bool on)
{
    // Disabling keeps m_frequency, so enabling again rebuilds the periods from the same value.
    // Disabling only stops the timers; it touches neither the sequence nor the pause count.
    if (on) {
        SetMusicFrequency(m_frequency);
        return;
    }
    m_startTimer.Stop();
    m_stopTimer.Stop();
}

// Evaluates the conditions again for the same place, for use after a condition variable has
// changed.
void AiMusicFrequency::MusicFrequencyRefresh() { SequenceToPlay(m_world, m_zone, m_nodeId); }

void AiMusicFrequency::MusicFrequencySetVolume(float decibels, uint32_t milliseconds)
{
    if (m_currentSequence.Exist())
        SequenceSetVolumeAi(m_currentSequence, decibels, milliseconds);
}

// --- Pauses from other logic ----------------------------------------------------

void AiMusicFrequency::PauseSequence(uint32_t milliseconds)
{
    if (m_musicOff || !m_currentSequence.Exist())
        return;
    // Pauses nest and only the first acts. Two pauses followed by two resumes count 1, 2, 1, 0,
    // with sound stopping at the first and returning at the last. A silence period counts too, so
    // a pause and resume inside it leave it in force.
    if (++m_pauseCount == 1) {
        SoundPauseMusicWithFade(FadeSeconds(milliseconds));
        SequencePause(m_currentSequence);
    }
}

void AiMusicFrequency::ResumeSequence(uint32_t milliseconds)
{
    if (m_musicOff || !m_currentSequence.Exist())
        return;
    // A resume without its pause would leave the next pause without effect.
    if (m_pauseCount == 0)
        return;
    if (--m_pauseCount == 0) {
        SoundResumeMusicWithFade(FadeSeconds(milliseconds));
        SequenceResume(m_currentSequence);
    }
}

// --- Commands -------------------------------------------------------------------

namespace {

AiMusicFrequency& Music()
{
    // Turns a command given while no such object exists into a command error, before GetInstance
    // is used.
    if (!AiMusicFrequency::HasInstance())
        throw CommandException("There is no AiMusicFrequency");
    return AiMusicFrequency::GetInstance();
}

void Enable(bool on) { Music().MusicFrequencyEnable(on); }
void Refresh() { Music().MusicFrequencyRefresh(); }
void SetVolume(float decibels, uint32_t milliseconds) { Music().MusicFrequencySetVolume(decibels, milliseconds); }
void Pause(uint32_t milliseconds) { Music().PauseSequence(milliseconds); }
void Resume(uint32_t milliseconds) { Music().ResumeSequence(milliseconds); }

} // namespace

void RegisterCommandsMusicFrequency()
{
    // The instance is looked up on each call, so registering needs no AiMusicFrequency yet. The
    // strings are the names commands are called by and do not follow a renamed function.
    CommandManager::AddCommand(MakeCommand("AiMusicFrequencyEnable", &Enable));
    CommandManager::AddCommand(MakeCommand("AiMusicFrequencyRefresh", &Refresh));
    CommandManager::AddCommand(MakeCommand("AiMusicFrequencySetVolume", &SetVolume));
    CommandManager::AddCommand(MakeCommand("AiMusicFrequencyPause", &Pause));
    CommandManager::AddCommand(MakeCommand("AiMusicFrequencyResume", &Resume));
}

} // namespace ai
