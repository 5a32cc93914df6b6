#pragma once

#include <sibbe/SndThread.h>

#include <future>

// Holds one of the engine's regions on a thread of its own from construction
// until Release: the renderer region as the engine's shutdown holds it while
// a callback may come, the sound region as the game's thread holds it through
// a long engine call.
template <void (*pfnEnter)(), void (*pfnQuit)()>
class RegionHolder {
public:
    RegionHolder()
    {
        m_Holder = std::async(std::launch::async, [this, release = m_Release.get_future()] {
            pfnEnter();
            m_Held.set_value();
            release.wait();
            pfnQuit();
        });
        m_Held.get_future().wait();
    }
    ~RegionHolder()
    {
        if (m_Holder.valid()) {
            m_Release.set_value();
            m_Holder.wait();
        }
    }
    RegionHolder(const RegionHolder&) = delete;
    RegionHolder& operator=(const RegionHolder&) = delete;

    // Lets the region go and waits until the holding thread has left it.
    void Release()
    {
        m_Release.set_value();
        m_Holder.get();
    }

private:
    std::promise<void> m_Held;
    std::promise<void> m_Release;
    std::future<void> m_Holder;
};

using RendererRegionHolder = RegionHolder<&EnterCriticalSectionRenderer, &QuitCriticalSectionRenderer>;
using SoundRegionHolder = RegionHolder<&SND_fn_vEnterCriticalSectionThreadSnd_, &SND_fn_vQuitCriticalSectionThreadSnd>;
