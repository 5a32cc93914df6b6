#pragma once

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstdint>

namespace ai::w3 {

// The tensiometer's slide has one key frame per tension, 0 to 8.
constexpr uint32_t kTensionFrames = 9;

// Shows the slide on the key frame of the tension the variable holds; a
// larger value than the slide knows reads as the last key frame.
inline void ShowTension(ResPtr& slide, ResPtr& video, ResPtr (&keyFrames)[kTensionFrames], const ResPtr& tension)
{
    uint8_t value = 0;
    VariableGetValue(tension, value);
    if (value >= kTensionFrames)
        value = kTensionFrames - 1;
    PanelSetState(slide, video);
    VideoGoto(video, keyFrames[value]);
}

} // namespace ai::w3
