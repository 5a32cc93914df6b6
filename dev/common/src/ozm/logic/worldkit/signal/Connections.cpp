/*
 * Shows a video on a panel and plays it, and turns a type-erased value into a float when it holds
 * a float or a double.
 */
#include <ozm_ai_worldkit/Connections.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <cmath>
#include <limits>

namespace ai {

void PlayOnPanel(ResPtr& panel, ResPtr& video)
{
    PanelSetState(panel, video);
    VideoPlay(video);
}

bool InterpolatedFloat(const ozm_base::Any& value, float& out)
{
    if (const float* single = value.Get<float>()) {
        out = *single;
        return true;
    }
    if (const double* wide = value.Get<double>()) {
        // A double past a float's range becomes the largest float of its sign.
        constexpr double kLargest = std::numeric_limits<float>::max();
        // NaN is tested first: fmin would drop it and return the largest float.
        out = std::isnan(*wide) ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(std::fmax(-kLargest, std::fmin(kLargest, *wide)));
        return true;
    }
    // The caller's out keeps its old value here.
    return false;
}

} // namespace ai
