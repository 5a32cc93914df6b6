#pragma once

#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cstddef>
#include <cstdint>

namespace ai::w4 {

// The frame that a rail position shows on the video's range from frame 1 to
// `shortBy` frames before its last; a video too short for that range shows
// frame 1.
inline uint32_t FrameShortOfEnd(const ResPtr& video, uint32_t shortBy, float position)
{
    const uint32_t last = VideoGetLastFrame(video);
    return RailPositionToFrame(1, last > shortBy ? last - shortBy : 0, position);
}

// Shows states[value] on the panel. A saved value past the table (the
// puzzle stores only values it has states for) leaves the panel in the state
// it was loaded in, with a warning naming the panel.
template <std::size_t N>
bool ShowSavedState(ResPtr& panel, ResPtr (&states)[N], uint32_t value)
{
    if (value < N) {
        PanelSetState(panel, states[value]);
        return true;
    }
    AI_WARNING("The saved state %u has no state of panel \"%s\"; the panel keeps its state.", value,
               panel.GetName());
    return false;
}

// A device state as its 8-bit variable holds it.
inline uint8_t ReadDeviceState(const ResPtr& variable)
{
    uint8_t state = 0;
    VariableGetValue(variable, state);
    return state;
}

// A wheel of device 3 shown at its state, and the right intermediate gear
// beside it, which turns while any water goes right (states 1 and 2).
template <std::size_t N>
void ShowDevice3Wheel(ResPtr& wheel, ResPtr (&wheelStates)[N], ResPtr& gear, ResPtr& gearVideo, uint8_t state)
{
    ShowSavedState(wheel, wheelStates, state);
    PanelSetState(gear, gearVideo);
    if (state != 0) {
        VideoPlay(gearVideo);
        VideoSetLooping(gearVideo, true);
    }
}

// The irrigation puzzle's device variables as the nodes outside the model
// name them by default.
constexpr const char* kDevice2StateVariable = "global.state.irrigation_puzzle.IrrigationDevice2State_var";
constexpr const char* kDevice2BlockStateVariable = "global.state.irrigation_puzzle.IrrigationDevice2BlockState_var";
constexpr const char* kDevice3StateVariable = "global.state.irrigation_puzzle.IrrigationDevice3State_var";

} // namespace ai::w4
