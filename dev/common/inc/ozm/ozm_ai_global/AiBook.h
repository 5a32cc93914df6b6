#pragma once

#include <ozm_ai_global/AiAmulet.h>
#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace tavik {
class Resource;
struct KeyEvent;
} // namespace tavik

namespace ai {

// A book read in close-up. The player turns a page by grabbing the corner
// of the left or right page and dragging it along that side's cursor rail;
// the side's page-turn video follows the drag, and the video's frames cue
// the page, cover and corner sounds. Hovering a corner lifts it (the curl).
//
// The book is an amulet object too: the interface bar's amulet button
// switches it into amulet mode, which runs the amulet effect with the
// book's own sounds and, after a delay, starts the shown page's voice
// block. Leaving the close-up in amulet mode first ends the effect.
class AiBook : public AiAmulet {
public:
    enum PageSide : uint32_t { PAGE_SIDE_LEFT = 0, PAGE_SIDE_RIGHT = 1 };

    // Pages 1 to 14 have voice blocks.
    static constexpr uint32_t kVoiceBlockCount = 14;
    static constexpr char kPagesTurnedVariable[] = "global.state.personality_test.player_personality_BookPage";
    static constexpr char kGameBar[] = "global.game_bar";
    static constexpr char kAmuletButton[] = "global.game_interface_bar.bar_frame.amulet_button";

    // The frames of one turn of a side's video.
    struct TurnFrames {
        uint32_t start = 1;
        uint32_t end = 0;
        uint32_t corner = 0;
    };
    // The frames of the turn of `side` from `page`, for a book of `pages`
    // pages of `framesPerPage` frames whose corner lifts within
    // `cornerFrames`. The left video runs from the last page back.
    static TurnFrames ComputeTurn(PageSide side, uint32_t page, uint32_t pages, uint32_t framesPerPage,
                                  uint32_t cornerFrames);

    static Ai* Create();

    AiBook();
    AiBook(const AiBook&) = delete;
    AiBook& operator=(const AiBook&) = delete;
    ~AiBook() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    void EndOfBlend(uint32_t animation) override;
    // The book's vision is its pages: the manager's flashback starts
    // nothing here, and the space bar does not interrupt.
    void OnExecuteFlashback() override {}
    void OnInterpolatorFinished(tavik::Resource* interpolator) override;
    void OnKeyPress(const tavik::KeyEvent&) override {}
    void InterruptLoopingEffect() override;

    // In amulet mode, starts the shown page's voice block.
    void PlayVoiceOver();

    uint32_t GetPage() const { return m_page; }
    uint32_t GetNbPages() const { return m_nbPages; }
    uint32_t GetNbFrameCorner() const { return m_nbFrameCorner; }
    uint32_t GetNbFramePerPage() const { return m_nbFramePerPage; }
    float GetPosTurnPage() const { return m_posTurnPage; }
    uint32_t GetWaitVoiceOver() const { return m_waitVoiceOver; }
    uint32_t GetWaitAmuletEffect() const { return m_waitAmuletEffect; }
    bool IsTurning() const { return m_turning; }
    bool IsGrabbed() const { return m_grabbed; }
    bool IsAtRest() const { return m_atRest; }
    bool IsCurlAllowed() const { return m_curlAllowed; }
    bool IsAmuletMode() const { return m_amuletMode; }
    bool IsAmuletReady() const { return m_amuletReady; }
    bool IsExitRequested() const { return m_exitRequested; }
    TurnFrames GetTurn() const { return {m_startFrame, m_endFrame, m_cornerFrame}; }
    uint32_t GetCurrentFrame(PageSide side) const { return m_currentFrame[side]; }
    uint32_t GetPagesTurned() const { return m_pagesTurned; }
    const Timer& GetVoiceTimer() const { return m_voiceTimer; }
    ResPtr& GetVideo(PageSide side) { return m_video[side]; }
    ResPtr& GetRail(PageSide side) { return m_rail[side]; }
    ResPtr& GetHotspot(PageSide side) { return m_hotspotRail[side]; }

private:
    void SetPage(PageSide side, uint32_t page);
    void CursorClick(PageSide side, uint32_t page);
    void HotspotEnter(PageSide side);
    void HotspotLeave(PageSide side);
    void RailReleased(PageSide side, float position);
    void LastFrame(PageSide side);
    void FrameChange(PageSide side, uint32_t frame);
    void PlayCurvePageStart(PageSide side);
    void PlayCurvePageEnd(PageSide side);
    // Stops the page-turn sounds that are playing.
    void StopSoundPlaying();
    void StopCrossedSounds();
    void StopVoiceOver();
    void StartPageBlock(ResPtr (&blocks)[kVoiceBlockCount]);
    void RestartVoiceTimer(uint32_t tick);
    void UpdateAmulet();
    // Amulet mode goes off: by the button, which is then disabled until the
    // effect has ended, or by leaving.
    void LeaveAmuletMode(bool disableButton);
    // The end of the book's effect, also when none was running.
    void EndAmuletEffect();
    // Frames of the current turn: its middle and its end reference.
    uint32_t MiddleFrame() const;
    uint32_t EndReferenceFrame() const;

    void OnHotspotEnterEven(tavik::Resource*);
    void OnHotspotEnterOdd(tavik::Resource*);
    void OnHotspotLeaveEven(tavik::Resource*);
    void OnHotspotLeaveOdd(tavik::Resource*);
    void OnCursorClickEven(tavik::Resource*, bool& handled, bool& stop);
    void OnCursorClickOdd(tavik::Resource*, bool& handled, bool& stop);
    void OnRailReleasedEven(tavik::Resource*, float position);
    void OnRailReleasedOdd(tavik::Resource*, float position);
    void OnLastFrameEven(tavik::Resource*);
    void OnLastFrameOdd(tavik::Resource*);
    void OnFrameChangeEven(tavik::Resource*, uint32_t frame);
    void OnFrameChangeOdd(tavik::Resource*, uint32_t frame);
    void OnTimer(Timer&);
    void OnButtonAmuletPressed(tavik::Resource*, bool& handled, bool& stop);
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);

    bool m_curlAllowed = true;
    uint8_t m_nbPages = 2;
    uint8_t m_nbFrameCorner = 3;
    uint16_t m_nbFramePerPage = 37;
    float m_posTurnPage = 0.5f;
    uint8_t m_page = 0;
    bool m_turning = false;
    bool m_grabbed = false;
    bool m_atRest = true;
    uint32_t m_cornerFrame = 3;
    uint32_t m_startFrame = 1;
    uint32_t m_endFrame = 37;
    uint32_t m_waitVoiceOver = 1000;
    uint32_t m_waitAmuletEffect = 2000;
    bool m_amuletMode = false;
    bool m_exitRequested = false;
    uint32_t m_exitWorld = 0;
    uint32_t m_exitZone = 0;
    uint32_t m_exitNode = 0;
    ResPtr m_panel{"---"};
    ResPtr m_video[2];
    AiRailBindVideo m_railBinder[2];
    ResPtr m_rail[2];
    ResPtr m_hotspotRail[2];
    uint32_t m_currentFrame[2] = {1, 1};
    bool m_hovered[2] = {false, false};
    ResPtr m_hand{"global.cursor.hand_a"};
    ResPtr m_gameBar{kGameBar};
    ResPtr m_sndCoverOpen;
    ResPtr m_sndCoverOpenEnd;
    ResPtr m_sndCoverClose;
    ResPtr m_sndCoverCloseEnd;
    ResPtr m_sndCoverCornerGrabIn;
    ResPtr m_sndPageCornerGrabIn;
    ResPtr m_sndPageCornerGrabOut;
    ResPtr m_sndPageStart;
    ResPtr m_sndPageMid;
    ResPtr m_sndPageEnd;
    ResPtr m_playCommandBlock[kVoiceBlockCount];
    ResPtr m_stopCommandBlock[kVoiceBlockCount];
    ResPtr m_amuletButton{kAmuletButton};
    Timer m_voiceTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    bool m_amuletReady = true;
    ResPtr m_sndAmuletStart;
    ResPtr m_sndAmuletLoop;
    ResPtr m_sndAmuletEnd;
    uint32_t m_pagesTurned = 0;
};

} // namespace ai
