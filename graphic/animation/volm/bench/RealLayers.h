#pragma once

// Animations of many real elements, as the benchmarks play them.

#include "../tests/TestObject.h"

#include <cmath>
#include <string>

namespace volmbench {

// An animation of `duration` with one linear track of `keys` keys for each
// element named by `name(e)`, e below `elements`, each a sine of its own
// phase.
template <class Name>
oxa::RefPtr<VOLM::Animation> RealLayer(Name name, int elements, int keys, float duration, float phase)
{
    oxa::RefPtr<VOLM::Animation> animation = volmtest::MakeAnimation(duration, {});
    for (int e = 0; e < elements; ++e) {
        auto* track = new VOLM::TrackLinear_Real;
        track->SetName(oxa::BasicString(name(e).c_str()));
        for (int k = 0; k < keys; ++k) {
            const float time = duration * float(k) / float(keys - 1);
            track->AddKey({time, std::sin(phase + 0.1f * float(e) + time)});
        }
        animation->AddTrack(track);
    }
    animation->SortTracks();
    return animation;
}

} // namespace volmbench
