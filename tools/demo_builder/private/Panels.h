#pragma once

// A context's panels and videos, made from its recipe ("panels.dsc"):
//
//   panel(name, distance, width, height)
//       a picture in the panorama, written as the panel's record
//       "<name>.bin"; the node logic turns it where it belongs
//       (PanelSetOrientation) and gives it its state
//   button_panel(name, distance, width, height)
//       a panel the cursor meets: its geometry reports the cursor's
//       enter, leave and clicks
//   video(name, width, height, frames a second, frames, dark, bright)
//       a looping glow painted frame by frame between the two colours,
//       encoded into "video/<context>_<name>.avi" beside the contexts and
//       described by the record "<name>.bin"
//   labelled_video(name, width, height, frames a second, frames, dark,
//                  bright, ink, "label")
//       a glow as above with the label lettered across its middle in the
//       world's lettering, in `ink` (a control's face that says what it
//       does)
//   knob_video(name, width, height, frames, dark, bright)
//       a slider's knob, a bright bar on a dark strip, sliding from the
//       strip's left end (frame 0) to its right end (the last frame): the
//       frames a slider's rail shows by its position, written as a video is
//   lever_video(name, width, height, frames a second, frames, dark, bright)
//       a lever in a wall: a handle up a slot at the right, at the bottom
//       in frame 0 and the top in the last, and at the left the shutter it
//       lifts from a window of light (shut in frame 0, open in the last):
//       the frames a rail in a node shows by its position, and plays by
//       itself to an end once the rail is let go
//   digit_video(name, width, height, frames a second, dark, bright)
//       a counter's digit in the world's lettering, bright on dark, for a
//       counter that rolls it from one key frame to the next: frame d + 1
//       (counted from 1, as videos count their frames) the digit d, frame
//       11 the 0 a roll over from 9 ends on
//
// Both kinds are resources of the context, addressed by the logic as
// "<context>.<name>" ("global.<name>" in the global context).

#include "Lettering.h"
#include "RecipeFile.h"
#include "VideoEncoder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct PanelRecipe {
    std::string name;
    float distance = 1.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool clickable = false;
};

struct VideoRecipe {
    enum class Kind { Glow, Knob, Lever, Digits, Labelled };
    Kind kind = Kind::Glow;
    std::string name;
    VideoShape shape;
    uint32_t dark = 0;
    uint32_t bright = 0;
    // A labelled glow's label and its colour.
    uint32_t ink = 0;
    std::string label;
};

struct NodePanels {
    std::vector<PanelRecipe> panels;
    std::vector<VideoRecipe> videos;
};

// Throws SourceError at the first wrong statement.
NodePanels ReadPanels(const std::vector<Statement>& statements);

// The glow of frame `frame`: a gradient from dark at the top to a light
// whose brightness and place follow the frame round, so that the last frame
// leads into the first.
void PaintGlow(const VideoRecipe& video, uint32_t frame, std::vector<uint32_t>& pixels);

// The knob of frame `frame`: a bar an eighth of the strip wide at the share
// frame / (frames - 1) of the way along it.
void PaintKnob(const VideoRecipe& video, uint32_t frame, std::vector<uint32_t>& pixels);

// The lever of frame `frame`: the handle and the shutter's edge at the share
// frame / (frames - 1) of their way up.
void PaintLever(const VideoRecipe& video, uint32_t frame, std::vector<uint32_t>& pixels);

// The glow of frame `frame` with the video's label across its middle, as
// large as it fits with a margin.
void PaintLabelled(const VideoRecipe& video, uint32_t frame, const Lettering& lettering, std::vector<uint32_t>& pixels);

// The digit of the picture `frame` (counted from 0: 0 to 9, then 0 again),
// in `lettering` as large as it fits.
void PaintDigit(const VideoRecipe& video, uint32_t frame, const Lettering& lettering, std::vector<uint32_t>& pixels);

// Writes the records into the context's `folder` and the videos into
// `videoFolder`, digits and labels in `lettering` (which digit and
// labelled videos need); returns
// the record files written, for the context's list.
std::vector<std::string> WritePanels(const NodePanels& panels, const std::string& context,
                                     const std::filesystem::path& folder, const std::filesystem::path& videoFolder,
                                     const Lettering* lettering);

} // namespace demo
