/*
 * Holds the state of an irrigation puzzle while its node is active: activation reads devices and
 * streams from variables, the setters change the members and work out which streams run, and
 * WriteBack stores them on leaving and on pause. Device 3 feeds streams 1 to 3, the block splits
 * stream 3 into 4 to 6, and streams 1 and 4 feed 7 to 9, with device 1 deciding stream 9. The
 * chariot base turns a release position into a video run to one of three stops, then reports the
 * stop reached.
 */
#include <ozm_ai_w4/w4_irrigation.h>

#include "../core/Irrigation.h"

#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <string>

namespace ai {

namespace {

// Device states are 32-bit in memory but stored as uint8_t, so only the low eight bits reach the
// variable: 258 would be saved as 2.
void WriteDevice(ResPtr& variable, uint32_t state)
{
    VariableSetValue(variable, static_cast<uint8_t>(state));
}

// Stream 3 split by the block: stream 5 always runs, streams 4 and 6 as the
// block stands (0 right only, 1 both, 2 left only); any other block leaves
// them.
void SplitStream3(uint32_t block, bool& r4, bool& r5, bool& r6)
{
    r5 = true;
    switch (block) {
    case 0:
        r4 = false;
        r6 = true;
        break;
    case 1:
        r4 = true;
        r6 = true;
        break;
    case 2:
        r4 = true;
        r6 = false;
        break;
    default:
        break;
    }
}

} // namespace

Ai* w4_irrigation::Create() { return CreateLogic<w4_irrigation>(); }

void w4_irrigation::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_IrrigationDevice1State_variable", m_IrrigationDevice1State_variable, ResPtr(""));
    init.ReadMember("m_IrrigationDevice2State_variable", m_IrrigationDevice2State_variable, ResPtr(""));
    init.ReadMember("m_IrrigationDevice2BlockState_variable", m_IrrigationDevice2BlockState_variable, ResPtr(""));
    init.ReadMember("m_IrrigationDevice3State_variable", m_IrrigationDevice3State_variable, ResPtr(""));
    init.ReadMember("m_IrrigationDevice4State_variable", m_IrrigationDevice4State_variable, ResPtr(""));
    for (uint32_t i = 0; i < kStreams; ++i) {
        const std::string stream = std::to_string(i + 1);
        // The index counts from 0 and the keys from 1: i = 0 reads m_Ruisseau1State_variable, and
        // its fallback path ends in m_Ruisseau1State_var.
        const std::string key = "m_Ruisseau" + stream + "State_variable";
        const std::string fallback = "global.state.irrigation_puzzle.m_Ruisseau" + stream + "State_var";
        init.ReadMember(key.c_str(), m_RuisseauState_variable[i], ResPtr(fallback.c_str()));
    }
}

void w4_irrigation::OnActivate()
{
    m_IrrigationDevice1State = w4::ReadDeviceState(m_IrrigationDevice1State_variable);
    m_IrrigationDevice2State = w4::ReadDeviceState(m_IrrigationDevice2State_variable);
    m_IrrigationDevice2BlockState = w4::ReadDeviceState(m_IrrigationDevice2BlockState_variable);
    m_IrrigationDevice3State = w4::ReadDeviceState(m_IrrigationDevice3State_variable);
    m_IrrigationDevice4State = w4::ReadDeviceState(m_IrrigationDevice4State_variable);
    for (uint32_t i = 0; i < kStreams; ++i)
        VariableGetValue(m_RuisseauState_variable[i], m_RuisseauState[i]);
}

void w4_irrigation::OnDesactivate() { WriteBack(); }

void w4_irrigation::ResPause()
{
    // Must come before the save point, so that the variables already hold the current states when
    // it is taken.
    WriteBack();
    TakeSavePoint();
    Ai::ResPause();
}

void w4_irrigation::WriteBack()
{
    WriteDevice(m_IrrigationDevice1State_variable, m_IrrigationDevice1State);
    WriteDevice(m_IrrigationDevice2State_variable, m_IrrigationDevice2State);
    WriteDevice(m_IrrigationDevice2BlockState_variable, m_IrrigationDevice2BlockState);
    WriteDevice(m_IrrigationDevice3State_variable, m_IrrigationDevice3State);
    WriteDevice(m_IrrigationDevice4State_variable, m_IrrigationDevice4State);
    for (uint32_t i = 0; i < kStreams; ++i)
        VariableSetValue(m_RuisseauState_variable[i], m_RuisseauState[i]);
}

// Device 1 itself decides only stream 9, but the update also lets an earlier change of stream 4
// reach streams 7 to 9.
void w4_irrigation::SetDevice1State(uint32_t state)
{
    m_IrrigationDevice1State = state;
    UpdateRuisseaux();
}

void w4_irrigation::SetDevice3State(uint32_t state)
{
    m_IrrigationDevice3State = state;
    // Stream 2 runs whatever the device's state; the switch shares the water between streams 1 and
    // 3, and a state above 2 leaves those two as they were.
    Stream(2) = true;
    switch (state) {
    case 0:
        Stream(1) = true;
        Stream(3) = false;
        break;
    case 1:
        Stream(1) = true;
        Stream(3) = true;
        break;
    case 2:
        Stream(1) = false;
        Stream(3) = true;
        break;
    default:
        break;
    }
    UpdateRuisseaux();
}

void w4_irrigation::SetDevice2BlockState(uint32_t state)
{
    m_IrrigationDevice2BlockState = state;
    if (!Stream(3)) {
        // A dry river splits nothing; streams 7 to 9 wait for the next update.
        Stream(4) = false;
        Stream(5) = false;
        Stream(6) = false;
        return;
    }
    // Split before the update, so that it already sees the new stream 4: with stream 1 dry, block
    // 0 stops streams 7 to 9 within this same call.
    SplitStream3(state, Stream(4), Stream(5), Stream(6));
    UpdateRuisseaux();
}

void w4_irrigation::UpdateRuisseaux()
{
    // Streams 7 to 9 see stream 4 as it stood before the split below: a
    // change of stream 4 reaches them at the next update.
    if (Stream(1) || Stream(4)) {
        Stream(7) = true;
        Stream(8) = true;
        // Any state of device 1 other than 0 or 1 leaves stream 9 as it was.
        if (m_IrrigationDevice1State == 0)
            Stream(9) = true;
        else if (m_IrrigationDevice1State == 1)
            Stream(9) = false;
    } else {
        Stream(7) = false;
        Stream(8) = false;
        Stream(9) = false;
    }
    if (Stream(3))
        SplitStream3(m_IrrigationDevice2BlockState, Stream(4), Stream(5), Stream(6));
}

// --- Wheel and chariot bases ---------------------------------------------------

Ai* w4_irrigation_roue::Create() { return CreateLogic<w4_irrigation_roue>(); }

Ai* w4_irrigation_chariot::Create() { return CreateLogic<w4_irrigation_chariot>(); }

void w4_irrigation_chariot::SetChariotState(uint8_t) {}

// Picks the stop by release position: below 0.25 the start (state 0), above 0.75 the end (2),
// otherwise the middle (1). Both tests are strict, so exactly 0.25 or 0.75 goes to the middle.
void w4_irrigation_chariot::SnapChariotOnRelease(ResPtr& video, ResPtr&, float position)
{
    // The whole frame number: videos run past 255 frames.
    const uint32_t current = VideoGetCurrentFrame(video);
    const auto runTo = [&](uint32_t target, uint32_t frame) {
        // Kept in a member because the end-of-video handler receives only the video, not the stop
        // it was running to.
        m_chariotTarget = target;
        // Already there: no video is started whose end could report the state, so it is set at
        // once.
        if (current == frame) {
            SetChariotState(static_cast<uint8_t>(target));
            return;
        }
        Connect(VideoGetSignalLastFrame(video), this, &w4_irrigation_chariot::OnChariotVideoEnd);
        if (current > frame)
            VideoPlayReverse(video, current, frame);
        else
            VideoPlay(video, current, frame);
    };
    const uint32_t middle = w4::FrameShortOfEnd(video, 3, 0.5f);
    const uint32_t end = w4::FrameShortOfEnd(video, 3, 1.0f);
    if (position < 0.25f) {
        runTo(0, 1);
    } else if (position > 0.75f) {
        // Past the end stop already: it counts as there.
        runTo(2, current < end ? end : current);
    } else if (position < 0.5f) {
        // From this side the video only runs forward: with the middle at 60, frame 50 plays on to
        // 60, while frame 64 counts as there. The branch below mirrors this and only runs back.
        runTo(1, current < middle ? middle : current);
    } else {
        runTo(1, current > middle ? middle : current);
    }
}

void w4_irrigation_chariot::OnChariotVideoEnd(tavik::Resource* video)
{
    SetChariotState(static_cast<uint8_t>(m_chariotTarget));
    // Dropped after the run, since runTo connects again each time it starts a video.
    DisableConnection(VideoGetSignalLastFrame(ResPtr(video)), this, &w4_irrigation_chariot::OnChariotVideoEnd);
}

} // namespace ai
