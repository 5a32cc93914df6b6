#pragma once

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace tavik {

class Resource;

// A click signal of the interface and the scene: (sender, handled, stop).
// Its slots are called level by level, level 0 first and each level in its
// own order, only as long as none of them has set `stop`: the flag is
// tested before every slot.
template <uint32_t Levels>
class ClickSignal : public oxa::Signal<oxa::DescArg3<void, Resource*, bool&, bool&>, Levels> {
public:
    void EmitUntilStopped(Resource* sender, bool& handled, bool& stop)
    {
        typename ClickSignal::Emission emission(*this);
        oxa::SlotLink* const anchors = this->GetAnchors();
        for (uint32_t level = 0; level < this->GetLevelCount() && !stop; ++level) {
            oxa::SlotLink* link = anchors[level].m_Next;
            while (link->m_Enabled && !stop) {
                emission.m_Next = link->m_Next;
                static_cast<typename ClickSignal::SlotType*>(ClickSignal::SlotFromLink(link))
                    ->Call(sender, handled, stop);
                if (!emission.m_Signal)
                    return;
                link = emission.m_Next;
            }
        }
    }
};

} // namespace tavik
