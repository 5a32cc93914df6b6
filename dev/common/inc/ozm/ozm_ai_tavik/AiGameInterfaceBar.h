#pragma once

#include <ozm_ai_tavik/AiFader.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicSingleton.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/Vector2.h>

#include <cstdint>

namespace ozm_base {
class Any;
}
namespace orvo {
class Texture;
}
namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

class AiAmuletManager;
class AiJournal;

// The in-game interface bar: a frame with the buttons of the journal, the
// picture device, the amulet and zip travel, the zip panel of thumbnails of
// the nodes visited, and a zone that leaves a sub-node view. It dims while
// the view is steered, makes room for the book's view and follows the
// amulet's story.
class AiGameInterfaceBar : public Ai, public LogicSingleton<AiGameInterfaceBar> {
public:
    static constexpr char kInstanceName[] = "AiGameInterfaceBar";
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // An index into the four buttons.
    enum ButtonTypes : uint32_t { BUTTON_JOURNAL = 0, BUTTON_CAMERA = 1, BUTTON_AMULET = 2, BUTTON_ZIP = 3 };
    static constexpr uint32_t kButtonCount = 4;
    enum ZipFade : uint32_t { ZIP_FADE_OPEN = 0, ZIP_FADE_CLOSE = 1, ZIP_FADE_NONE = 2 };

    AiGameInterfaceBar();
    AiGameInterfaceBar(const AiGameInterfaceBar&) = delete;
    AiGameInterfaceBar& operator=(const AiGameInterfaceBar&) = delete;
    ~AiGameInterfaceBar() override;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // The picture device the bar owns; node logic enables its clicks and
    // shows or hides it through here.
    PictureDeviceHandler* GetPictureDeviceHandler() { return &m_pictureDevice; }
    AiJournal& GetJournal();
    AiAmuletManager& GetAmuletManager();

    // Whether the journal opened from the bar is shown.
    bool IsInJournal() const { return m_inJournal; }
    void IsInJournal(bool inJournal) { m_inJournal = inJournal; }

    void EnableButton(ButtonTypes button, bool enable);
    bool IsButtonEnable(ButtonTypes button) const { return m_buttons[button].enabled; }
    // As if the player had clicked the button.
    void ForceButtonPressed(ButtonTypes button);
    void EnableZipMode(bool enable);
    bool IsZipMode() const { return m_zipMode; }
    void ForceEnableExitSubnodeZone(bool force);
    void EnableDreamworld(bool on);
    void EnableDreamWorldAmulet(bool enable, bool flash);
    void Show(bool visible);
    // Slides the frame to its rest position plus `offset`.
    void Move(const oxa::Vector2& offset);
    // Nested: only the outermost call changes the view.
    void SetBookMode(bool on);
    float GetBookModeAspectRatio() const { return m_bookModeWidth / m_bookModeHeight; }
    void Initialize();

    ZipFade GetZipFade() const { return m_zipFade; }
    AiFader& GetBarFader() { return m_barFader; }
    AiFader& GetZipFader() { return m_zipFader; }
    AiFader& GetAmuletFader() { return m_amuletFader; }

private:
    struct ButtonFlags {
        bool enabled = true;
        bool available = true;
    };

    void UpdateButtonStatus(ButtonTypes button);
    void SelectWidgetButton(ButtonTypes button);
    void UnselectWidgetButton(ButtonTypes button);
    void SetOverOrNormal(ButtonTypes button);
    void StopAmuletFlash();
    void FlashAmulet(uint32_t first, uint32_t second);
    void FadeZipPanel(ZipFade fade);
    void CloseZipPanel();
    void UpdateExitZone();
    // The frame's state, for a bar that may have no frame: not visible,
    // fully opaque, and its fades skipped.
    bool IsFrameVisible() const;
    float GetFrameAlpha() const;
    void FadeFrame(float target);
    void RefreshZipWidget();
    void HandleJournal();
    void HandleAmulet();
    void HandleZip();

    void OnButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnExitZoneClick(tavik::Resource* zone, bool& handled, bool& stop);
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnGameModeChange(AiUserControls::GameMode mode);
    void OnNewZipNode(uint32_t index, orvo::Texture* texture);
    void OnZipNodeStateChange(bool enabled, uint32_t index, orvo::Texture* texture);
    void OnZipWorldChange();
    void OnThumbClick(tavik::Resource* zip, uint32_t index);
    void OnArrowClick(tavik::Resource* zip);
    void OnZipFadeEnd(ResPtr& resource);
    void OnAmuletVisitNode(bool flash);
    void OnAmuletFound();
    void OnAmuletEndFlashback();
    void OnAmuletExitNode();
    void OnMouse(const tavik::MouseEvent& event);
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
    void OnFrameEnter(tavik::Resource* frame);
    void OnFrameLeave(tavik::Resource* frame);
    void OnMoveValue(tavik::Resource* interpolator, ozm_base::Any& value);

    // Read from the init file, in its order.
    ResPtr m_buttonWidget[kButtonCount];
    ResPtr m_journal{"global.journal"};
    ResPtr m_saveGame{"global.save_game"};
    ResPtr m_amuletManager{"global.amulet_manager"};
    ResPtr m_frame{"global.game_interface_bar.bar_frame"};
    ResPtr m_exitSubnodeZone{"global.game_interface_bar.bar_frame.exitsubnode_zone"};
    ResPtr m_amuletHasBeenFound{"global.state.amulet.is_found"};
    // Reads its own members from the bar's init file, between the bar's.
    PictureDeviceHandler m_pictureDevice;
    ResPtr m_zipWidget{"global.game_interface_bar.zip"};
    float m_zipFadeTime = 0.5f;
    float m_zipFlashTime = 3.0f;
    float m_zipFlashInterval = 0.5f;
    float m_amuletFadeTime = 1.0f;
    float m_amuletFlashInterval = 0.5f;
    ResPtr m_amuletFlashSound;
    ResPtr m_resCursor{"global.cursor.hand_cursor"};
    ResPtr m_resCursorActor{"global.cursor.hand_a"};
    ResPtr m_moveInterpolator{"global.game_bar_move"};
    float m_bookModeYOffset = -0.05f;
    float m_bookModePosX = 0.0f;
    float m_bookModePosY = 0.1f;
    float m_bookModeWidth = 1.0f;
    float m_bookModeHeight = 0.9f;
    ResPtr m_zipTeleportSound;
    ResPtr m_zipImageChangeSound;

    // Whether the frame widget exists: the bar works without one.
    bool m_hasFrame = false;
    bool m_dreamWorld = false;
    AiFader m_barFader;
    AiFader m_amuletFader;
    AiFader m_zipFader;
    oxa::Vector2 m_restPosition{0.0f, 0.0f};
    bool m_exitZoneForced = false;
    ZipFade m_zipFade = ZIP_FADE_NONE;
    bool m_zipMode = true;
    ButtonFlags m_buttons[kButtonCount];
    bool m_inJournal = false;
    oxa::Vector2 m_moveStart{0.0f, 0.0f};
    oxa::Vector2 m_moveDelta{0.0f, 0.0f};
    uint32_t m_bookModeDepth = 0;
    bool m_amuletWasFlashing = false;
    bool m_amuletWasNotDisabled = false;
};

} // namespace ai
