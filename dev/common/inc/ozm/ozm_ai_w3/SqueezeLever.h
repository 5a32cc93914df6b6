#pragma once

// A lever that the player squeezes before it moves: a click presses it in
// (its squeeze video plays from frame 1 to the squeezed key frame) and, if
// the button is still held when the video stops there, the node grabs it
// on its rail. Letting the button go earlier lets the video run on to its
// end, which brings the lever out again without a grab. A lever that has
// done its move comes out by the second half of the same video.
//
// The node keeps the connections (the video's last frame, the mouse) and
// the lever's state; these are the moves of the lever's videos.

#include <ozm_aisdk/ResPtr.h>

namespace tavik {
struct MouseEvent;
}

namespace ai::w3 {

struct SqueezeLever {
    // The squeeze video on the lever's panel, played up to the squeezed key
    // frame.
    static void Press(ResPtr& panel, ResPtr& squeeze, const ResPtr& squeezed);
    // The button went up during the press: the video runs on to its last
    // frame instead of stopping squeezed.
    static void LetGo(const ResPtr& squeeze);
    // From the squeezed key frame to the video's last frame.
    static void ComeOut(ResPtr& panel, ResPtr& squeeze, ResPtr& squeezed);
    // The lever at rest: the squeeze video stands at its first frame.
    static void Rest(ResPtr& panel, ResPtr& squeeze);
    // The mouse event that ends a press: the left button released.
    static bool EndsPress(const tavik::MouseEvent& event);
};

} // namespace ai::w3
