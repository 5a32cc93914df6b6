// The node logic of world 2, zone 5: the second communication puzzle.
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_ai_w2/w2_instrument_music.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/InputEvents.h>

namespace ai {

namespace {

constexpr const char* kComm2 = "global.state.comm2_puzzle.";
// The initial layout: the predator at nest 0, A to D in nests 0, 1, 3 and 4,
// nest 2 free.
constexpr uint32_t kInitialPred = 0;
// Four omnivores share five nests, so one nest is free at any time and a call moves an omnivore
// into it. The predator is counted apart: it starts at nest 0 together with A.
constexpr uint32_t kInitialOmni[w2_z05_n080::kOmniCount] = {0, 1, 3, 4};
constexpr uint32_t kInitialFree = 2;
// The close-up node of each nest.
constexpr uint32_t kNestSubnode[w2_z05_n080::kNests] = {85, 84, 86, 83, 82};
// The plant stands between nests 2 and 3: the walks across it catch the
// predator.
constexpr uint32_t kPlantLeft = 2;
// Only the walks 2 to 3 and 3 to 2 get the plant's handlers in ConnectPuzzle; all other walks end
// in the ordinary waiting loop.
constexpr uint32_t kPlantRight = 3;
constexpr uint32_t kZone05FrameLevel = 5;
// One waiting video in 51 is the rare one.
constexpr uint32_t kBreakerOdds = 51;
// The space key ("INPUT_SPACE") leaves a close-up at once.
constexpr tavik::KeyEvent::KeyType kSpaceKey = 48;
constexpr uint32_t kPuzzleNode = 80;

// Builds a full variable name: "posPred" gives "global.state.comm2_puzzle.posPred". The nodes of
// this zone share their state through these names, so the same suffix must be used wherever a
// variable is read or written.
oxa::BasicString Comm2(const char* name) { return oxa::BasicString(kComm2) + name; }

// The value starts as zero or false, so the result is defined before the engine fills it in.
template <class T>
T ReadVariable(const oxa::BasicString& name)
{
    T value{};
    VariableGetValue(ResPtr(name.c_str()), value);
    return value;
}

// T is deduced from the argument. A plain int literal would therefore write another type than the
// uint32_t that the readers of the positions ask for.
template <class T>
void WriteVariable(const oxa::BasicString& name, T value)
{
    VariableSetValue(ResPtr(name.c_str()), value);
}

// The nest variant of an omnivore's videos: A has its own, B, C and D share.
// A delay in whole milliseconds, uniform in [min, max].
uint32_t RandomTick(uint32_t min, uint32_t max) { return static_cast<uint32_t>(DrawWhole(min, max)); }

// The optimisation type of the omnivores' videos.
constexpr uint32_t kOmniOptimization = 3;

// Index 0 of a nest's videos is the plain opening or closing, so the variants start at 1. C (k =
// 2) in nest 4 is shown with m_videoNidOpen[4][2], A in the same nest with m_videoNidOpen[4][1].
uint32_t Variant(uint32_t k) { return k == w2_z05_n080::eOmniA ? 1 : 2; }

} // namespace

Ai* w2_z05_n080::Create() { return CreateLogic<w2_z05_n080>(); }

// The state variables are read as names with defaults from Comm2, so the node's data can redirect
// them. The close-up nodes and node 040 have the same defaults; a name changed in one place must
// be changed in the others too.
void w2_z05_n080::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isPredArriveN40Name", m_isPredArriveN40Name, Comm2("isPredArriveN40"));
    init.ReadMember("m_isComm2PuzzleFinishName", m_isComm2PuzzleFinishName, Comm2("isComm2PuzzleFinish"));
    init.ReadMember("m_isPredIntroPlayed", m_isPredIntroPlayed, Comm2("isPredIntroPlayed"));
    init.ReadMember("m_posPredName", m_posPredName, Comm2("posPred"));
    init.ReadMember("m_posOmniName[eOmniA]", m_posOmniName[eOmniA], Comm2("posOmniA"));
    init.ReadMember("m_posOmniName[eOmniB]", m_posOmniName[eOmniB], Comm2("posOmniB"));
    init.ReadMember("m_posOmniName[eOmniC]", m_posOmniName[eOmniC], Comm2("posOmniC"));
    init.ReadMember("m_posOmniName[eOmniD]", m_posOmniName[eOmniD], Comm2("posOmniD"));
    init.ReadMember("m_posNoOmniName", m_posNoOmniName, Comm2("posNoOmni"));
    init.ReadMember("m_isBackSubNodeName", m_isBackSubNodeName, Comm2("isBackSubNode"));
    init.ReadMember("m_lastPosOmniShowName", m_lastPosOmniShowName, Comm2("lastPosOmniShow"));
    // Stands for a resource the data do not give. The walks and moves are tested with Exist()
    // before they are connected, since not every pair of nests needs a video.
    const ResPtr none("-");
    init.ReadMember("m_panelFruitLeft", m_panelFruitLeft, none);
    init.ReadMember("m_videoFruitLeftPred", m_videoFruitLeftPred, none);
    init.ReadMember("m_videoFruitLeftPredMiss", m_videoFruitLeftPredMiss, none);
    init.ReadMember("m_videoFruitLeftBCD", m_videoFruitLeftBCD, none);
    init.ReadMember("m_panelFruitRight", m_panelFruitRight, none);
    init.ReadMember("m_videoFruitRightPred", m_videoFruitRightPred, none);
    init.ReadMember("m_videoFruitRightPredMiss", m_videoFruitRightPredMiss, none);
    init.ReadMember("m_panelPlant", m_panelPlant, none);
    init.ReadMember("m_videoPlantGrow", m_videoPlantGrow, none);
    init.ReadMember("m_videoPlantExplode", m_videoPlantExplode, none);
    init.ReadMember("m_panelPred", m_panelPred, none);
    init.ReadMember("m_panelPredCine", m_panelPredCine, none);
    init.ReadMember("m_videoPredCine", m_videoPredCine, none);
    InitReadArray(init, "m_videoPredWait", m_videoPredWait, "-");
    InitReadArray(init, "m_videoPredWaitBreaker", m_videoPredWaitBreaker, "-");
    InitReadArray(init, "m_videoPredMove", m_videoPredMove, "-");
    init.ReadMember("m_videoPredTryEscapeLeft", m_videoPredTryEscapeLeft, none);
    init.ReadMember("m_videoPredTryEscapeRight", m_videoPredTryEscapeRight, none);
    init.ReadMember("m_videoPredFallLeft", m_videoPredFallLeft, none);
    init.ReadMember("m_videoPredFallRight", m_videoPredFallRight, none);
    init.ReadMember("m_videoPredEscapeLeft", m_videoPredEscapeLeft, none);
    init.ReadMember("m_videoPredEscapeRight", m_videoPredEscapeRight, none);
    InitReadArray(init, "m_panelOmni", m_panelOmni, "-");
    InitReadArray(init, "m_panelOmniCine", m_panelOmniCine, "-");
    init.ReadMember("m_predArriveKf", m_predArriveKf, none);
    init.ReadMember("m_panelOmniBCD", m_panelOmniBCD, none);
    InitReadArray(init, "m_videoOmniCine", m_videoOmniCine, "-");
    InitReadArray(init, "m_videoOmniMove", m_videoOmniMove, "-");
    init.ReadMember("m_videoOmniAThrow", m_videoOmniAThrow, none);
    InitReadArray(init, "m_videoOmniBCDThrow", m_videoOmniBCDThrow, "-");
    init.ReadMember("m_kfOmniAThrow", m_kfOmniAThrow, none);
    InitReadArray(init, "m_kfOmniBCDThrow", m_kfOmniBCDThrow, "-");
    InitReadArray(init, "m_panelNid", m_panelNid, "-");
    InitReadArray(init, "m_videoNidOpen", m_videoNidOpen, "-");
    InitReadArray(init, "m_videoNidClose", m_videoNidClose, "-");
    init.ReadMember("m_addTimeBeforePlantExplosion", m_addTimeBeforePlantExplosion, 10000u);
    init.ReadMember("m_timeBeforeCloseNid", m_timeBeforeCloseNid, 1000u);
    init.ReadMember("m_cinePitch", m_cinePitch, -23.0f);
    init.ReadMember("m_cineYaw", m_cineYaw, 32.0f);
    init.ReadMember("m_videoFruitLeftPred_kf", m_videoFruitLeftPred_kf, ResPtr("NULL"));
}

void w2_z05_n080::ResPause() { PauseWithSavePoint(*this); }

// Three ways in: a finished puzzle is shown still, a first arrival plays the introduction, and a
// later arrival rebuilds the stored layout. The last two end in ConnectPuzzle; the finished case
// returns before it, so no tune or video signal reaches the logic.
void w2_z05_n080::OnActivate()
{
    m_isFinished = ReadVariable<bool>(m_isComm2PuzzleFinishName);
    if (m_isFinished) {
        // The end state, shown still: nothing to hear.
        if (m_videoFruitLeftPred_kf.Exist())
            PanelSetStateWithKeyFrame(m_panelPred, m_videoPredFallLeft, m_videoFruitLeftPred_kf);
        for (uint32_t p = 0; p < kNests; ++p)
            PanelSetState(m_panelNid[p], m_videoNidOpen[p][0]);
        return;
    }
    // These resets come before ArriveAgain, which may switch the tunes off again and set
    // m_targetPos for a closing nest.
    m_tunesEnabled = true;
    m_pendingMover = kNoMover;
    m_targetPos = 0;
    m_plantRipe = false;
    m_predStuck = false;
    // Lets node 040 play the predator's arrival again after each visit to the unsolved puzzle.
    WriteVariable(m_isPredArriveN40Name, false);
    for (uint32_t k = 0; k < kOmniCount; ++k)
        m_posOmni[k] = ReadVariable<uint32_t>(m_posOmniName[k]);
    m_posNoOmni = ReadVariable<uint32_t>(m_posNoOmniName);
    m_posPred = ReadVariable<uint32_t>(m_posPredName);
    // The introduction writes the layout itself, so the positions read above count only when it
    // has already been played.
    if (!ReadVariable<bool>(m_isPredIntroPlayed)) {
        StartIntroduction();
    } else {
        // The positions index the nests' and the moves' videos: a stored
        // layout that is out of range or puts two in one nest starts over
        // from the initial one, the introduction already played.
        if (!LayoutIsValid()) {
            AI_WARNING("w2_z05_n080: the stored nest layout is invalid; the initial layout is used");
            // Must run before ArriveAgain, which uses the positions as array indexes without
            // another check.
            WriteInitialLayout();
        }
        ArriveAgain();
    }
    ConnectPuzzle();
}

// The free nest and the four omnivores must fill the five nests with no nest used twice. The
// predator is checked for range alone, because it may stand at an omnivore's nest.
bool w2_z05_n080::LayoutIsValid() const
{
    // The range is tested first, as m_posNoOmni indexes taken just below.
    if (m_posPred >= kNests || m_posNoOmni >= kNests)
        return false;
    bool taken[kNests] = {};
    taken[m_posNoOmni] = true;
    // With nest 2 free and A to D at 0, 1, 3 and 3, the check fails at D, since C has already
    // taken nest 3.
    for (const uint32_t p : m_posOmni) {
        if (p >= kNests || taken[p])
            return false;
        taken[p] = true;
    }
    return true;
}

// Sets the members and the stored variables together. The close-up nodes read the variables, so a
// change to the members alone would show them an old layout.
void w2_z05_n080::WriteInitialLayout()
{
    m_posPred = kInitialPred;
    for (uint32_t k = 0; k < kOmniCount; ++k)
        m_posOmni[k] = kInitialOmni[k];
    m_posNoOmni = kInitialFree;
    WriteVariable(m_posPredName, m_posPred);
    for (uint32_t k = 0; k < kOmniCount; ++k)
        WriteVariable(m_posOmniName[k], m_posOmni[k]);
    WriteVariable(m_posNoOmniName, m_posNoOmni);
}

// Runs the opening scene: the omnivores enter their nests, the nests close on them, and the
// predator arrives. The scene's end is taken from the predator's video, in OnPredCineLastFrame.
void w2_z05_n080::StartIntroduction()
{
    // Comes first, since the positions it sets are handed to the key-frame handlers below as the
    // nests to close.
    WriteInitialLayout();
    for (uint32_t p = 0; p < kNests; ++p)
        PanelSetState(m_panelNid[p], m_videoNidClose[p][0]);
    // Stored as the scene starts, so leaving halfway does not bring it back on the next visit.
    // Node 060 clears the flag when the player enters from another zone.
    WriteVariable(m_isPredIntroPlayed, true);
    m_introFrame.Arm<&w2_z05_n080::OnIntroFirstFrame>(*this, kZone05FrameLevel);
    for (uint32_t k = 0; k < kOmniCount; ++k) {
        PlayOnPanel(m_panelOmniCine[k], m_videoOmniCine[k]);
        // The user data is the nest, not the omnivore: C (k = 2) passes 3 in the initial layout.
        ConnectWithUserData(VideoGetSignalKeyFrame(m_videoOmniCine[k]), this, &w2_z05_n080::OnOmniCineKeyFrame,
                            m_posOmni[k]);
    }
    // Nest 0 closing is taken as the sign that the omnivores' scene is over; its handler hides all
    // of their panels.
    Connect(VideoGetSignalLastFrame(m_videoNidClose[0][0]), this, &w2_z05_n080::OnIntroNestClosed);
    PlayOnPanel(m_panelPredCine, m_videoPredCine);
    Connect(VideoGetSignalLastFrame(m_videoPredCine), this, &w2_z05_n080::OnPredCineLastFrame);
}

// Rebuilds the picture from the stored positions. Taken nests get the opening video as their state
// and the free nest the closing one, each ready for what comes next: an omnivore leaves the first
// kind and enters the second.
void w2_z05_n080::ArriveAgain()
{
    const bool back = ReadVariable<bool>(m_isBackSubNodeName);
    const uint32_t shown = ReadVariable<uint32_t>(m_lastPosOmniShowName);
    for (uint32_t k = 0; k < kOmniCount; ++k) {
        const uint32_t p = m_posOmni[k];
        const uint32_t v = Variant(k);
        // The positions are distinct, so at most one nest matches. If C was shown in nest 3, that
        // nest gets m_videoNidClose[3][2] and the others their plain state.
        if (back && p == shown) {
            // Back from this nest's close-up: the nest closes on its omnivore
            // a moment after arrival.
            WriteVariable(m_isBackSubNodeName, false);
            // No tune may come through until the nest has closed: a call would overwrite
            // m_targetPos, which the two handlers below still need.
            m_tunesEnabled = false;
            // The handlers' user data holds the variant, so the nest itself travels in
            // m_targetPos.
            m_targetPos = p;
            ConnectWithUserData(m_closeNestTimer, this, &w2_z05_n080::OnCloseNestTimer, v);
            ConnectWithUserData(VideoGetSignalLastFrame(m_videoNidClose[p][v]), this,
                                &w2_z05_n080::OnNestCloseLastFrame, v);
            m_returnFrame.Arm<&w2_z05_n080::OnReturnFirstFrame>(*this, kZone05FrameLevel);
            // The closing video is set but not played; it holds still until the timer has run, by
            // default for 1000 ms.
            PanelSetState(m_panelNid[p], m_videoNidClose[p][v]);
            m_closeNestTimer.SetTick(m_timeBeforeCloseNid);
            m_closeNestTimer.Start();
        } else {
            PanelSetState(m_panelNid[p], m_videoNidOpen[p][0]);
        }
    }
    PanelSetState(m_panelNid[m_posNoOmni], m_videoNidClose[m_posNoOmni][0]);
    // Starts the predator's endless chain: each waiting video ends in OnPredVideoLastFrame, which
    // picks the next one.
    PlayOnPanel(m_panelPred, m_videoPredWait[m_posPred]);
}

// Ties the signals to the handlers for the whole visit. Each video's end decides what follows, so
// a video left out here would stop its chain: the predator would stand still, or the tunes would
// stay off.
void w2_z05_n080::ConnectPuzzle()
{
    PanelSetState(m_panelPlant, m_videoPlantGrow);
    // Without the instrument (reported) no tune arrives.
    ResPtr handle("w2_z05_n080.w2_instrument_music");
    if (w2_instrument_music* const instrument = FindLogic<w2_instrument_music>(handle, "w2_instrument_music"))
        Connect(instrument->m_tuneSignal, this, &w2_z05_n080::OnTuneRecognised);
    for (uint32_t p = 0; p < kNests; ++p) {
        Connect(VideoGetSignalLastFrame(m_videoPredWait[p]), this, &w2_z05_n080::OnPredVideoLastFrame);
        Connect(VideoGetSignalLastFrame(m_videoPredWaitBreaker[p]), this, &w2_z05_n080::OnPredVideoLastFrame);
        // Connected but disabled, because the handler changes the node. ShowOmnivoreInNest enables
        // the one connection it needs just before it plays the video.
        for (const uint32_t v : {1u, 2u})
            ConnectDisabled(*this, VideoGetSignalLastFrame(m_videoNidOpen[p][v]), this,
                            &w2_z05_n080::OnNestShowLastFrame);
        for (uint32_t q = 0; q < kNests; ++q) {
            ResPtr& move = m_videoPredMove[p][q];
            if (!move.Exist())
                continue;
            // A walk past the plant ends in two actions at once: the plant starts to grow and the
            // predator starts trying to get free. A walk from 2 to 3 leads to TryEscapeLeft, one
            // from 3 to 2 to TryEscapeRight.
            if ((p == kPlantLeft && q == kPlantRight) || (p == kPlantRight && q == kPlantLeft)) {
                Connect(VideoGetSignalLastFrame(move), this, &w2_z05_n080::StartPlantGrowth);
                Connect(VideoGetSignalLastFrame(move), this,
                        p == kPlantLeft ? &w2_z05_n080::TryEscapeLeft : &w2_z05_n080::TryEscapeRight);
                Connect(VideoGetSignalKeyFrame(move), this, &w2_z05_n080::OnPredStuckKeyFrame);
            } else {
                // On all other walks the end of the video leads back to waiting, or to the next
                // walk if another omnivore has moved meanwhile.
                Connect(VideoGetSignalLastFrame(move), this, &w2_z05_n080::OnPredVideoLastFrame);
            }
        }
    }
    // The indexes are omnivore, nest left and nest entered, in the order CallOmnivore uses.
    for (auto& from : m_videoOmniMove)
        for (auto& to : from)
            for (ResPtr& move : to) {
                if (!move.Exist())
                    continue;
                Connect(VideoGetSignalKeyFrame(move), this, &w2_z05_n080::OnOmniMoveKeyFrame);
                Connect(VideoGetSignalLastFrame(move), this, &w2_z05_n080::OnOmniActionLastFrame);
            }
    m_ripenTimer.SetTick(0);
    // The time from the plant being ripe to its explosion. OnFruitHitKeyFrame shortens it to 1
    // when the puzzle is solved.
    m_explodeTimer.SetTick(750);
    VideoSetFPS(m_videoPlantGrow, 15);
    Connect(m_ripenTimer, this, &w2_z05_n080::OnRipenTimer);
    Connect(m_explodeTimer, this, &w2_z05_n080::OnExplodeTimer);
    Connect(VideoGetSignalLastFrame(m_videoPlantGrow), this, &w2_z05_n080::OnPlantGrowLastFrame);
    Connect(VideoGetSignalLastFrame(m_videoPlantExplode), this, &w2_z05_n080::OnPlantExplodeLastFrame);
    // The try videos lead back to the function that started them, which makes the predator's
    // struggle a loop.
    Connect(VideoGetSignalLastFrame(m_videoPredTryEscapeLeft), this, &w2_z05_n080::TryEscapeLeft);
    Connect(VideoGetSignalLastFrame(m_videoPredTryEscapeRight), this, &w2_z05_n080::TryEscapeRight);
    Connect(VideoGetSignalLastFrame(m_videoPredEscapeLeft), this, &w2_z05_n080::OnPredVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_videoPredEscapeRight), this, &w2_z05_n080::OnPredVideoLastFrame);
    Connect(VideoGetSignalKeyFrame(m_videoOmniAThrow), this, &w2_z05_n080::OnOmniAThrowKeyFrame);
    for (ResPtr& video : m_videoOmniBCDThrow)
        Connect(VideoGetSignalKeyFrame(video), this, &w2_z05_n080::OnOmniBCDThrowKeyFrame);
    // All throws share this end with the moves: it switches the tunes back on.
    Connect(VideoGetSignalLastFrame(m_videoOmniAThrow), this, &w2_z05_n080::OnOmniActionLastFrame);
    for (ResPtr& video : m_videoOmniBCDThrow)
        Connect(VideoGetSignalLastFrame(video), this, &w2_z05_n080::OnOmniActionLastFrame);
    // Only these two fruit videos can solve the puzzle. The misses and the fruit of B, C and D
    // have no such handler.
    Connect(VideoGetSignalKeyFrame(m_videoFruitLeftPred), this, &w2_z05_n080::OnFruitHitKeyFrame);
    Connect(VideoGetSignalKeyFrame(m_videoFruitRightPred), this, &w2_z05_n080::OnFruitHitKeyFrame);
}

// --- The introduction ------------------------------------------------------------------

void w2_z05_n080::OnIntroFirstFrame()
{
    // The controls may be missing. The camera is turned in any case, and the hand and the mode are
    // changed only if they are there.
    AiUserControls* const controls = FindUserControls();
    if (controls)
        controls->ShowHand(false, false);
    CameraSetPitch(m_cinePitch);
    CameraSetYaw(m_cineYaw);
    if (controls) {
        // Saved before the mode is replaced, for OnPredCineLastFrame to put back.
        m_savedMode = controls->GetMode();
        controls->SetMode(AiUserControls::GAME_MODE_STATIC);
    }
}

void w2_z05_n080::OnOmniCineKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource*, uint32_t nest)
{
    // A key frame on frame 1 is passed over, or the nest would close as the scene starts. The
    // range test guards the panel index below.
    if (frame == 1 || nest >= kNests)
        return;
    // The omnivore has entered its nest.
    PlayOnPanel(m_panelNid[nest], m_videoNidClose[nest][0]);
}

// Hides all the omnivores' scene panels together once nest 0 has closed.
void w2_z05_n080::OnIntroNestClosed(tavik::Resource*)
{
    for (ResPtr& panel : m_panelOmniCine)
        GeometrySetVisibility(panel, false);
    // The same closing video plays later whenever an omnivore moves into nest 0, so this handler
    // takes itself out after its one use.
    DisableConnection(VideoGetSignalLastFrame(m_videoNidClose[0][0]), this, &w2_z05_n080::OnIntroNestClosed);
}

void w2_z05_n080::OnPredCineLastFrame(tavik::Resource*)
{
    // The waiting panel gets its picture before the scene's panel is hidden, so the predator does
    // not vanish in between. Nest 0 is where WriteInitialLayout has put it.
    PanelSetState(m_panelPred, m_videoPredWait[0]);
    GeometrySetVisibility(m_panelPredCine, false);
    VideoPlay(m_videoPredWait[0]);
    if (AiUserControls* const controls = FindUserControls()) {
        controls->ShowHand(true, false);
        controls->SetMode(m_savedMode);
    }
}

// --- Tunes and moves -------------------------------------------------------------------

void w2_z05_n080::OnTuneRecognised(uint8_t tune)
{
    // Tunes are dropped, not queued, while a move, a throw or a close-up is under way and after
    // the puzzle is solved.
    if (!m_tunesEnabled || m_isFinished)
        return;
    // Tune 2 concerns whoever sits in nest 4. If that nest is free, the loop finds nobody and
    // nothing happens.
    if (tune == 2) {
        for (uint32_t k = 0; k < kOmniCount; ++k) {
            if (m_posOmni[k] != 4)
                continue;
            m_tunesEnabled = false;
            // With the predator at nest 4 the omnivore does not throw; the player is taken to its
            // close-up instead.
            if (m_posPred == 4) {
                ShowOmnivoreInNest(k);
            } else {
                PlayOnPanel(m_panelNid[4], m_videoNidOpen[4][0]);
                if (k == eOmniA) {
                    // The handler switches itself off after closing the nest, so each throw of A
                    // has to enable it again.
                    EnableConnection(VideoGetSignalKeyFrame(m_videoOmniAThrow), this,
                                     &w2_z05_n080::OnOmniAThrowKeyFrame);
                    PlayOnPanel(m_panelOmni[0], m_videoOmniAThrow);
                } else {
                    // A has its own throw above, so this array starts at B: k = 1 plays entry 0,
                    // and D (k = 3) plays entry 2.
                    PlayOnPanel(m_panelOmniBCD, m_videoOmniBCDThrow[k - 1]);
                }
            }
            break;
        }
    }
    // While the predator is caught no omnivore can be called. Tune 2 is handled above this test,
    // because a throw at the caught predator is the solution.
    if (m_predStuck)
        return;
    // Tunes 3, 4, 5 and 6 call A, B, C and D; other numbers do nothing here.
    if (tune >= 3 && tune <= 6)
        CallOmnivore(tune - 3u);
}

// Sends an omnivore to the free nest. The predator is not moved here: its current video runs on,
// and OnPredVideoLastFrame then lets it follow.
void w2_z05_n080::CallOmnivore(uint32_t k)
{
    const uint32_t from = m_posOmni[k];
    const uint32_t to = m_posNoOmni;
    // An omnivore with the predator at its nest stays where it is, and so does one without a video
    // for this move. Its close-up is shown instead.
    if (from == m_posPred || !m_videoOmniMove[k][from][to].Exist()) {
        ShowOmnivoreInNest(k);
        return;
    }
    m_tunesEnabled = false;
    PlayOnPanel(OmniPanel(k), m_videoOmniMove[k][from][to]);
    PlayOnPanel(m_panelNid[from], m_videoNidOpen[from][0]);
    // Read twice later: by OnOmniMoveKeyFrame as the nest to close and by OnPredVideoLastFrame as
    // the predator's goal.
    m_targetPos = to;
    m_pendingMover = k;
    // The nest left becomes the free one. In the initial layout B goes from 1 to 2, after which
    // nest 1 is free. The copies from and to are needed because both members change here.
    m_posNoOmni = from;
    m_posOmni[k] = to;
    // Stored while the video is still running, so a player who leaves now finds the omnivore in
    // its new nest.
    WriteVariable(m_posNoOmniName, m_posNoOmni);
    WriteVariable(m_posOmniName[k], m_posOmni[k]);
}

// The nest entered closes at a key frame of the move, not at its end. Frame 1 is skipped so that
// it does not close at the start.
void w2_z05_n080::OnOmniMoveKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource*)
{
    if (frame == 1)
        return;
    PlayOnPanel(m_panelNid[m_targetPos], m_videoNidClose[m_targetPos][0]);
}

void w2_z05_n080::OnOmniActionLastFrame(tavik::Resource*) { m_tunesEnabled = true; }

void w2_z05_n080::OnPredVideoLastFrame(tavik::Resource*)
{
    // One pending move is remembered. If two omnivores move before the predator's video ends,
    // m_targetPos holds the second goal and the predator walks straight there.
    if (m_pendingMover != kNoMover) {
        // An omnivore moved since the predator last walked: it follows.
        m_pendingMover = kNoMover;
        // The walk is chosen by the old position, so m_posPred changes afterwards: from 0 to 2
        // plays m_videoPredMove[0][2] and then stores 2.
        PlayOnPanel(m_panelPred, m_videoPredMove[m_posPred][m_targetPos]);
        m_posPred = m_targetPos;
        WriteVariable(m_posPredName, m_posPred);
        return;
    }
    const bool rare = DrawIndex(kBreakerOdds) == 0;
    // Both kinds of waiting video end in this handler again, so the predator goes on waiting until
    // an omnivore moves.
    PlayOnPanel(m_panelPred, rare ? m_videoPredWaitBreaker[m_posPred] : m_videoPredWait[m_posPred]);
}

// --- Close-ups -------------------------------------------------------------------------

void w2_z05_n080::ShowOmnivoreInNest(uint32_t k)
{
    // The tunes stay off from here: the nest's video ends with a change of node, and the next
    // activation switches them on again.
    m_tunesEnabled = false;
    // The last-frame handler is not told which omnivore was shown, so the index is kept for
    // GoToNestSubnode.
    m_shownOmni = k;
    const uint32_t p = m_posOmni[k];
    const uint32_t v = Variant(k);
    EnableConnection(VideoGetSignalLastFrame(m_videoNidOpen[p][v]), this, &w2_z05_n080::OnNestShowLastFrame);
    PlayOnPanel(m_panelNid[p], m_videoNidOpen[p][v]);
}

void w2_z05_n080::OnNestShowLastFrame(tavik::Resource*) { GoToNestSubnode(); }

void w2_z05_n080::GoToNestSubnode()
{
    const uint32_t p = m_posOmni[m_shownOmni];
    // The close-up node reads this nest to choose its omnivore, and ArriveAgain reads it to choose
    // the nest to close on return.
    WriteVariable(m_lastPosOmniShowName, p);
    // Nest 2 leads to node 86 and nest 4 to node 82. The test keeps a position out of range from
    // indexing the table.
    if (p < kNests)
        ContextChange(2, 5, kNestSubnode[p]);
}

// Turns the view to the angles of the opening scene, so the player sees the nest close after a
// close-up.
void w2_z05_n080::OnReturnFirstFrame()
{
    CameraSetPitch(m_cinePitch);
    CameraSetYaw(m_cineYaw);
    if (AiUserControls* const controls = FindUserControls()) {
        m_savedMode = controls->GetMode();
        controls->SetMode(AiUserControls::GAME_MODE_SCREEN);
    }
}

// Plays the closing video that ArriveAgain has set. The connection is then disabled, because the
// timer itself is not stopped and could start the video again.
void w2_z05_n080::OnCloseNestTimer(Timer&, uint32_t variant)
{
    VideoPlay(m_videoNidClose[m_targetPos][variant]);
    DisableUserDataConnection(m_closeNestTimer, this, &w2_z05_n080::OnCloseNestTimer);
}

void w2_z05_n080::OnNestCloseLastFrame(tavik::Resource*, uint32_t variant)
{
    m_tunesEnabled = true;
    // The signal is looked up through m_targetPos, so it must be disconnected before that member
    // is cleared below.
    DisableUserDataConnection(VideoGetSignalLastFrame(m_videoNidClose[m_targetPos][variant]), this,
                              &w2_z05_n080::OnNestCloseLastFrame);
    m_targetPos = 0;
}

// --- The plant and the caught predator -------------------------------------------------

void w2_z05_n080::OnPredStuckKeyFrame(tavik::Resource*, uint32_t, tavik::Resource*) { m_predStuck = true; }

// Runs when the predator has walked past the plant. From here the chain is growth, ripe plant,
// explosion, and the plant back in its first state.
void w2_z05_n080::StartPlantGrowth(tavik::Resource*) { PlayOnPanel(m_panelPlant, m_videoPlantGrow); }

void w2_z05_n080::TryEscapeLeft(tavik::Resource*) { TryEscape(false); }

void w2_z05_n080::TryEscapeRight(tavik::Resource*) { TryEscape(true); }

// Runs after the walk and after each failed try. Once the plant is ripe it plays the escape, whose
// end leads back to OnPredVideoLastFrame and the waiting loop.
void w2_z05_n080::TryEscape(bool onRight)
{
    // The try video's own last frame comes back here: the predator keeps
    // trying until the plant is ripe.
    m_predOnRight = onRight;
    ResPtr* video = onRight ? &m_videoPredTryEscapeRight : &m_videoPredTryEscapeLeft;
    if (m_plantRipe) {
        m_predStuck = false;
        // Ripeness is used up by one escape, so the next walk past the plant finds it unripe and
        // the predator is caught again.
        m_plantRipe = false;
        video = onRight ? &m_videoPredEscapeRight : &m_videoPredEscapeLeft;
    }
    PlayOnPanel(m_panelPred, *video);
}

void w2_z05_n080::OnPlantGrowLastFrame(tavik::Resource*)
{
    // Reset before the start, so the delay counts in full on each growth.
    m_ripenTimer.Reset();
    m_ripenTimer.Start();
}

// Marks the end of the time in which the predator can be hit, and starts the wait for the
// explosion.
void w2_z05_n080::OnRipenTimer(Timer&)
{
    m_ripenTimer.Stop();
    m_explodeTimer.Reset();
    m_explodeTimer.Start();
    // From now on a fruit that lands no longer counts, and the try under way is the last one
    // before the escape.
    m_plantRipe = true;
    // Calls work again from this moment, before the predator has played its escape. It follows
    // such a call when the escape video ends.
    m_predStuck = false;
}

void w2_z05_n080::OnExplodeTimer(Timer&)
{
    // Stopped by hand, so the explosion plays once for each growth.
    m_explodeTimer.Stop();
    PlayOnPanel(m_panelPlant, m_videoPlantExplode);
}

// Shows the growing video's picture again without playing it, ready for the next walk past the
// plant.
void w2_z05_n080::OnPlantExplodeLastFrame(tavik::Resource*) { PanelSetState(m_panelPlant, m_videoPlantGrow); }

// --- Throws and the solution -----------------------------------------------------------

void w2_z05_n080::OnOmniAThrowKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource* keyFrame)
{
    // A key frame on frame 1 is not taken for the fruit or for the closing of the nest.
    if (frame == 1)
        return;
    // The throw's video has more than one key frame. The one named in the data releases the fruit,
    // and any other one closes nest 4.
    if (m_kfOmniAThrow == keyFrame) {
        if (m_predStuck) {
            // A caught predator already has the position it walked to. After 2 to 3 that is 3, and
            // the left fruit video plays; after 3 to 2 it is the right one.
            if (m_posPred == kPlantRight)
                PlayOnPanel(m_panelFruitLeft, m_videoFruitLeftPred);
            else
                PlayOnPanel(m_panelFruitRight, m_videoFruitRightPred);
        } else if (DrawIndex(2) == 0) {
            PlayOnPanel(m_panelFruitLeft, m_videoFruitLeftPredMiss);
        } else {
            PlayOnPanel(m_panelFruitRight, m_videoFruitRightPredMiss);
        }
        return;
    }
    PlayOnPanel(m_panelNid[4], m_videoNidClose[4][0]);
    // Keeps later key frames of this throw from closing the nest again.
    DisableConnection(VideoGetSignalKeyFrame(m_videoOmniAThrow), this, &w2_z05_n080::OnOmniAThrowKeyFrame);
}

void w2_z05_n080::OnOmniBCDThrowKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource* keyFrame)
{
    if (frame == 1)
        return;
    // Any of the listed key frames releases the fruit. It plays the same video whether the
    // predator is caught or not, so B, C and D cannot solve the puzzle.
    for (ResPtr& fruitKeyFrame : m_kfOmniBCDThrow)
        if (fruitKeyFrame == keyFrame) {
            PlayOnPanel(m_panelFruitLeft, m_videoFruitLeftBCD);
            return;
        }
    PlayOnPanel(m_panelNid[4], m_videoNidClose[4][0]);
}

void w2_z05_n080::OnFruitHitKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource*)
{
    // A fruit thrown in time does not count if the plant ripened while it was in the air: the
    // predator is already getting away.
    if (frame == 1 || m_plantRipe)
        return;
    // The member stops further tunes on this visit; the variable makes the next one show the end
    // state and lets node 040 leave its hotspot open.
    m_isFinished = true;
    WriteVariable(m_isComm2PuzzleFinishName, true);
    // The plant explodes at once.
    m_ripenTimer.Stop();
    // The running wait is dropped and replaced by a tick of 1. The ripening timer is stopped too,
    // since its handler would mark the plant ripe and let the predator escape.
    m_explodeTimer.Stop();
    m_explodeTimer.Reset();
    m_explodeTimer.SetTick(1);
    m_explodeTimer.Start();
    // No handler is connected to the falling videos, so the predator's chain of videos ends here.
    PlayOnPanel(m_panelPred, m_predOnRight ? m_videoPredFallRight : m_videoPredFallLeft);
}

// --- The nests' close-ups --------------------------------------------------------------

Ai* w2_z05_n08x::Create() { return CreateLogic<w2_z05_n08x>(); }

void w2_z05_n08x::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_panelOmni", m_panelOmni, "-");
    InitReadArray(init, "m_videoOmni", m_videoOmni, "-");
    init.ReadMember("m_posOmniName[eOmniA]", m_posOmniName[0], Comm2("posOmniA"));
    init.ReadMember("m_posOmniName[eOmniB]", m_posOmniName[1], Comm2("posOmniB"));
    init.ReadMember("m_posOmniName[eOmniC]", m_posOmniName[2], Comm2("posOmniC"));
    init.ReadMember("m_posOmniName[eOmniD]", m_posOmniName[3], Comm2("posOmniD"));
    init.ReadMember("m_isBackSubNodeName", m_isBackSubNodeName, Comm2("isBackSubNode"));
    init.ReadMember("m_lastPosOmniShowName", m_lastPosOmniShowName, Comm2("lastPosOmniShow"));
    // This is the position node 080 keeps up to date, not a separate record of an earlier one.
    init.ReadMember("m_lastPosPredName", m_lastPosPredName, Comm2("posPred"));
}

// Shows the omnivore of the nest that node 080 has stored. The node ends by itself with the video,
// or earlier with the space key, and both ways lead back to node 080.
void w2_z05_n08x::OnActivate()
{
    m_leaving = false;
    m_modeSaved = false;
    // Set on arrival, so it holds whichever way the player leaves. Node 080 clears it when it
    // closes the nest.
    WriteVariable(m_isBackSubNodeName, true);
    m_firstFrame.Arm<&w2_z05_n08x::OnSubnodeFirstFrame>(*this, 2);
    Connect(InputGetSignalKey(INPUT_CATEGORY_GAME), this, &w2_z05_n08x::OnSubnodeKey);
    const uint32_t shown = ReadVariable<uint32_t>(m_lastPosOmniShowName);
    // No omnivore at the shown nest: A's videos, D's nest for the variant.
    uint32_t omni = 0;
    uint32_t nest = 0;
    for (uint32_t k = 0; k < w2_z05_n080::kOmniCount; ++k) {
        nest = ReadVariable<uint32_t>(m_posOmniName[k]);
        // The positions are distinct in a valid layout, so the first match is the right one and
        // nest keeps its number for the test below.
        if (nest == shown) {
            omni = k;
            break;
        }
    }
    const uint32_t pred = ReadVariable<uint32_t>(m_lastPosPredName);
    // Entry 1 is for a predator at the same nest. With A and the predator both at 0,
    // m_videoOmni[0][1] plays; with the predator elsewhere, m_videoOmni[0][0].
    ResPtr& video = m_videoOmni[omni][nest == pred ? 1 : 0];
    Connect(VideoGetSignalLastFrame(video), this, &w2_z05_n08x::OnOmniCloseUpLastFrame);
    PlayOnPanel(m_panelOmni[omni], video);
}

void w2_z05_n08x::OnSubnodeFirstFrame()
{
    if (AiUserControls* const controls = FindUserControls()) {
        controls->ShowHand(false, false);
        m_savedMode = controls->GetMode();
        // Tells OnDesactivate that m_savedMode holds a real value.
        m_modeSaved = true;
        controls->SetMode(AiUserControls::GAME_MODE_STATIC);
    }
}

void w2_z05_n08x::OnSubnodeKey(const tavik::KeyEvent& event)
{
    // Pressed or released alike; the first one leaves.
    if (event.m_Key != kSpaceKey || m_leaving)
        return;
    m_leaving = true;
    ContextChange(2, 5, kPuzzleNode);
}

void w2_z05_n08x::OnOmniCloseUpLastFrame(tavik::Resource*) { ContextChange(2, 5, kPuzzleNode); }

void w2_z05_n08x::OnDesactivate()
{
    // Left before the first frame, no mode was taken: the one in force stays.
    AiUserControls* const controls = FindUserControls();
    if (!controls)
        return;
    if (m_modeSaved)
        controls->SetMode(m_savedMode);
    // The hand is shown again even if no mode was saved.
    controls->ShowHand(true, false);
}

// --- Node 040: the predator's arrival ----------------------------------------------------

Ai* w2_z05_n040::Create() { return CreateLogic<w2_z05_n040>(); }

void w2_z05_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isPredArriveN40Name", m_isPredArriveN40Name, ResPtr(Comm2("isPredArriveN40").c_str()));
    init.ReadMember("m_isComm2PuzzleFinishName", m_isComm2PuzzleFinishName,
                    ResPtr(Comm2("isComm2PuzzleFinish").c_str()));
    init.ReadMember("m_panelPred", m_panelPred, ResPtr("w2_z05_n040.p_pred"));
    InitReadArray(init, "m_videoPred", m_videoPred, "w2_z05_n040.p_pred.states.p_pred_court_f");
    init.ReadMember("m_h_to_w2_z05_n090_fakegeo", m_h_to_w2_z05_n090_fakegeo, ResPtr("w2_z05_n040.pred_attack_geo"));
    init.ReadMember("m_h_to_w2_z05_n090", m_h_to_w2_z05_n090, ResPtr("w2_z05_n040.h_to_w2_z05_n090"));
}

// Until the puzzle is solved the predator bars the way to node 090. Once it is, the function
// returns before touching the hotspot or the panel.
void w2_z05_n040::OnActivate()
{
    bool finished = false;
    VariableGetValue(m_isComm2PuzzleFinishName, finished);
    m_clicked = false;
    if (finished)
        return;
    HotspotEnable(m_h_to_w2_z05_n090, false);
    // Each of the four videos ends in the same handler, which starts another, so the predator
    // keeps moving once its first video has run.
    for (uint32_t i = 0; i < 4; ++i)
        ConnectWithUserData(VideoGetSignalLastFrame(m_videoPred[i]), this, &w2_z05_n040::OnPredVideoEnd, i);
    Connect(GeometryGetSignalCursorClick(m_panelPred), this, &w2_z05_n040::OnPredClick, kZone05FrameLevel);
    bool arrived = false;
    VariableGetValue(m_isPredArriveN40Name, arrived);
    // If it has already arrived, the arrival in video 0 is skipped. Otherwise its first frame is
    // held until the player looks that way.
    if (arrived) {
        PlayOnPanel(m_panelPred, m_videoPred[1]);
    } else {
        PanelSetStateWithKeyFrame(m_panelPred, m_videoPred[0], 1);
        Connect(PanelGetSignalPanelInsideFrustum(m_panelPred), this, &w2_z05_n040::OnPredInView);
    }
}

void w2_z05_n040::OnPredInView(tavik::Resource*, bool inside)
{
    if (!inside)
        return;
    // Saved at once: the predator arrives once per visit of node 080.
    VariableSetValue(m_isPredArriveN40Name, true);
    TakeSavePoint();
    VideoPlay(m_videoPred[0]);
    // The panel may come into view again and again; without this the arrival would start over each
    // time.
    DisableConnection(PanelGetSignalPanelInsideFrustum(m_panelPred), this, &w2_z05_n040::OnPredInView);
}

void w2_z05_n040::OnPredClick(tavik::Resource*, bool& handled, bool& stop)
{
    // The click goes on to what lies behind; the next video answers it.
    handled = false;
    stop = false;
    m_clicked = true;
}

void w2_z05_n040::OnPredVideoEnd(tavik::Resource*, uint32_t)
{
    uint32_t next;
    // A click is answered when the current video ends, not at once. Several clicks during one
    // video count as one, since the flag is cleared here.
    if (m_clicked) {
        m_clicked = false;
        next = 1;
    } else {
        // The draw runs from 0 to 2, so a limit of 0.9 gives video 2 in 45 of 100 cases and video
        // 3 in the other 55.
        next = DrawRange(0.0f, 2.0f) < 0.9f ? 2 : 3;
    }
    PlayOnPanel(m_panelPred, m_videoPred[next]);
}

// --- Node 060: the reset on entering the zone ------------------------------------------

Ai* w2_z05_n060::Create() { return CreateLogic<w2_z05_n060>(); }

void w2_z05_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isComm2PuzzleFinishName", m_isComm2PuzzleFinishName,
                    ResPtr(Comm2("isComm2PuzzleFinish").c_str()));
    init.ReadMember("m_isPredIntroPlayed", m_isPredIntroPlayed, ResPtr(Comm2("isPredIntroPlayed").c_str()));
    init.ReadMember("m_isPredArriveN40Name", m_isPredArriveN40Name, ResPtr(Comm2("isPredArriveN40").c_str()));
}

void w2_z05_n060::OnActivate()
{
    bool finished = false;
    VariableGetValue(m_isComm2PuzzleFinishName, finished);
    if (finished)
        return;
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetLastNode(world, zone, node);
    // Coming from a node of zone 5 changes nothing, so the puzzle keeps its state while the player
    // walks about inside the zone.
    if (zone == 5)
        return;
    // With this flag cleared node 080 plays its introduction again, and that writes the initial
    // layout. The positions therefore need no reset here.
    VariableSetValue(m_isPredIntroPlayed, false);
    VariableSetValue(m_isPredArriveN40Name, false);
    // Taken after both writes, so the saved state holds them together.
    TakeSavePoint();
}

// --- The turning omnivore ----------------------------------------------------------------

void w2_z05_OmniVariants::SetUp(Ai& owner, ResPtr& panel, ResPtr (&videos)[kVideos], bool watchView)
{
    // Pointers to the caller's own panel and videos are kept, not copies. They must live as long
    // as the connections; the nodes here pass their members.
    m_owner = &owner;
    m_panel = &panel;
    m_videos = videos;
    PanelSetState(panel, videos[0]);
    // Without watchView nothing here starts video 0, and the owner must play it, as node 150 does.
    if (watchView)
        owner.Connect(PanelGetSignalPanelInsideFrustum(panel), this, &w2_z05_OmniVariants::OnOmniInView);
    for (uint32_t i = 0; i < kVideos; ++i) {
        owner.ConnectWithUserData(VideoGetSignalLastFrame(videos[i]), this, &w2_z05_OmniVariants::PickOmniVariant,
                                  i);
        VideoSetOptimizationType(videos[i], kOmniOptimization);
    }
}

void w2_z05_OmniVariants::OnOmniInView(tavik::Resource*, bool inside)
{
    if (!inside)
        return;
    // The first sight starts the chain; after that each video's end picks the next one.
    m_owner->DisableConnection(PanelGetSignalPanelInsideFrustum(*m_panel), this, &w2_z05_OmniVariants::OnOmniInView);
    VideoPlay(m_videos[0]);
}

void w2_z05_OmniVariants::PickOmniVariant(tavik::Resource*, uint32_t index)
{
    uint32_t next = 1;
    // Video 0 is followed by video 1 without a draw and is not picked again. After the others, a
    // draw of 0.6 gives video 2 and a draw of 1.1 gives video 3.
    if (index != 0) {
        // Videos 1, 2 and 3 one time in 4, in 8 and 5 in 8.
        const float x = DrawRange(0.0f, 2.0f);
        next = x < 0.5f ? 1 : x < 0.75f ? 2 : 3;
    }
    PlayOnPanel(*m_panel, m_videos[next]);
}

// --- Node 090: the age keys' flights and the first omnivore ------------------------------

Ai* w2_z05_n090::Create() { return CreateLogic<w2_z05_n090>(); }

void w2_z05_n090::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_mainagekey_panel", m_mainagekey_panel, "w2_z05_n090.p_mainage00");
    init.ReadMember("m_omni02_panel", m_omni02_panel, ResPtr("w2_z05_n090.p_omni02"));
    InitReadArray(init, "m_mainagekey_panel_state", m_mainagekey_panel_state,
                  "w2_z05_n090.p_mainage00.states.p_mainage00_vol_c");
    InitReadArray(init, "m_omni02_panel_state", m_omni02_panel_state, "w2_z05_n090.p_omni02.states.p_omni02_regarde_f");
    InitReadArray(init, "m_mainagekey_panel_state_kf", m_mainagekey_panel_state_kf,
                  "w2_z05_n090.p_mainage00.states.p_mainage00_vol_c.keyframe.pause");
    init.ReadMember("m_firstTimeIn090_variable", m_firstTimeIn090_variable,
                    ResPtr("global.state.dremmon_general.firstTime_w2_z05_n090"));
    init.ReadMember("m_hs_to_w2_z05_n100", m_hs_to_w2_z05_n100, ResPtr("w2_z05_n090.h_to_w2_z05_n100"));
    init.ReadMember("m_timePauseMin", m_timePauseMin, 1000u);
    init.ReadMember("m_timePauseMax", m_timePauseMax, 3000u);
    init.ReadMember("m_timeComebackMin", m_timeComebackMin, 1000u);
    init.ReadMember("m_timeComebackMax", m_timeComebackMax, 3000u);
}

void w2_z05_n090::OnActivate()
{
    VariableGetValue(m_firstTimeIn090_variable, m_firstTime);
    if (m_firstTime) {
        // On the first visit the way to node 100 stays closed until the omnivore has been seen and
        // both of its videos have run.
        HotspotEnable(m_hs_to_w2_z05_n100, false);
        Connect(PanelGetSignalPanelInsideFrustum(m_omni02_panel), this, &w2_z05_n090::OnOmniInView);
        PanelSetState(m_omni02_panel, m_omni02_panel_state[0]);
        for (uint32_t i = 0; i < 2; ++i)
            ConnectWithUserData(VideoGetSignalLastFrame(m_omni02_panel_state[i]), this,
                                &w2_z05_n090::OnOmniVideoEnd, i);
    }
    for (uint32_t i = 0; i < 2; ++i) {
        // The first stretch ends at the pause key frame, so what follows it is the second half of
        // the flight, not a comeback.
        m_nextIsComeback[i] = false;
        ConnectWithUserData(VideoGetSignalLastFrame(m_mainagekey_panel_state[i]), this,
                            &w2_z05_n090::OnAgeKeyFlightEnd, i);
        ConnectWithUserData(m_pauseTimer[i], this, &w2_z05_n090::OnAgeKeyPauseTimer, i);
        ConnectWithUserData(m_comebackTimer[i], this, &w2_z05_n090::OnAgeKeyComebackTimer, i);
        PanelSetState(m_mainagekey_panel[i], m_mainagekey_panel_state[i]);
        // Plays from frame 1 to the pause key frame. The rest follows in OnAgeKeyPauseTimer.
        VideoPlay(m_mainagekey_panel_state[i], 1, m_mainagekey_panel_state_kf[i]);
    }
}

void w2_z05_n090::OnOmniInView(tavik::Resource*, bool inside)
{
    if (!inside)
        return;
    DisableConnection(PanelGetSignalPanelInsideFrustum(m_omni02_panel), this, &w2_z05_n090::OnOmniInView);
    m_firstTime = false;
    // Written when the omnivore is seen, not on arrival: a player who leaves without looking its
    // way gets the first visit again.
    VariableSetValue(m_firstTimeIn090_variable, false);
    VideoPlay(m_omni02_panel_state[0]);
}

void w2_z05_n090::OnOmniVideoEnd(tavik::Resource*, uint32_t index)
{
    // Video 0 leads to video 1, and the end of video 1 opens the way.
    if (index == 0)
        PlayOnPanel(m_omni02_panel, m_omni02_panel_state[1]);
    else
        HotspotEnable(m_hs_to_w2_z05_n100, true);
}

// Called at the end of both halves of a flight. The flag tells them apart: the first half is
// followed by the pause, the second by the wait for the comeback, and each age key has its own
// flag and timers.
void w2_z05_n090::OnAgeKeyFlightEnd(tavik::Resource*, uint32_t key)
{
    if (!m_nextIsComeback[key]) {
        m_pauseTimer[key].SetTick(RandomTick(m_timePauseMin, m_timePauseMax));
        m_pauseTimer[key].Start();
    } else {
        m_comebackTimer[key].SetTick(RandomTick(m_timeComebackMin, m_timeComebackMax));
        m_comebackTimer[key].Start();
    }
    // Flipped after the choice, so the next end takes the other branch.
    m_nextIsComeback[key] = !m_nextIsComeback[key];
}

// Each delay runs once: a timer left running would fire again every period
// and restart a flight under way.
void w2_z05_n090::OnAgeKeyPauseTimer(Timer& timer, uint32_t key)
{
    timer.Stop();
    const ResPtr& video = m_mainagekey_panel_state[key];
    VideoPlay(video, m_mainagekey_panel_state_kf[key], VideoGetLastFrame(video));
}

void w2_z05_n090::OnAgeKeyComebackTimer(Timer& timer, uint32_t key)
{
    timer.Stop();
    VideoPlay(m_mainagekey_panel_state[key], 1, m_mainagekey_panel_state_kf[key]);
}

// --- Node 110: the age keys' loops -------------------------------------------------------

Ai* w2_z05_n110::Create() { return CreateLogic<w2_z05_n110>(); }

void w2_z05_n110::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_mainagekey_panel", m_mainagekey_panel, "w2_z05_n110.p_mainage00");
    init.ReadMember("m_omni00_panel", m_omni00_panel, ResPtr("w2_z05_n110.p_omni00"));
    InitReadArray(init, "m_mainagekey_panel_state", m_mainagekey_panel_state,
                  "w2_z05_n110.p_mainage00.states.p_mainage00_vol_c");
    init.ReadMember("m_omni00_panel_state", m_omni00_panel_state,
                    ResPtr("w2_z05_n110.p_omni00.states.p_omni00_court_f"));
    init.ReadMember("m_timeComebackMin", m_timeComebackMin, 1000u);
    init.ReadMember("m_timeComebackMax", m_timeComebackMax, 3000u);
}

// The age keys fly at once, whether the omnivore is in view or not; the omnivore waits to be seen.
// Here a flight is played whole, without the pause that node 090 has.
void w2_z05_n110::OnActivate()
{
    Connect(PanelGetSignalPanelInsideFrustum(m_omni00_panel), this, &w2_z05_n110::OnOmniInView);
    PanelSetState(m_omni00_panel, m_omni00_panel_state);
    for (uint32_t i = 0; i < 2; ++i) {
        ConnectWithUserData(VideoGetSignalLastFrame(m_mainagekey_panel_state[i]), this,
                            &w2_z05_n110::OnAgeKeyFlightEndN110, i);
        ConnectWithUserData(m_comebackTimer[i], this, &w2_z05_n110::OnAgeKeyComebackTimer, i);
        PlayOnPanel(m_mainagekey_panel[i], m_mainagekey_panel_state[i]);
    }
}

void w2_z05_n110::OnOmniInView(tavik::Resource*, bool inside)
{
    if (!inside)
        return;
    // One look starts the omnivore's video; later looks do not start it again.
    DisableConnection(PanelGetSignalPanelInsideFrustum(m_omni00_panel), this, &w2_z05_n110::OnOmniInView);
    VideoPlay(m_omni00_panel_state);
}

void w2_z05_n110::OnAgeKeyFlightEndN110(tavik::Resource*, uint32_t key)
{
    // A new delay is drawn for each flight, by default 1000 to 3000 ms, so the two age keys do not
    // keep in step.
    m_comebackTimer[key].SetTick(RandomTick(m_timeComebackMin, m_timeComebackMax));
    m_comebackTimer[key].Start();
}

void w2_z05_n110::OnAgeKeyComebackTimer(Timer& timer, uint32_t key)
{
    // Stopped before the video starts. The timer is started again when this flight ends.
    timer.Stop();
    VideoPlay(m_mainagekey_panel_state[key]);
}

// --- Node 130: the compass ---------------------------------------------------------------

Ai* w2_z05_n130::Create() { return CreateLogic<w2_z05_n130>(); }

void w2_z05_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_boussole_panel", m_boussole_panel, ResPtr(""));
    init.ReadMember("m_boussole_panel_video", m_boussole_panel_video, ResPtr(""));
}

void w2_z05_n130::OnActivate()
{
    PanelSetState(m_boussole_panel, m_boussole_panel_video);
    ConnectCursorClick(*this, m_boussole_panel, &w2_z05_n130::OnCompassClick, 7);
    Connect(VideoGetSignalLastFrame(m_boussole_panel_video), this, &w2_z05_n130::OnCompassVideoLastFrame);
}

void w2_z05_n130::OnCompassClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    VideoPlay(m_boussole_panel_video);
    // The compass takes no click while its video runs; the video's last frame makes it clickable
    // again.
    GeometryEnable(m_boussole_panel, false);
}

void w2_z05_n130::OnCompassVideoLastFrame(tavik::Resource*) { GeometryEnable(m_boussole_panel, true); }

// --- Nodes 140 and 150: the turning omnivores --------------------------------------------

Ai* w2_z05_n140::Create() { return CreateLogic<w2_z05_n140>(); }

void w2_z05_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_omni6_panel", m_omni6_panel, ResPtr("w2_z05_n140.p_omni06"));
    InitReadArray(init, "m_omni6_panel_state", m_omni6_panel_state, "w2_z05_n140.p_omni06.states.p_omni06_tourne_f");
}

void w2_z05_n140::OnActivate() { m_omni6.SetUp(*this, m_omni6_panel, m_omni6_panel_state); }

Ai* w2_z05_n150::Create() { return CreateLogic<w2_z05_n150>(); }

void w2_z05_n150::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_omni_panel", m_omni_panel, ResPtr("w2_z05_n150.p_omni02"));
    init.ReadMember("m_omni_panel_state", m_omni_panel_state, ResPtr("w2_z05_n150.p_omni02.states.p_omni02_bondit_f"));
    init.ReadMember("m_omni6_panel", m_omni6_panel, ResPtr("w2_z05_n150.p_omni06"));
    InitReadArray(init, "m_omni6_panel_state", m_omni6_panel_state, "w2_z05_n150.p_omni06.states.p_omni06_tourne_f");
    init.ReadMember("m_finalJoyRideDone_variable", m_finalJoyRideDone_variable,
                    ResPtr("global.state.dremmon_general.final_joyride_done"));
    init.ReadMember("m_AgeKeyWinState", m_AgeKeyWinState, ResPtr("global.state.w2_z05_171.is_age_key_success"));
}

void w2_z05_n150::OnActivate()
{
    bool ridden = false;
    bool won = false;
    VariableGetValue(m_finalJoyRideDone_variable, ridden);
    VariableGetValue(m_AgeKeyWinState, won);
    // The omnivores appear here only after the age key is won and the ride is done. With either
    // one missing, nothing is connected and no panel is set.
    if (!ridden || !won)
        return;
    // The two panels share one handler, with 0 for the first omnivore and 1 for the turning one.
    ConnectWithUserData(PanelGetSignalPanelInsideFrustum(m_omni_panel), this, &w2_z05_n150::OnOmniInView, 0u);
    PanelSetState(m_omni_panel, m_omni_panel_state);
    VideoSetOptimizationType(m_omni_panel_state, kOmniOptimization);
    ConnectWithUserData(PanelGetSignalPanelInsideFrustum(m_omni6_panel), this, &w2_z05_n150::OnOmniInView, 1u);
    // The last argument leaves the watching to OnOmniInView below, which starts video 0. SetUp
    // still connects the ends of the videos, so the turning goes on from there.
    m_omni6.SetUp(*this, m_omni6_panel, m_omni6_panel_state, false);
}

void w2_z05_n150::OnOmniInView(tavik::Resource*, bool inside, uint32_t omni)
{
    if (!inside)
        return;
    ResPtr& own = omni == 0 ? m_omni_panel : m_omni6_panel;
    // Only the panel just seen is disconnected; the other omnivore still waits for its own first
    // look.
    DisableUserDataConnection(PanelGetSignalPanelInsideFrustum(own), this, &w2_z05_n150::OnOmniInView);
    VideoPlay(omni == 0 ? m_omni_panel_state : m_omni6_panel_state[0]);
}

// --- Node 160: the joyride seat -----------------------------------------------------------

Ai* w2_z05_n160::Create() { return CreateLogic<w2_z05_n160>(); }

void w2_z05_n160::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_omni6_panel", m_omni6_panel, ResPtr("w2_z05_n160.p_omni06"));
    InitReadArray(init, "m_omni6_panel_state", m_omni6_panel_state, "w2_z05_n160.p_omni06.states.p_omni06_tourne_f");
    init.ReadMember("m_finalJoyRideDone_variable", m_finalJoyRideDone_variable,
                    ResPtr("global.state.dremmon_general.final_joyride_done"));
    init.ReadMember("m_AgeKeyWinState", m_AgeKeyWinState, ResPtr("global.state.w2_z05_171.is_age_key_success"));
    init.ReadMember("m_layerDefault", m_layerDefault, ResPtr("w2_z05_n160.layer_default"));
    init.ReadMember("m_w2_z05_n170_hs", m_w2_z05_n170_hs, ResPtr("w2_z05_n160.h_to_w2_z05_n170"));
    init.ReadMember("m_layerJoyrideGone", m_layerJoyrideGone, oxa::BasicString("state_addjoyrideseat"));
}

void w2_z05_n160::OnActivate()
{
    bool ridden = false;
    bool won = false;
    VariableGetValue(m_finalJoyRideDone_variable, ridden);
    VariableGetValue(m_AgeKeyWinState, won);
    // After the ride the way to node 170 is closed. Before it the layer gets its other state, and
    // the omnivore is there as long as the age key is not won.
    if (ridden) {
        HotspotEnable(m_w2_z05_n170_hs, false);
    } else {
        LayerSetState(m_layerDefault, m_layerJoyrideGone);
        // The omnivore keeps away while the seat waits for the ride.
        if (won)
            return;
    }
    m_omni6.SetUp(*this, m_omni6_panel, m_omni6_panel_state);
}

// --- Node 170: the age key's access and the final joyride ---------------------------------

namespace {

constexpr uint32_t kCursorOverLever = 7;
constexpr uint32_t kCursorOverLuminous = 3;
constexpr uint32_t kActionAnimClick = 1;

} // namespace

Ai* w2_z05_n170::Create() { return CreateLogic<w2_z05_n170>(); }

void w2_z05_n170::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_luminou_panel", m_luminou_panel, ResPtr(""));
    init.ReadMember("m_luminou_panel_texture", m_luminou_panel_texture, ResPtr(""));
    init.ReadMember("m_luminou_panel_texture_fin", m_luminou_panel_texture_fin, ResPtr(""));
    init.ReadMember("m_AgeKeyWinState", m_AgeKeyWinState, ResPtr(""));
    init.ReadMember("m_AgeKeyGoneState", m_AgeKeyGoneState, ResPtr(""));
    init.ReadMember("m_omni6_panel", m_omni6_panel, ResPtr(""));
    InitReadArray(init, "m_omni6_panel_state", m_omni6_panel_state, "");
    init.ReadMember("m_transitionagekey_panel", m_transitionagekey_panel, ResPtr(""));
    init.ReadMember("m_transitionagekey_panel_state", m_transitionagekey_panel_state, ResPtr(""));
    init.ReadMember("m_joyride_panel", m_joyride_panel, ResPtr(""));
    init.ReadMember("m_joyride_panel_state", m_joyride_panel_state, ResPtr(""));
    init.ReadMember("m_minPitch", m_minPitch, -43.0f);
    init.ReadMember("m_maxPitch", m_maxPitch, 80.0f);
    init.ReadMember("m_minYaw", m_minYaw, 85.0f);
    init.ReadMember("m_maxYaw", m_maxYaw, 290.0f);
    init.ReadMember("m_yaw", m_yaw, 20.0f);
    init.ReadMember("m_pitch", m_pitch, 20.0f);
    init.ReadMember("m_finalJoyRideDone_variable", m_finalJoyRideDone_variable,
                    ResPtr("global.state.dremmon_general.final_joyride_done"));
    init.ReadMember("m_lever_geo", m_lever_geo, ResPtr("w2_z05_n170.lever_geo"));
}

void w2_z05_n170::ResPause() { PauseWithSavePoint(*this); }

// The state of the age key decides the visit. Not won, the luminous panel leads to node 171; just
// won, its transition plays; won and gone, the lever is ready for the ride.
void w2_z05_n170::OnActivate()
{
    VariableGetValue(m_AgeKeyWinState, m_ageKeyWin);
    VariableGetValue(m_AgeKeyGoneState, m_ageKeyGone);
    VariableGetValue(m_finalJoyRideDone_variable, m_finalJoyRideDone);
    // The limits are read before they are replaced, since OnDesactivate puts these values back for
    // the next node.
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMaxPitch = CameraGetMaxPitch();
    m_savedStartYaw = CameraGetStartYaw();
    m_savedEndYaw = CameraGetEndYaw();
    CameraSetMinPitch(m_minPitch);
    CameraSetMaxPitch(m_maxPitch);
    CameraSetStartYaw(m_minYaw);
    CameraSetEndYaw(m_maxYaw);
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetLastNode(world, zone, node);
    // The view is turned only for a player who comes from node 160. On the way back from node 171
    // it stays as it was.
    if (world == 2 && zone == 5 && node == 160) {
        CameraSetPitch(m_pitch);
        CameraSetYaw(m_yaw);
    }
    const ResPtr fadeIn("global.transition_interpolator");
    const ResPtr fadeOut("global.transition_end_interpolator");
    // The key's transition comes back into this node; the joyride's leads to
    // zone 2's node 050.
    m_ageKeyTransition
        .Make(m_transitionagekey_panel, m_transitionagekey_panel_state, fadeIn, fadeOut, 2, 5, 170, 0.5f, false)
        .SetLayerToHide(2, 3);
    m_joyrideTransition.Make(m_joyride_panel, m_joyride_panel_state, fadeIn, fadeOut, 2, 2, 50, 0.5f, true)
        .SetLayerToHide(2, 3);
    if (m_ageKeyWin && !m_ageKeyGone) {
        // Falls back to the ordinary texture when the data give no final one.
        PanelSetState(m_luminou_panel,
                      m_luminou_panel_texture_fin.Exist() ? m_luminou_panel_texture_fin : m_luminou_panel_texture);
        m_firstFrame.Arm<&w2_z05_n170::OnAgeKeyFirstFrame>(*this, kZone05FrameLevel);
    } else if (m_ageKeyWin) {
        ZipEnableAllNodes(2, true);
        ConnectLever();
    } else {
        PanelSetState(m_luminou_panel, m_luminou_panel_texture);
        ConnectCursorClick(*this, m_luminou_panel, &w2_z05_n170::OnLuminousOrLeverClick, kCursorOverLuminous);
    }
    // The same rule as in node 160: the omnivore is absent between winning the age key and taking
    // the ride.
    if (m_finalJoyRideDone || !m_ageKeyWin)
        m_omni6.SetUp(*this, m_omni6_panel, m_omni6_panel_state);
}

// The lever shares its click handler with the luminous panel. On any one visit a single one of
// them is connected, and m_ageKeyWin tells the handler which.
void w2_z05_n170::ConnectLever()
{
    ConnectCursorClick(*this, m_lever_geo, &w2_z05_n170::OnLuminousOrLeverClick, kCursorOverLever);
}

void w2_z05_n170::OnAgeKeyFirstFrame()
{
    // Get() can return null; the signals below are connected all the same.
    if (Transition* const transition = m_ageKeyTransition.Get())
        transition->Start();
    Connect(VideoGetSignalFrameChange(m_transitionagekey_panel_state), this, &w2_z05_n170::OnAgeKeyTransitionFrame);
    Connect(VideoGetSignalLastFrame(m_transitionagekey_panel_state), this, &w2_z05_n170::OnAgeKeyTransitionEnd);
    // Written when the video ends.
    m_ageKeyGone = true;
}

void w2_z05_n170::OnAgeKeyTransitionFrame(tavik::Resource*, uint32_t frame)
{
    // The luminous panel is hidden once the transition has reached frame 2, not when it is
    // started.
    if (frame < 2)
        return;
    DisableConnection(VideoGetSignalFrameChange(m_transitionagekey_panel_state), this,
                      &w2_z05_n170::OnAgeKeyTransitionFrame);
    GeometrySetVisibility(m_luminou_panel, false);
}

// Stores that the age key is gone only now. If the player leaves during the transition, the
// variable keeps its old value and the transition plays again on the next visit.
void w2_z05_n170::OnAgeKeyTransitionEnd(tavik::Resource*)
{
    VariableSetValue(m_AgeKeyGoneState, m_ageKeyGone);
    ZipEnableAllNodes(2, true);
    ConnectLever();
    // Hides the panel here too, in case the frame handler has not done it.
    GeometrySetVisibility(m_luminou_panel, false);
}

void w2_z05_n170::OnLuminousOrLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Without the age key the click can only have come from the luminous panel, because the lever
    // is connected after the win.
    if (!m_ageKeyWin) {
        ContextChange(2, 5, 171);
        return;
    }
    // Recorded before the ride starts.
    VariableSetValue(m_finalJoyRideDone_variable, true);
    PlayHandAction(kActionAnimClick);
    if (Transition* const transition = m_joyrideTransition.Get())
        transition->Start();
}

void w2_z05_n170::OnDesactivate()
{
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    CameraSetStartYaw(m_savedStartYaw);
    CameraSetEndYaw(m_savedEndYaw);
    // Both transitions are made anew in OnActivate, so neither is kept between visits.
    m_ageKeyTransition.Clear();
    m_joyrideTransition.Clear();
}

// --- Node 171: the age key -----------------------------------------------------------------

Ai* w2_z05_n171::Create() { return CreateLogic<w2_z05_n171>(); }

void w2_z05_n171::OnDesactivate() { FadeHand(true); }

} // namespace ai
