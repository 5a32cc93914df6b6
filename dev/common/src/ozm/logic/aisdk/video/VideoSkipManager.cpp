#include "VideoAccess.h"

#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <base/CriticalSection.h>
#include <base/Exception.h>
#include <base/InstanceManager.h>

namespace ai {

VideoSkipManager* VideoSkipManager::ms_instance = nullptr;

namespace {

// Destroys the manager at exit.
struct VideoSkipExitDestruction {
    ~VideoSkipExitDestruction() { VideoSkipManager::DestroyInstance(); }
};

// A video is bound by a copy of the handle, a group's videos by handles
// of their own.
void Bind(const ResPtr& handle, const VideoSkipManager::SkipKey& key)
{
    if (video::AsVideo(handle)) {
        if (VideoSkipManager* const manager = VideoSkipManager::GetInstance())
            manager->AddBinding(key, handle);
        return;
    }
    video::ForEachVideoChild(handle, [&key](tavik::Video& video) { Bind(ResPtr(&video), key); });
}

} // namespace

bool VideoSkipManager::SkipKey::operator<(const SkipKey& other) const
{
    const auto device = static_cast<int32_t>(m_Device);
    const auto otherDevice = static_cast<int32_t>(other.m_Device);
    if (device != otherDevice)
        return device < otherDevice;
    if (m_KeyCode != other.m_KeyCode)
        return m_KeyCode < other.m_KeyCode;
    return m_MouseButton < other.m_MouseButton;
}

VideoSkipManager* VideoSkipManager::GetInstance()
{
    if (ms_instance)
        return ms_instance;
    // The lock is made before the exit hook, so it outlives it.
    oxa::CriticalSection* section = oxa::InstanceManager::GetCriticalSection();
    static VideoSkipExitDestruction atExit;
    oxa::ScopedLock lock(section);
    if (!ms_instance && !new VideoSkipManager()) // the constructor publishes itself
        AI_WARNING("The video skip manager cannot be allocated: no key or button skips videos.");
    return ms_instance;
}

void VideoSkipManager::DestroyInstance()
{
    oxa::ScopedLock lock(oxa::InstanceManager::GetCriticalSection());
    delete ms_instance;
}

VideoSkipManager::VideoSkipManager()
{
    ms_instance = this;
    m_Registry.Connect(ContextGetSignalDeactivate(), this, &VideoSkipManager::OnContextDeactivate);
    m_Registry.Connect(InputGetSignalKey(INPUT_CATEGORY_GAME), this, &VideoSkipManager::OnKey);
    m_Registry.Connect(InputGetSignalMouse(INPUT_CATEGORY_GAME), this, &VideoSkipManager::OnMouseButton);
}

VideoSkipManager::~VideoSkipManager()
{
    ms_instance = nullptr;
    m_Bindings.Clear();
}

void VideoSkipManager::AddBinding(const SkipKey& key, const ResPtr& handle)
{
    if (BindingList* const list = m_Bindings.Find(key)) {
        list->push_back(handle);
        return;
    }
    BindingList list;
    list.push_back(handle);
    m_Bindings.SetValue(key, std::move(list));
}

void VideoSkipManager::OnKey(const tavik::KeyEvent& event) { Skip({kDeviceKeyboard, 0, event.m_Key}); }
void VideoSkipManager::OnMouseButton(const tavik::MouseEvent& event) { Skip({kDeviceMouse, event.m_Button, 0}); }
void VideoSkipManager::OnContextDeactivate(uint32_t, uint32_t, uint32_t) { m_Bindings.Clear(); }

void VideoSkipManager::Skip(const SkipKey& key)
{
    const BindingList* const bound = m_Bindings.Find(key);
    if (!bound)
        return;
    // A skipped video's signals may bind, or change context and drop every
    // binding: the walk goes over its own copy of the list.
    BindingList handles(*bound);
    for (ResPtr& handle : handles) {
        // A bound video that has gone, or a name that now means another
        // kind of resource, must not end the input handler: it is reported
        // and the other videos are still skipped.
        try {
            VideoSkip(handle);
        } catch (const oxa::Exception& error) {
            AI_WARNING("A video bound for skipping cannot be skipped: %s", error.GetReason());
        }
    }
}

void VideoSkipUsingKeyboard(const ResPtr& handle, uint32_t key)
{
    Bind(handle, {VideoSkipManager::kDeviceKeyboard, 0, key});
}

void VideoSkipUsingMouse(const ResPtr& handle, uint32_t button)
{
    Bind(handle, {VideoSkipManager::kDeviceMouse, button, 0});
}

} // namespace ai
