// The lock of the scavenger gate, node 151 of world 2's zone 12.
#include <ozm_ai_w2/w2_z12.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr const char* kPart1 = "global.state.scavenger_part1.";
// Frames of a hammer's slide video per hammer position, and the span a
// slider's whole run carries a hammer over (three positions).
constexpr int64_t kSlideStep = 24;
constexpr int64_t kSlideSpan = 3 * kSlideStep;
// The keyholes: hammer 0 at position 2 with slider 0 at 3, hammer 1 at 3
// with slider 2 at 0.
constexpr uint8_t kKeyhole0Hammer = 2;
constexpr uint8_t kKeyhole0Slider = 3;
constexpr uint8_t kKeyhole1Hammer = 3;
constexpr uint8_t kKeyhole1Slider = 0;
// Where the gate is seen from.
constexpr uint32_t kGateWorld = 2;
constexpr uint32_t kGateZone = 12;
constexpr uint32_t kGateNode = 150;

// Full name of a saved variable, so Part1("sliderPos1") gives
// "global.state.scavenger_part1.sliderPos1".
oxa::BasicString Part1(const char* name) { return oxa::BasicString(kPart1) + name; }

// The slider position a released rail value stands for: the nearest of the
// four steps. The value is held to the rail first, so that no float outside
// the steps' range is turned into a number.
uint8_t SliderStep(float value)
{
    // Written as a negated test so that a NaN, which fails every comparison, also ends at step 0
    // and never reaches the cast below.
    if (!(value > 0.0f))
        return 0;
    // Adding 0.5 before truncating rounds to the nearest step: 0.4 gives 1.7 and so step 1, while
    // 1.0 gives 3.5 and so step 3, the highest possible.
    return static_cast<uint8_t>(std::trunc(std::min(value, 1.0f) * 3.0f + 0.5f));
}

} // namespace

Ai* w2_z12_n151::Create() { return CreateLogic<w2_z12_n151>(); }

// The variable names count from 1 while the arrays count from 0: slider 0 goes with sliderPos1 and
// hammer 1 with hammerPos2. These names are the keys under which the lock's state is read and
// stored, so a changed name no longer finds an older saved value.
void w2_z12_n151::OnLoadInitStruct(InitStruct& init)
{
    const ResPtr none("");
    init.ReadMember("m_couverclePanel", m_couverclePanel, none);
    init.ReadMember("m_couvercleVideo", m_couvercleVideo, none);
    init.ReadMember("m_couvercleRail", m_couvercleRail, none);
    init.ReadMember("m_couvercleHotspot", m_couvercleHotspot, none);
    init.ReadMember("m_couvercleOuvert_kf", m_couvercleOuvert_kf, none);
    InitReadArray(init, "m_sliderPanel", m_sliderPanel, "");
    InitReadArray(init, "m_sliderVideo", m_sliderVideo, "");
    InitReadArray(init, "m_sliderRail", m_sliderRail, "");
    InitReadArray(init, "m_sliderHotspot", m_sliderHotspot, "");
    InitReadArray(init, "m_barrePanel", m_barrePanel, "");
    InitReadArray(init, "m_barreVideo", m_barreVideo, "");
    init.ReadMember("m_barreGauchePanel", m_barreGauchePanel, none);
    init.ReadMember("m_barreGaucheVideo", m_barreGaucheVideo, none);
    InitReadArray(init, "m_hammerPanel", m_hammerPanel, "");
    InitReadArray(init, "m_hammerVideo", m_hammerVideo, "");
    InitReadArray(init, "m_hammerRail", m_hammerRail, "");
    InitReadArray(init, "m_hammerHotspot", m_hammerHotspot, "");
    InitReadArray(init, "m_hammerSlideVideo", m_hammerSlideVideo, "");
    InitReadArray(init, "m_hammerSerrureVideo", m_hammerSerrureVideo, "");
    init.ReadMember("m_sliderName[0]", m_sliderName[0], Part1("sliderPos1"));
    init.ReadMember("m_sliderName[1]", m_sliderName[1], Part1("sliderPos2"));
    init.ReadMember("m_sliderName[2]", m_sliderName[2], Part1("sliderPos3"));
    init.ReadMember("m_hammerName[0]", m_hammerName[0], Part1("hammerPos1"));
    init.ReadMember("m_hammerName[1]", m_hammerName[1], Part1("hammerPos2"));
    init.ReadMember("m_hammerControlPointName[0]", m_hammerControlPointName[0], Part1("hammerCPPos1"));
    init.ReadMember("m_hammerControlPointName[1]", m_hammerControlPointName[1], Part1("hammerCPPos2"));
    init.ReadMember("m_hammerKeyEnterName[0]", m_hammerKeyEnterName[0], Part1("hammerKeyEnter1"));
    init.ReadMember("m_hammerKeyEnterName[1]", m_hammerKeyEnterName[1], Part1("hammerKeyEnter2"));
    init.ReadMember("m_puzzleGateFinishName", m_puzzleGateFinishName, Part1("puzzleGateFinish"));
}

void w2_z12_n151::ResPause() { PauseWithSavePoint(*this); }

void w2_z12_n151::OnDesactivate()
{
    FadeHand(true);
    // A visit cut short while the lock held the player's input gives it back.
    FreeInput();
}

// Holds do not add up. The second key and a later back request may both ask for the input, and the
// flag lets one FreeInput undo them together.
void w2_z12_n151::HoldInput()
{
    if (m_inputHeld)
        return;
    m_inputHeld = true;
    InputEnable(false);
}

// Gives the input back only if HoldInput took it, so a call from OnDesactivate after an ordinary
// visit does not enable input that something else has disabled.
void w2_z12_n151::FreeInput()
{
    if (!m_inputHeld)
        return;
    m_inputHeld = false;
    InputEnable(true);
}

// Fills m_railPos, which turns a slider position into a rail value. Slider 0's video is measured
// for all three sliders, so their videos must share one length. m_framesPerStep has to be set
// before the call.
void w2_z12_n151::ComputeRailPositions()
{
    // Position p stands p steps of 24 frames into the slider's video, whose
    // first and last frames are its ends. A video of two frames or fewer has
    // no such span: the positions are spread evenly instead.
    const uint32_t last = VideoGetLastFrame(m_sliderVideo[0]);
    // Also keeps the unsigned last - 2 below from being zero, a division by zero, or from wrapping
    // round to a huge number.
    if (last <= 2) {
        AI_WARNING("w2_z12_n151: the slider video \"%s\" has %u frames, too few for its positions; they are spread "
                   "evenly",
                   m_sliderVideo[0].GetName(), last);
        for (uint32_t p = 0; p < kSliderPositions; ++p)
            m_railPos[p] = static_cast<float>(p) / 3.0f;
        return;
    }
    // With 24 frames per step and a last frame of 74, the divisor is 72 and the positions come out
    // as 0, 1/3, 2/3 and 1.
    for (uint32_t p = 0; p < kSliderPositions; ++p)
        m_railPos[p] = static_cast<float>(p * m_framesPerStep) / static_cast<float>(last - 2);
}

// Connects the handlers, then rebuilds the lock from its saved variables: slider positions, hammer
// positions, levers and keys. The lid always starts closed. From here the signals drive
// everything: a click grabs a rail, its release picks the end position, and the arrival updates
// the state.
void w2_z12_n151::OnActivate()
{
    PanelSetState(m_couverclePanel, m_couvercleVideo);
    // Bound once however often the node is activated.
    m_couvercleBinder.SetRail(m_couvercleRail);
    m_couvercleBinder.RemoveVideo(m_couvercleVideo);
    m_couvercleBinder.AddVideo(m_couvercleVideo);
    ConnectCursorClick(*this, m_couvercleHotspot, &w2_z12_n151::OnLidClick, w2::kContextualHandle);
    Connect(CursorGetSignalMoveToFinished(m_couvercleRail), this, &w2_z12_n151::OnLidMoveFinished);
    Connect(CursorGetSignalRailReleased(m_couvercleRail), this, &w2_z12_n151::OnLidRailReleased);
    PanelSetState(m_barreGauchePanel, m_barreGaucheVideo);
    PanelSetState(m_couverclePanel, m_couvercleVideo);

    // The lid's flags belong to one visit and are not saved. OnLidMoveFinished tells an opening
    // from a closing by them, so a value left from the last visit would send the player out or
    // unlock the sliders at the wrong time.
    m_leaving = false;
    m_lidOpening = false;
    m_lidOpened = false;
    m_previousSliderPos = 0;
    m_activeSlider = 0;
    m_activeHammer = 0;
    m_lidValue = 0.0f;
    m_slidersReady = true;
    m_framesPerStep = 24;

    PanelSetState(m_sliderPanel[0], m_sliderVideo[0]);
    // Must follow the setting of m_framesPerStep and come before the loop below, which places each
    // slider by m_railPos.
    ComputeRailPositions();

    for (uint32_t s = 0; s < kSliders; ++s) {
        ResPtr variable(m_sliderName[s].c_str());
        m_sliderPos[s] = 0;
        // The limits matter beyond the display: the position is used as an index into m_railPos a
        // few lines down.
        ReadSavedValue(variable, m_sliderPos[s], 0, kSliderPositions - 1, 0);
        PanelSetState(m_sliderPanel[s], m_sliderVideo[s]);
        PanelSetState(m_barrePanel[s], m_barreVideo[s]);
        GeometrySetCollisionPrecision(m_sliderPanel[s], tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
        m_sliderBinder[s].SetRail(m_sliderRail[s]);
        m_sliderBinder[s].RemoveVideo(m_sliderVideo[s]);
        m_sliderBinder[s].AddVideo(m_sliderVideo[s]);
        ConnectCursorClick(*this, m_sliderPanel[s], &w2_z12_n151::OnSliderClick, w2::kContextualHandle);
        Connect(CursorGetSignalRailReleased(m_sliderRail[s]), this, &w2_z12_n151::OnSliderRailReleased);
        Connect(CursorGetSignalMoveToFinished(m_sliderRail[s]), this, &w2_z12_n151::OnSliderMoveFinished);
        if (m_sliderHotspot[s].Exist())
            DisableConnection(GeometryGetSignalCursorClick(m_sliderHotspot[s]), this, &w2_z12_n151::OnSliderClick);
        CursorRailSetControlPointPosition(m_sliderRail[s], m_railPos[m_sliderPos[s]]);
    }

    for (uint32_t k = 0; k < kHammers; ++k) {
        ResPtr position(m_hammerName[k].c_str());
        ResPtr lever(m_hammerControlPointName[k].c_str());
        ResPtr key(m_hammerKeyEnterName[k].c_str());
        // Held to the hammer positions because PlaceHammer uses it as an index into the rails,
        // videos and binders of this hammer.
        ReadSavedValue(position, m_hammerPos[k], 0, kHammerPositions - 1, 0);
        ReadSavedValue(lever, m_hammerControlPoint[k], 0.0f, 1.0f, 0.0f);
        ReadSavedValue(key, m_hammerKeyEnter[k], false);
        if (m_hammerKeyEnter[k]) {
            // The bar of a key already in shows its end.
            const uint32_t last = VideoGetLastFrame(m_barreVideo[k]);
            PanelSetStateWithKeyFrame(m_barrePanel[k], m_barreVideo[k], last > 1 ? last - 1 : 1);
        }
        m_hammerHooked[k] = false;
        for (uint32_t j = 0; j < kHammerPositions; ++j) {
            PanelSetState(m_hammerPanel[k], m_hammerVideo[k][j]);
            m_hammerBinder[k][j].SetRail(m_hammerRail[k][j]);
            CursorRailAttachHotspot(m_hammerRail[k][j], m_hammerHotspot[k][j]);
            Connect(CursorGetSignalRailReleased(m_hammerRail[k][j]), this, &w2_z12_n151::OnHammerRailReleased);
            ConnectCursorClick(*this, m_hammerHotspot[k][j], &w2_z12_n151::OnHammerClick, w2::kContextualHandle);
            // The hammer's index travels as user data because six rails per hammer share this
            // handler. The release signal carries no index, and its handler relies on
            // m_activeHammer instead.
            ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_hammerRail[k][j]), this,
                                &w2_z12_n151::OnHammerControlPointChanged, k);
            ConnectWithUserData(CursorGetSignalMoveToFinished(m_hammerRail[k][j]), this,
                                &w2_z12_n151::OnHammerMoveFinished, k);
            // Each hammer has one rail per position, but only the rail where it stands may react.
            // All start switched off here, and PlaceHammer switches on the right one through
            // ReleaseLever.
            DisableConnection(CursorGetSignalRailReleased(m_hammerRail[k][j]), this,
                              &w2_z12_n151::OnHammerRailReleased);
            DisableUserDataConnection(CursorGetSignalRailControlPointChanged(m_hammerRail[k][j]), this,
                                      &w2_z12_n151::OnHammerControlPointChanged);
        }
        Connect(VideoGetSignalLastFrame(m_barreVideo[k]), this, &w2_z12_n151::OnBarVideoLastFrame);
    }

    // Without the user controls no back request reaches the lock; the lid
    // still leads out.
    if (AiUserControls* const controls = FindUserControls())
        Connect(controls->m_signalExitSubnode, this, &w2_z12_n151::OnBackRequest);

    // Needed before the first PlaceHammer, which reads m_hammerHold of the other hammer to decide
    // how far a lever may travel.
    UpdateSliderHotspots();
    PlaceHammer(0);
    PlaceHammer(1);

    // Only the lid can be used now.
    for (uint32_t k = 0; k < kHammers; ++k)
        for (uint32_t j = 0; j < kHammerPositions; ++j)
            GeometryEnable(m_hammerHotspot[k][j], false);
    // OnLidMoveFinished turns the panels and the levers' hotspots on again once the lid stands
    // open.
    EnableSliderPanels(false);
}

// Works out which slider each lever holds, from the levers and positions alone. m_hammerHold is 0
// for none and otherwise the slider's index plus one. Hammer 0 chooses between sliders 0 and 1,
// hammer 1 between sliders 1 and 2. It has to run again after any change of a lever, hammer or
// slider.
void w2_z12_n151::UpdateSliderHotspots()
{
    m_hammerHold[0] = 0;
    m_hammerHold[1] = 0;
    const int hammer0 = m_hammerPos[0];
    const int hammer1 = m_hammerPos[1];
    if (m_hammerControlPoint[0] >= 1.0f) {
        const int slider = m_sliderPos[0];
        const int d = hammer0 - slider;
        // The same cases as in OnSliderClick for slider 0, and the two must stay in step. Hammer 2
        // with slider 1 gives d = 1 and is held; hammer 4 with slider 3 also gives d = 1 but is
        // refused.
        if ((d == 0 && hammer0 != 0) || (d == 1 && slider != 3) || d == 2) {
            GeometryEnable(m_sliderHotspot[0], true);
            m_hammerHold[0] = 1;
        }
    } else {
        const int d = hammer0 - m_sliderPos[1];
        if (d >= 0 && d <= 3) {
            GeometryEnable(m_sliderHotspot[1], true);
            m_hammerHold[0] = 2;
        }
    }
    if (m_hammerControlPoint[1] == 1.0f) {
        const int d = hammer1 - m_sliderPos[1];
        if (d >= 0 && d <= 3) {
            m_hammerHold[1] = 2;
            // With both levers on the middle slider its hotspot goes off, matching OnSliderClick,
            // which locks that slider when it would carry two hammers.
            GeometryEnable(m_sliderHotspot[1], m_hammerHold[0] != 2);
        }
    } else {
        const int slider = m_sliderPos[2];
        const int d = hammer1 - slider;
        // Mirrors the slider 2 cases of OnSliderClick. Hammer 1 at position 1 with the slider at
        // 0, or at 5 with the slider at 3, is not held.
        if (d == 0 || (d == 1 && slider != 0) || (d == 2 && hammer1 != 5)) {
            GeometryEnable(m_sliderHotspot[2], true);
            m_hammerHold[1] = 3;
        }
    }
}

// Cuts the lever off from clicks, releases and value changes while a slider carries its hammer or
// the lock is closing. The arrival handler stays connected. ReleaseLever undoes exactly these
// three steps.
void w2_z12_n151::HoldLever(uint32_t k)
{
    DisableConnection(CursorGetSignalRailReleased(LeverRail(k)), this, &w2_z12_n151::OnHammerRailReleased);
    DisableUserDataConnection(CursorGetSignalRailControlPointChanged(LeverRail(k)), this,
                              &w2_z12_n151::OnHammerControlPointChanged);
    GeometryEnable(LeverHotspot(k), false);
}

void w2_z12_n151::ReleaseLever(uint32_t k)
{
    EnableConnection(CursorGetSignalRailReleased(LeverRail(k)), this, &w2_z12_n151::OnHammerRailReleased);
    EnableUserDataConnection(CursorGetSignalRailControlPointChanged(LeverRail(k)), this,
                             &w2_z12_n151::OnHammerControlPointChanged);
    GeometryEnable(LeverHotspot(k), true);
}

// Brings a hammer's picture, rail and lever in line with the stored state, and ends a carry. It
// must run for both hammers after either has moved, because the lever's range depends on the other
// one.
void w2_z12_n151::PlaceHammer(uint32_t k)
{
    const uint32_t j = m_hammerPos[k];
    AiRailBindVideo& binder = m_hammerBinder[k][j];
    // Either video may have been bound the last time, so both are removed; otherwise the rail
    // could drive the plain and the keyhole video at once.
    binder.RemoveVideo(m_hammerVideo[k][j]);
    binder.RemoveVideo(m_hammerSerrureVideo[k]);
    const bool atKeyhole = k == 0 ? (j == kKeyhole0Hammer && m_sliderPos[0] == kKeyhole0Slider)
                                  : (j == kKeyhole1Hammer && m_sliderPos[2] == kKeyhole1Slider);
    ResPtr& shown = atKeyhole ? m_hammerSerrureVideo[k] : m_hammerVideo[k][j];
    PanelSetState(m_hammerPanel[k], shown);
    binder.AddVideo(shown);

    // Two hammers side by side: the lever may not reach slider 1 when the
    // other hammer holds it already.
    const uint32_t other = 1 - k;
    // Hammer 0 takes slider 1 at lever value 0 and hammer 1 takes it at 1, so each range leaves
    // out that end. The limits agree with the snap in OnHammerRailReleased: 0.51 goes on to 1 and
    // 0.49 back to 0.
    if (m_hammerPos[0] == m_hammerPos[1] && m_hammerHold[other] == 2) {
        if (k == 0)
            CursorRailSetRange(m_hammerRail[k][j], 0.51f, 1.0f);
        else
            CursorRailSetRange(m_hammerRail[k][j], 0.0f, 0.49f);
    } else {
        CursorRailResetRange(m_hammerRail[k][j]);
    }

    // Set before ReleaseLever connects the change handler, so that a lever held until now is put
    // at its stored value first and only then reacts to the player.
    CursorRailSetControlPointPosition(m_hammerRail[k][j], m_hammerControlPoint[k]);
    ReleaseLever(k);
    m_hammerHooked[k] = false;
    // The position or lever may just have changed, so the holds are worked out afresh; a click on
    // a slider reads them to decide whether a hammer comes along.
    UpdateSliderHotspots();
}

void w2_z12_n151::EnableSliderPanels(bool enable)
{
    for (ResPtr& panel : m_sliderPanel)
        GeometryEnable(panel, enable);
}

void w2_z12_n151::SetSliderHotspotClicks(bool enable)
{
    for (ResPtr& hotspot : m_sliderHotspot) {
        // A slider without a hotspot is passed over, as in OnActivate.
        if (!hotspot.Exist())
            continue;
        if (enable)
            EnableConnection(GeometryGetSignalCursorClick(hotspot), this, &w2_z12_n151::OnSliderClick);
        else
            DisableConnection(GeometryGetSignalCursorClick(hotspot), this, &w2_z12_n151::OnSliderClick);
    }
}

// Only starts the movement. Storing the solved state and leaving for the gate happen in
// OnLidMoveFinished when the lid arrives.
void w2_z12_n151::CloseLid() { CursorRailMoveTo(m_couvercleRail, 0.0f, 1.0f); }

// --- The lid.

void w2_z12_n151::OnLidClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_couvercleRail, true);
}

void w2_z12_n151::OnLidRailReleased(tavik::Resource*, float value)
{
    if (value > 0.5f) {
        // Tells the arrival handler that the coming arrival is an opening; without it the lid
        // reaching 1 would be treated as a closing.
        m_lidOpening = true;
        m_lidValue = 1.0f;
        CursorRailMoveTo(m_couvercleRail, 1.0f, 1.0f);
        return;
    }
    m_lidValue = 0.0f;
    // Closing a lid that has been open ends the visit, so input is held until the arrival leaves.
    // A lid that was never fully open just falls back and the player may try again.
    if (m_lidOpened)
        HoldInput();
    CloseLid();
    EnableSliderPanels(false);
}

void w2_z12_n151::OnLidMoveFinished(tavik::Resource*)
{
    if (m_lidOpening) {
        m_lidOpening = false;
        m_lidOpened = true;
        // A back request came while the lid was still rising. It is sent down again with
        // m_lidOpening now false, so the next arrival takes the leaving path below.
        if (m_leaving) {
            CloseLid();
            return;
        }
        EnableSliderPanels(true);
        SetSliderHotspotClicks(true);
        for (uint32_t k = 0; k < kHammers; ++k)
            GeometryEnable(LeverHotspot(k), true);
        return;
    }
    // A closed lid over two keys means the puzzle is solved. The result is stored before the
    // context changes.
    if (BothKeysIn()) {
        VariableSetValue(ResPtr(m_puzzleGateFinishName.c_str()), true);
        m_leaving = true;
    }
    // A lid let go before it was ever open fails both tests, and the player stays at the lock.
    if (m_leaving || (m_lidOpened && m_lidValue <= 0.0f)) {
        FreeInput();
        ContextChange(kGateWorld, kGateZone, kGateNode);
    }
}

// --- The sliders.

void w2_z12_n151::LockSlider(uint32_t s)
{
    // A range with equal ends pins the slider where it stands. OnSliderClick locks first and
    // widens the range only when a hammer can come along.
    const float here = m_railPos[m_sliderPos[s]];
    CursorRailSetRange(m_sliderRail[s], here, here);
}

// Ties a hammer to a slider for one drag: the slider's rail also drives a stretch of the hammer's
// slide video. OnSliderMoveFinished removes the video and stores the new position. The callers
// make sure that the hammer is not below the slider's position.
void w2_z12_n151::Carry(uint32_t k, uint32_t s, ResPtr& slideVideo)
{
    HoldLever(k);
    const int64_t h = m_hammerPos[k];
    const int64_t slider = m_sliderPos[s];
    // The frame for the hammer's present position, so that the picture does not jump when the drag
    // begins: position 2 shows frame 49.
    PanelSetStateWithKeyFrame(m_hammerPanel[k], slideVideo, static_cast<uint32_t>(h * kSlideStep + 1));
    // The slider's whole run carries the hammer over three positions of its
    // slide video, counted from the start for the hammers on the near half
    // and from the video's end for the others.
    int64_t first = 0;
    int64_t last = 0;
    if (h < 3) {
        // Hammer 2 with slider 1 gives frames 25 to 97. The slider stands a third of the way
        // along, at frame 49, which is the frame just shown.
        first = (h - slider) * kSlideStep + 1;
        last = first + kSlideSpan;
    } else {
        // Hammer 4 with slider 2 and a last frame of 122 gives 121 as the end and 49 as the start.
        // Two thirds along is frame 97, again the one shown for position 4.
        last = static_cast<int64_t>(VideoGetLastFrame(slideVideo)) - (slider - h + 2) * kSlideStep - 1;
        first = last - kSlideSpan;
    }
    if (first < 1) {
        // A slide video shorter than the run: the hammer is shown from the
        // video's first frame rather than from a frame before it.
        AI_WARNING("w2_z12_n151: the slide video \"%s\" is too short for hammer %u at position %lld",
                   slideVideo.GetName(), k, static_cast<long long>(h));
        first = 1;
        // Keeps the end from falling before the corrected start, and both values above zero for
        // the unsigned casts below.
        last = std::max<int64_t>(last, first);
    }
    m_sliderBinder[s].AddVideo(slideVideo, static_cast<unsigned long>(first), static_cast<unsigned long>(last));
    // OnSliderMoveFinished moves only hammers with this mark; PlaceHammer clears it.
    m_hammerHooked[k] = true;
}

// Before the grab, limits the slider to the steps its hammer can follow. With d as hammer minus
// slider, a slider brought to step p takes its hammer to p + d, and the ranges below keep that
// result inside one stretch of positions.
void w2_z12_n151::OnSliderClick(tavik::Resource* panel, bool& handled, bool& stop)
{
    // A slider still gliding to its step has not yet updated the hammer it carries, so clicks are
    // left alone until OnSliderMoveFinished.
    if (!m_slidersReady)
        return;
    TakeClick(handled, stop);
    uint32_t s = 0;
    while (s < kSliders && !(m_sliderPanel[s] == panel))
        ++s;
    // When the search finds no panel this becomes kSliders, which the release and arrival handlers
    // reject before they index anything.
    m_activeSlider = static_cast<uint8_t>(s);
    if (s == kNoSlider)
        return;

    const int slider = m_sliderPos[s];
    if (s == 0) {
        // The cases below let slider 0 move hammer 0 only within positions 1 to 3 or 4 to 5. With
        // d = 0 the slider keeps to steps 1 to 3, so the hammer does too; with d = 1 it keeps to
        // steps 0 to 2, again giving 1 to 3.
        LockSlider(0);
        if (m_hammerHold[0] == 1) {
            const int h = m_hammerPos[0];
            const int d = h - slider;
            bool hooked = true;
            if (d == 0) {
                hooked = h != 0;
                if (hooked)
                    CursorRailSetRange(m_sliderRail[0], m_railPos[1], 1.0f);
            } else if (d == 1) {
                hooked = slider != 3;
                if (hooked)
                    CursorRailSetRange(m_sliderRail[0], 0.0f, m_railPos[2]);
            } else if (d == 2) {
                if (slider <= 1)
                    CursorRailSetRange(m_sliderRail[0], 0.0f, m_railPos[1]);
                else
                    CursorRailSetRange(m_sliderRail[0], m_railPos[2], 1.0f);
            } else {
                hooked = false;
            }
            if (hooked)
                Carry(0, 0, m_hammerSlideVideo[0][0]);
        }
    } else if (s == 2) {
        // Slider 2 moves hammer 1 within positions 0 to 1 or 2 to 4. With d = 2 the slider keeps
        // to steps 0 to 2, giving hammer positions 2 to 4; at position 5 the hammer cannot be
        // moved by this slider.
        LockSlider(2);
        if (m_hammerHold[1] == 3) {
            const int h = m_hammerPos[1];
            const int d = h - slider;
            bool hooked = true;
            if (d == 0) {
                if (slider <= 1)
                    CursorRailSetRange(m_sliderRail[2], 0.0f, m_railPos[1]);
                else
                    CursorRailSetRange(m_sliderRail[2], m_railPos[2], 1.0f);
            } else if (d == 1) {
                hooked = slider != 0;
                if (hooked)
                    CursorRailSetRange(m_sliderRail[2], m_railPos[1], 1.0f);
            } else if (d == 2) {
                hooked = h != 5;
                if (hooked)
                    CursorRailSetRange(m_sliderRail[2], 0.0f, m_railPos[2]);
            } else {
                hooked = false;
            }
            if (hooked)
                Carry(1, 2, m_hammerSlideVideo[1][0]);
        }
    } else if (!m_hammerHooked[0] && !m_hammerHooked[1]) {
        // The middle slider moves the hammers whose levers hold it, and
        // stops short of those standing in its way.
        CursorRailResetRange(m_sliderRail[1]);
        for (uint32_t k = 0; k < kHammers; ++k) {
            const bool holdsMiddle = k == 0 ? m_hammerControlPoint[0] == 0.0f : m_hammerControlPoint[1] == 1.0f;
            if (!holdsMiddle)
                continue;
            const int h = m_hammerPos[k];
            // The slider reaches over three positions from its own step: at step 1 it takes a
            // hammer standing at 1, 2 or 3.
            if (slider <= h && h < slider + 3) {
                Carry(k, 1, m_hammerSlideVideo[k][1]);
            } else if (h < 3) {
                // Here the hammer lies below the slider, so h is at most 2 and the index at most
                // 3. Hammer 1 with the slider at 3 lets it come down to step 2, just short of the
                // hammer.
                CursorRailSetRange(m_sliderRail[1], m_railPos[h + 1], 1.0f);
            } else {
                // Here the hammer lies above the slider's reach. Hammer 4 with the slider at 0
                // lets it rise to step 1, where the reach ends at position 3.
                CursorRailSetRange(m_sliderRail[1], 0.0f, m_railPos[h - 3]);
            }
        }
        // The slider cannot carry two hammers. It is locked, and placing both again clears their
        // marks and gives their levers back.
        if (m_hammerHooked[0] && m_hammerHooked[1]) {
            LockSlider(1);
            PlaceHammer(0);
            PlaceHammer(1);
        } else if (!m_hammerHooked[0] && !m_hammerHooked[1]) {
            LockSlider(1);
        }
    }
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_sliderRail[s], true);
}

void w2_z12_n151::OnSliderRailReleased(tavik::Resource*, float value)
{
    if (m_activeSlider >= kSliders)
        return;
    const uint32_t s = m_activeSlider;
    m_slidersReady = false;
    // Kept before the new step overwrites it, since the arrival needs the difference to move the
    // hammer.
    m_previousSliderPos = m_sliderPos[s];
    m_sliderPos[s] = SliderStep(value);
    VariableSetValue(ResPtr(m_sliderName[s].c_str()), m_sliderPos[s]);
    // The release may fall between two steps; the slider glides to the chosen one, and its hammer
    // is moved on only at the arrival.
    CursorRailMoveTo(m_sliderRail[s], m_railPos[m_sliderPos[s]], 1.0f);
}

void w2_z12_n151::OnSliderMoveFinished(tavik::Resource*)
{
    m_slidersReady = true;
    if (m_activeSlider >= kSliders)
        return;
    const uint32_t s = m_activeSlider;
    for (uint32_t k = 0; k < kHammers; ++k) {
        if (!m_hammerHooked[k])
            continue;
        // The mark does not say which of the two slide videos was bound, so both are removed.
        m_sliderBinder[s].RemoveVideo(m_hammerSlideVideo[k][0]);
        m_sliderBinder[s].RemoveVideo(m_hammerSlideVideo[k][1]);
        // The hammer moves by as many positions as the slider did: hammer 2 with a slider going
        // from 1 to 3 ends at 4.
        const int moved = static_cast<int>(m_hammerPos[k]) + m_sliderPos[s] - m_previousSliderPos;
        if (moved < 0 || moved >= static_cast<int>(kHammerPositions)) {
            // Rail steps that do not match the slider's positions could carry
            // a hammer off its six positions: it stops at the last one.
            AI_WARNING("w2_z12_n151: hammer %u would move to position %d; it is held to its range", k, moved);
        }
        m_hammerPos[k] = static_cast<uint8_t>(std::clamp(moved, 0, static_cast<int>(kHammerPositions) - 1));
        VariableSetValue(ResPtr(m_hammerName[k].c_str()), m_hammerPos[k]);
        // Both are placed, as the new position may bring the hammers side by side or part them,
        // which changes the range of either lever.
        PlaceHammer(1);
        PlaceHammer(0);
    }
}

// --- The hammers' levers.

void w2_z12_n151::OnHammerClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    for (uint32_t k = 0; k < kHammers; ++k) {
        if (LeverHotspot(k) == hotspot) {
            // Remembered for the release, whose signal names no hammer, and for
            // OnBarVideoLastFrame.
            m_activeHammer = static_cast<uint8_t>(k);
            CursorRailGrab(LeverRail(k), true);
            return;
        }
    }
}

void w2_z12_n151::OnHammerRailReleased(tavik::Resource*, float value)
{
    const uint32_t k = m_activeHammer;
    // Snaps to an end, with exactly 0.5 going to 0. The end is saved at once, while
    // m_hammerControlPoint follows through the change handler as the lever moves.
    const float lever = value > 0.5f ? 1.0f : 0.0f;
    VariableSetValue(ResPtr(m_hammerControlPointName[k].c_str()), lever);
    CursorRailMoveTo(LeverRail(k), lever, 1.0f);
}

void w2_z12_n151::OnHammerMoveFinished(tavik::Resource*, uint32_t)
{
    // The lever that arrived may have taken or left slider 1, and that changes the range allowed
    // to the other, so both are placed whichever one moved.
    PlaceHammer(1);
    PlaceHammer(0);
}

void w2_z12_n151::OnHammerControlPointChanged(tavik::Resource*, float value, uint32_t k)
{
    if (k >= kHammers)
        return;
    // Read before the new value is stored at the end, because a key enters or leaves only on the
    // change itself. Hammer 0 going from 0.98 to 1.0 enters; a further 1.0 does nothing.
    const float stored = m_hammerControlPoint[k];
    bool atKeyhole = false;
    bool enters = false;
    bool leaves = false;
    if (k == 0) {
        atKeyhole = m_sliderPos[0] == kKeyhole0Slider && m_hammerPos[0] == kKeyhole0Hammer;
        enters = value == 1.0f && stored < 1.0f;
        leaves = stored == 1.0f && value < 1.0f;
    } else {
        atKeyhole = m_sliderPos[2] == kKeyhole1Slider && m_hammerPos[1] == kKeyhole1Hammer;
        // Hammer 1 works the other way round: its key goes in at lever value 0, where hammer 0's
        // goes in at 1.
        enters = value == 0.0f && stored > 0.0f;
        leaves = stored == 0.0f && value > 0.0f;
    }
    if (atKeyhole) {
        ResPtr& bar = m_barreVideo[k];
        if (enters) {
            m_hammerKeyEnter[k] = true;
            VariableSetValue(ResPtr(m_hammerKeyEnterName[k].c_str()), true);
            VideoStop(bar);
            const uint32_t last = VideoGetLastFrame(bar);
            // Starts from the current frame, so a bar caught halfway back by a quick return of the
            // key goes on from there without a jump.
            VideoPlay(bar, VideoGetCurrentFrame(bar), last > 1 ? last - 1 : 1);
            if (BothKeysIn()) {
                FadeHand(false);
                if (AiUserControls* const controls = FindUserControls())
                    controls->SetMode(AiUserControls::GAME_MODE_STATIC);
                // From the second key on, the lock finishes by itself. Input stays held until the
                // closed lid leaves for the gate or the node is deactivated.
                HoldInput();
            }
        } else if (leaves) {
            m_hammerKeyEnter[k] = false;
            VariableSetValue(ResPtr(m_hammerKeyEnterName[k].c_str()), false);
            VideoPlayReverse(bar, VideoGetCurrentFrame(bar), VideoGetStartFrame(bar));
        }
        if (BothKeysIn())
            for (uint32_t h = 0; h < kHammers; ++h)
                HoldLever(h);
    }
    m_hammerControlPoint[k] = value;
    UpdateSliderHotspots();
}

void w2_z12_n151::OnBarVideoLastFrame(tavik::Resource*)
{
    // The first key's bar also arrives here; the lock closes only when both keys are in.
    if (!BothKeysIn())
        return;
    ResPtr& lever = LeverRail(m_activeHammer);
    // The player may still be holding the lever that turned the last key, so it is let go before
    // the lid comes down.
    if (CursorRailIsGrabbed(lever))
        CursorRailRelease(lever);
    VideoPlay(m_barreVideo[2]);
    VideoPlay(m_barreGaucheVideo);
    CloseLid();
}

// --- Leaving.

void w2_z12_n151::OnBackRequest(uint32_t&, uint32_t&, uint32_t&, uint32_t& veto)
{
    // With a lid that has not been opened there is nothing to close, so the request passes on
    // without a veto.
    if (!m_lidOpening && !m_lidOpened)
        return;
    FadeHand(false);
    HoldInput();
    // The lock leaves by its own path, once the lid has arrived, so this request is vetoed.
    ++veto;
    m_leaving = true;
    // With the lock not solved (no key in, or one) an open lid is closed,
    // and its arrival leaves to the gate; the keys stay as they are. A lid
    // still opening is sent back by its arrival; a solved lock closes by
    // itself.
    if (!BothKeysIn() && m_lidOpened) {
        // Clicks and levers go off before the lid starts down, so that nothing can be moved
        // beneath it.
        SetSliderHotspotClicks(false);
        for (uint32_t k = 0; k < kHammers; ++k)
            HoldLever(k);
        CloseLid();
        EnableSliderPanels(false);
    }
}

} // namespace ai
