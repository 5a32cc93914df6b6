#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InputEvents.h>

#include <ozm_collection/SortedList.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/SlotHolder.h>

#include <cstdint>

namespace ai {

// Lets the player skip videos: a key or mouse button bound to videos skips
// every one of them that plays when it is pressed, until the next context
// deactivation drops all bindings. One manager for the process, made on
// first use.
class VideoSkipManager {
public:
    OXA_NATIVE_ALLOCATION_OPERATORS

    // Which input a binding listens to: (1, 0, key code) for a key,
    // (0, button, 0) for a mouse button.
    struct SkipKey {
        uint32_t m_Device = 0;
        uint32_t m_MouseButton = 0;
        uint32_t m_KeyCode = 0;

        // The device kind first (as signed numbers), then the key code, then
        // the button.
        bool operator<(const SkipKey& other) const;
    };
    using BindingList = oxa::List<ResPtr>;

    static constexpr uint32_t kDeviceMouse = 0;
    static constexpr uint32_t kDeviceKeyboard = 1;

    // Null, with a warning, when the manager cannot be allocated.
    static VideoSkipManager* GetInstance();
    static VideoSkipManager* GetInstanceFast() { return ms_instance; }
    // Destroys the manager (exit, tests); the next GetInstance makes a new one.
    static void DestroyInstance();

    VideoSkipManager(const VideoSkipManager&) = delete;
    VideoSkipManager& operator=(const VideoSkipManager&) = delete;

    // Appends a copy of the handle to the key's list; the same video may be
    // bound several times.
    void AddBinding(const SkipKey& key, const ResPtr& handle);
    // The handles bound to the key, or null.
    const BindingList* FindBindings(const SkipKey& key) const { return m_Bindings.Find(key); }
    uint32_t GetKeyCount() const { return m_Bindings.GetSize(); }

    void OnKey(const tavik::KeyEvent& event);
    void OnMouseButton(const tavik::MouseEvent& event);
    void OnContextDeactivate(uint32_t world, uint32_t zone, uint32_t node);

private:
    VideoSkipManager();
    ~VideoSkipManager();

    // Skips every playing video of the key's list.
    void Skip(const SkipKey& key);

    ozm_collection::SortedList<SkipKey, BindingList> m_Bindings;
    oxa::SlotHolder m_Registry;

    static VideoSkipManager* ms_instance;
};

// Binds the key code (as key events carry it) or the mouse button number
// (as mouse events carry it) to the video, or to each video child of a
// group.
void VideoSkipUsingKeyboard(const ResPtr& handle, uint32_t key);
void VideoSkipUsingMouse(const ResPtr& handle, uint32_t button);

} // namespace ai
