#pragma once

#include <volm/KeyEvent.h>
#include <volm/TransformElement.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace VOLM {

// Collects the event keys the playing animations cross, with how long ago
// each was crossed; its owner reads and clears them after each update.
class TEEvent : public TransformElement {
public:
    struct EventItem {
        float time;
        oxa::RefPtr<KeyEvent> key;
    };

    explicit TEEvent(const oxa::BasicString& name);

    Type GetType() const override { return EVENT; }
    Track* CreateUserTrack() const override { return nullptr; }
    RenderTrack* CreateRenderTrack() override;

    // Keeps a reference to the key.
    void StoreEvent(float time, KeyEvent* key);
    uint16_t GetNumberOfEvents() const { return static_cast<uint16_t>(m_Events.size()); }
    const EventItem& GetEvent(uint16_t index) const { return m_Events[index]; }
    void ClearEvents() { m_Events.clear(); }

private:
    oxa::Vector<EventItem> m_Events;
};

} // namespace VOLM
