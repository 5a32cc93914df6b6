#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Subtitle.h>

namespace ai {

// Class-wide: emitted with every subtitle that starts.
tavik::Subtitle::ResourceSignal& SubtitleGetSignalPlay();
// The signals of one subtitle resource; the handle must name a
// tavik::Subtitle.
tavik::Subtitle::ResourceSignal& SubtitleGetSignalStop(const ResPtr& subtitle);
tavik::Subtitle::CaptionSignal& SubtitleGetSignalCaptionUpdated(const ResPtr& subtitle);

} // namespace ai
