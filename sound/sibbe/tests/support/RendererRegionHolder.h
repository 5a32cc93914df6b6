#pragma once

#include <sibbe/SndThread.h>

#include <future>

// Holds the renderer region on a thread of its own from construction until
// Release, as the engine's shutdown holds it while a callback may come.
class RendererRegionHolder {
public:
    RendererRegionHolder()
    {
        m_Holder = std::async(std::launch::async, [this, release = m_Release.get_future()] {
            EnterCriticalSectionRenderer();
            m_Held.set_value();
            release.wait();
            QuitCriticalSectionRenderer();
        });
        m_Held.get_future().wait();
    }
    ~RendererRegionHolder()
    {
        if (m_Holder.valid()) {
            m_Release.set_value();
            m_Holder.wait();
        }
    }
    RendererRegionHolder(const RendererRegionHolder&) = delete;
    RendererRegionHolder& operator=(const RendererRegionHolder&) = delete;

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
