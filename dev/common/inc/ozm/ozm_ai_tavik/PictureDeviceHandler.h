#pragma once

#include <ozm_ai_tavik/AiFader.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Texture;
}

namespace tavik {
class Resource;
struct KeyEvent;
struct MouseEvent;
} // namespace tavik

namespace ozm_base {
class Any;
}

namespace ai {

class InitStruct;

// The interface's camera: the view through the lens with a rolling counter
// of the journal's free pages; a left click grabs the frame into the
// journal, the right button or the menu key leaves. The interface bar owns
// one and activates it with itself.
class PictureDeviceHandler : public Ai {
public:
    enum DeviceState : uint32_t { DEVICE_SHOWN = 0, DEVICE_OPENING = 1, DEVICE_HIDDEN = 2, DEVICE_CLOSING = 3 };

    // A node in which the device keeps the camera still.
    struct ForcedFixedNode {
        oxa::BasicString m_node;
        void Serialize(InitStruct& init);
    };
    using ForcedFixedNodeList = std::vector<ForcedFixedNode>;

    using DeviceSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // Each digit video has 11 key frames: one per digit, and a last 0 that
    // a roll over from 9 ends on.
    static constexpr uint32_t kKeyFrameCount = 11;
    // The remembered digits start here, so that the first update rolls all.
    static constexpr uint32_t kNoDigit = 0xFFFFFFFFu;

    PictureDeviceHandler() = default;
    // Its connections are its own: a copy is not one.
    PictureDeviceHandler(const PictureDeviceHandler&) = delete;
    PictureDeviceHandler& operator=(const PictureDeviceHandler&) = delete;
    ~PictureDeviceHandler() override = default;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void EnableClick(bool enable) { m_clickEnabled = enable; }
    bool IsClickEnabled() const { return m_clickEnabled; }
    void ShowDevice(bool show);
    void OnCameraButtonPressed(tavik::Resource* button);

    DeviceState GetDeviceState() const { return m_deviceState; }
    int32_t GetNextFreePage() const { return m_nextFreePage; }
    uint32_t GetPicturesTaken() const { return m_picturesTaken; }
    AiUserControls::GameMode GetReturnMode() const { return m_returnMode; }

    ForcedFixedNodeList::const_iterator Begin() const { return m_forceFixedNode.begin(); }
    ForcedFixedNodeList::const_iterator End() const { return m_forceFixedNode.end(); }

    DeviceSignal m_signalPictureTaken;
    DeviceSignal m_signalDeviceOpen;
    DeviceSignal m_signalDeviceCancel;

private:
    // One digit of the counter: its video, where each digit stands in it,
    // and the digit it shows.
    struct CounterDigit {
        ResPtr m_video;
        ResPtr m_keyFrames[kKeyFrameCount];
        uint32_t m_shown = kNoDigit;
    };

    void InitPictureCounter();
    void RefreshPictureCounter();
    void SetPictureCounter(int32_t page);
    // Closes and gives the player his cursor back when the journal is full;
    // otherwise the counter shows the page.
    void ShowPageOrClose(int32_t page);
    bool IsCounterRolling();
    void Leave(bool fromKey);

    void OnFadeValue(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnIntensityValue(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnSnapshotValue(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnInterpolatorFinished(tavik::Resource* interpolator);
    void OnLensEndOfFade();
    void OnGrab(orvo::Texture* texture);
    void OnGameModeChange(AiUserControls::GameMode mode);
    void OnMouse(const tavik::MouseEvent& event);
    void OnKey(const tavik::KeyEvent& event);
    void OnErrorPopupOk();

    // Read from the init file, in its order.
    ResPtr m_lensGeometry{"global.camera_lens"};
    ResPtr m_lensHighlightGeometry{"global.camera_lens_highlight"};
    ResPtr m_snapshotGeometry{"global.camera_snapshot"};
    ResPtr m_snapshotMaterial{"global.camera_snapshot.camera_snapshot"};
    ResPtr m_snapshotInterpolator{"global.i_snapshot_scroll"};
    ResPtr m_fadeInterpolator{"global.picture_device_fade"};
    ResPtr m_intensityInterpolator{"global.picture_device_intensity"};
    float m_fadeTime = 0.5f;
    float m_lensCameraDistance = 1.2f;
    ResPtr m_counter{"global.game_interface_bar.picture_counter"};
    // Hundreds, tens, units.
    CounterDigit m_digits[3];
    CounterDigit m_maxDigits[3];
    ResPtr m_pictureDeviceChargeSound{""};
    ForcedFixedNodeList m_forceFixedNode;

    DeviceState m_deviceState = DEVICE_HIDDEN;
    bool m_clickEnabled = true;
    AiFader m_deviceFader;
    AiUserControls::GameMode m_returnMode = AiUserControls::GAME_MODE_FREE_LOOK;
    int32_t m_nextFreePage = 0;
    uint32_t m_picturesTaken = 0;
};

} // namespace ai
