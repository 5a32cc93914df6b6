#include <ozm_aisdk/Subtitle.h>

namespace ai {

tavik::Subtitle::ResourceSignal& SubtitleGetSignalPlay()
{
    return tavik::Subtitle::GetPlaySignal();
}

// A copy resolves the const handle (see TextGetText); the signal belongs to
// the resource, not to the copy.
tavik::Subtitle::ResourceSignal& SubtitleGetSignalStop(const ResPtr& subtitle)
{
    ResPtr handle(subtitle);
    return handle.Cast<tavik::Subtitle>()->GetStopSignal();
}

tavik::Subtitle::CaptionSignal& SubtitleGetSignalCaptionUpdated(const ResPtr& subtitle)
{
    ResPtr handle(subtitle);
    return handle.Cast<tavik::Subtitle>()->GetCaptionUpdatedSignal();
}

} // namespace ai
