/*
 * Runs a book that the player leafs through on a panel, with one video of page turns for each
 * side. Hovering a corner lifts it, a click ties the video to a cursor rail, and the release
 * finishes the turn or drops the page; LastFrame then settles the book. m_page runs from 0, the
 * closed cover, to m_nbPages, and SetPage must run for the side in play before the start, end and
 * corner frames are used. The amulet button toggles a mode with a screen effect, in which a timer
 * starts the page's voice.
 */
#include <ozm_ai_global/AiBook.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <algorithm>
#include <cstdint>

namespace ai {

namespace {

using Side = AiBook::PageSide;
constexpr Side kLeft = AiBook::PAGE_SIDE_LEFT;
constexpr Side kRight = AiBook::PAGE_SIDE_RIGHT;

// The cursor's poses over the book: the default hand, over a corner, and
// holding a page.
constexpr auto kCursorDefault = AiUserControls::CURSOR_STATE_DEFAULT;
constexpr auto kCursorCorner = static_cast<AiUserControls::CursorState>(4);
constexpr auto kCursorHolding = static_cast<AiUserControls::CursorState>(5);
// The view stays still while the effect runs; the screen cursor comes back
// once the loop is reached or the effect ended.
constexpr auto kModeEffect = AiUserControls::GAME_MODE_STATIC;
constexpr auto kModeBook = AiUserControls::GAME_MODE_SCREEN_FIXED;
// The field of view the game goes back to when the close-up ends.
constexpr float kDefaultFov = 75.0f;

// Frame k was passed by a move from p to f, forwards or backwards. Frames
// are compared as signed values: a reference near the start may lie below
// frame 0.
bool CrossedForwards(int64_t previous, int64_t frame, int64_t k) { return previous < k && k <= frame; }
// The frame left is excluded and the frame reached is included, so a mark is passed once however a
// movement is cut up: going from 20 to 15 and then to 10 passes 15 in the first move only.
bool CrossedBackwards(int64_t previous, int64_t frame, int64_t k) { return frame <= k && k < previous; }

void PlayIfExists(ResPtr& sound)
{
    if (sound.Exist())
        SoundPlay(sound);
}

void StopIfExists(ResPtr& sound)
{
    if (sound.Exist())
        SoundStop(sound);
}

void StopIfPlaying(ResPtr& sound)
{
    if (SoundIsPlaying(sound))
        SoundStop(sound);
}

// A missing variable leaves count as it was, so the caller's own value serves as the default.
void ReadCount(const char* name, uint32_t& count)
{
    ResPtr variable(name);
    if (variable.Exist())
        VariableGetValue(variable, count);
}

void WriteCount(const char* name, uint32_t count)
{
    ResPtr variable(name);
    if (variable.Exist())
        VariableSetValue(variable, count);
}

} // namespace

Ai* AiBook::Create() { return CreateLogic<AiBook>(); }

AiBook::AiBook() = default;
AiBook::~AiBook() = default;

// With 2 pages of 37 frames and a corner of 3, the right video gives start 1, end 37 and corner 3
// for page 0, then 37, 74 and 40 for page 1. The left video gives 1, 38 and 4 for page 2, then 38,
// 74 and 41 for page 1.
AiBook::TurnFrames AiBook::ComputeTurn(PageSide side, uint32_t page, uint32_t pages, uint32_t framesPerPage,
                                       uint32_t cornerFrames)
{
    // The right video turns the pages from the cover on; the left one from
    // the last page back.
    const uint32_t turn = side == kRight ? page : (pages > page ? pages - page : 0);
    // The turn's first frame is kept in 16 bits, as the videos are counted.
    const uint32_t offset = static_cast<uint16_t>(turn * framesPerPage);
    const uint32_t base = side == kLeft ? offset + 1 : offset;
    TurnFrames frames;
    // The first turn on the right has base 0, but frames are numbered from 1 here, so the start is
    // raised. The end and the corner still count from the base.
    frames.start = offset == 0 ? 1 : base;
    frames.end = base + framesPerPage;
    // This is the turn that closes the cover, from page 1 to 0. Left frames lie one further on
    // than right ones, so without the shorter end it would run to 75 where the right video's last
    // turn ends at 74.
    if (side == kLeft && turn + 1 == pages)
        --frames.end;
    frames.corner = base + cornerFrames;
    return frames;
}

void AiBook::OnLoadInitStruct(InitStruct& init)
{
    AiAmulet::OnLoadInitStruct(init);
    // The counts are read as 32 bits and then narrowed: m_nbPages and m_nbFrameCorner hold at most
    // 255, m_nbFramePerPage at most 65535. A page count of 300 would wrap to 44.
    uint32_t number = 0;
    init.ReadMember("m_nbPages", number, 2u);
    m_nbPages = static_cast<uint8_t>(number);
    init.ReadMember("m_nbFrameCorner", number, 3u);
    m_nbFrameCorner = static_cast<uint8_t>(number);
    init.ReadMember("m_nbFramePerPage", number, 37u);
    m_nbFramePerPage = static_cast<uint16_t>(number);
    init.ReadMember("m_posTurnPage", m_posTurnPage, 0.5f);
    init.ReadMember("m_waitVoiceOver", m_waitVoiceOver, 1000u);
    init.ReadMember("m_waitAmuletEffect", m_waitAmuletEffect, 2000u);
    init.ReadMember("m_panel", m_panel, ResPtr("---"));
    InitStructReadArray(init, "m_video", m_video, "---");
    InitStructReadArray(init, "m_rail", m_rail, "---");
    InitStructReadArray(init, "m_hotspotRail", m_hotspotRail, "---");
    init.ReadMember("m_hand", m_hand, ResPtr("global.cursor.hand_a"));
    init.ReadMember("m_sndCoverOpen", m_sndCoverOpen, ResPtr("shared.sound.SFX_Journal_Cover_Open_Start_RND"));
    init.ReadMember("m_sndCoverOpenEnd", m_sndCoverOpenEnd, ResPtr("shared.sound.SFX_Journal_Cover_Open_End_RND"));
    init.ReadMember("m_sndCoverClose", m_sndCoverClose, ResPtr("shared.sound.SFX_Journal_Cover_Close_Start_RND"));
    init.ReadMember("m_sndCoverCloseEnd", m_sndCoverCloseEnd, ResPtr("shared.sound.SFX_Journal_Cover_Close_End_RND"));
    init.ReadMember("m_sndCoverCornerGrabIn", m_sndCoverCornerGrabIn, ResPtr("shared.sound.SFX_Journal_TurnPage_Mid_RND"));
    init.ReadMember("m_sndPageCornerGrabIn", m_sndPageCornerGrabIn, ResPtr("shared.sound.SFX_Journal_Page_Grab_In_RND"));
    init.ReadMember("m_sndPageCornerGrabOut", m_sndPageCornerGrabOut,
                    ResPtr("shared.sound.SFX_Journal_Page_Grab_Out_RND"));
    init.ReadMember("m_sndPageStart", m_sndPageStart, ResPtr("shared.sound.SFX_Journal_TurnPage_Start_RND"));
    init.ReadMember("m_sndPageMid", m_sndPageMid, ResPtr("shared.sound.SFX_Journal_TurnPage_Mid_RND"));
    init.ReadMember("m_sndPageEnd", m_sndPageEnd, ResPtr("shared.sound.SFX_Journal_TurnPage_End_RND"));
    init.ReadMember("m_sndAmuletStart", m_sndAmuletStart, ResPtr("shared.sound.SFX_GL_Panel_Amulet_FX_In"));
    init.ReadMember("m_sndAmuletLoop", m_sndAmuletLoop, ResPtr("shared.sound.SFX_GL_Panel_Amulet_FX_LP"));
    init.ReadMember("m_sndAmuletEnd", m_sndAmuletEnd, ResPtr("shared.sound.SFX_GL_Panel_Amulet_FX_Out"));
    InitStructReadArray(init, "m_playCommandBlock", m_playCommandBlock, "w0_z00_n000.snd_play_page");
    InitStructReadArray(init, "m_stopCommandBlock", m_stopCommandBlock, "w0_z00_n000.snd_stop_page");
    m_gameBar = ResPtr(kGameBar);
    m_amuletManager = ResPtr(AiAmuletManager::kResourceName);
    m_amuletButton = ResPtr(kAmuletButton);
}

void AiBook::OnActivate()
{
    m_currentFrame[kLeft] = m_currentFrame[kRight] = 1;
    m_curlAllowed = true;
    m_atRest = true;
    m_amuletReady = true;
    // These are the values ComputeTurn gives for the right side at page 0, the one turn a closed
    // book allows, so a frame change that comes before any hover already has its references.
    m_startFrame = 1;
    m_endFrame = m_nbFramePerPage;
    m_cornerFrame = m_nbFrameCorner;
    m_page = 0;
    m_turning = m_grabbed = false;
    m_hovered[kLeft] = m_hovered[kRight] = false;
    m_amuletMode = m_exitRequested = false;
    m_exitWorld = m_exitZone = m_exitNode = 0;

    Connect(InterpolatorGetSignalFinished(m_fadeInterpolator), this, &AiBook::OnInterpolatorFinished);
    Connect(GeometryGetSignalCursorEnter(m_hotspotRail[kLeft]), this, &AiBook::OnHotspotEnterEven);
    Connect(GeometryGetSignalCursorEnter(m_hotspotRail[kRight]), this, &AiBook::OnHotspotEnterOdd);
    Connect(GeometryGetSignalCursorLeave(m_hotspotRail[kLeft]), this, &AiBook::OnHotspotLeaveEven);
    Connect(GeometryGetSignalCursorLeave(m_hotspotRail[kRight]), this, &AiBook::OnHotspotLeaveOdd);
    Connect(GeometryGetSignalCursorClick(m_hotspotRail[kLeft]), this, &AiBook::OnCursorClickEven, 5);
    Connect(GeometryGetSignalCursorClick(m_hotspotRail[kRight]), this, &AiBook::OnCursorClickOdd, 5);
    Connect(CursorGetSignalRailReleased(m_rail[kLeft]), this, &AiBook::OnRailReleasedEven);
    Connect(CursorGetSignalRailReleased(m_rail[kRight]), this, &AiBook::OnRailReleasedOdd);
    Connect(VideoGetSignalLastFrame(m_video[kLeft]), this, &AiBook::OnLastFrameEven);
    Connect(VideoGetSignalLastFrame(m_video[kRight]), this, &AiBook::OnLastFrameOdd);
    Connect(VideoGetSignalFrameChange(m_video[kLeft]), this, &AiBook::OnFrameChangeEven);
    Connect(VideoGetSignalFrameChange(m_video[kRight]), this, &AiBook::OnFrameChangeOdd);
    Connect(m_voiceTimer, this, &AiBook::OnTimer);
    Connect(AiUserControls::GetInstance().m_signalExitSubnode, this, &AiBook::OnExitSubnode);

    m_voiceTimer.SetTick(m_waitVoiceOver);
    PanelSetState(m_panel, m_video[kRight]);

    AiGameInterfaceBar& bar = GetLogicInstance<AiGameInterfaceBar>(m_gameBar);
    bar.SetBookMode(true);
    bar.EnableButton(AiGameInterfaceBar::BUTTON_ZIP, false);

    UpdateAmulet();
    ReadCount(kPagesTurnedVariable, m_pagesTurned);
    // The amulet's deactivation writes the use count back: it must start
    // from the stored count, or reading a book would reset it.
    ReadCount(kUseCountVariable, m_useCount);
}

// Until the amulet has been found its button stays unconnected. The press handler is what switches
// m_amuletMode on, so without it the voice timer may still run out but PlayVoiceOver starts
// nothing.
void AiBook::UpdateAmulet()
{
    AiAmuletManager& manager = GetAmuletManager();
    if (!manager.HasBeenFound())
        return;
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetCurrent(world, zone, node);
    manager.VisitNode(world, zone, node);
    Connect(WidgetButtonGetSignalPress(m_amuletButton), this, &AiBook::OnButtonAmuletPressed, 2);
}

void AiBook::OnDesactivate()
{
    AiAmulet::OnDesactivate();
    // Releasing the rails below must not turn or drop a page.
    DisableConnection(CursorGetSignalRailReleased(m_rail[kLeft]), this, &AiBook::OnRailReleasedEven);
    DisableConnection(CursorGetSignalRailReleased(m_rail[kRight]), this, &AiBook::OnRailReleasedOdd);
    GetAmuletManager().ExitNode();
    WidgetEnable(m_amuletButton, false);
    // If RailReleased were still connected, a rail let go past m_posTurnPage would change m_page
    // and add to m_pagesTurned just before that count is stored below.
    CursorRailRelease(m_rail[kLeft]);
    CursorRailRelease(m_rail[kRight]);
    AiGameInterfaceBar& bar = GetLogicInstance<AiGameInterfaceBar>(m_gameBar);
    bar.SetBookMode(false);
    bar.EnableButton(AiGameInterfaceBar::BUTTON_ZIP, true);
    CameraSetFOV(kDefaultFov);
    WriteCount(kPagesTurnedVariable, m_pagesTurned);
    AfxAmuletDisable();
}

// The effect is taken off during the pause, while m_amuletMode is kept so that ResResume knows
// whether to put it back.
void AiBook::ResPause()
{
    AiAmulet::ResPause();
    if (m_amuletMode)
        AfxAmuletDisable();
}

void AiBook::ResResume()
{
    AiAmulet::ResResume();
    if (m_amuletMode)
        AfxAmuletEnable();
}

void AiBook::SetPage(PageSide side, uint32_t page)
{
    const TurnFrames frames = ComputeTurn(side, page, m_nbPages, m_nbFramePerPage, m_nbFrameCorner);
    m_startFrame = frames.start;
    m_endFrame = frames.end;
    m_cornerFrame = frames.corner;
}

// The corner frame less its own distance gives back the base of the turn. With 37 frames per page
// the middle is the base plus 18: frame 18 for the cover on the right, frame 56 for page 1 of 2 on
// the left.
uint32_t AiBook::MiddleFrame() const { return m_cornerFrame - m_nbFrameCorner + m_nbFramePerPage / 2u; }

// For the turn that closes the cover this lies one past m_endFrame, 75 against 74 in a book of 2
// pages, because ComputeTurn shortens that end only. FrameChange allows for the difference.
uint32_t AiBook::EndReferenceFrame() const { return m_cornerFrame - m_nbFrameCorner + m_nbFramePerPage; }

void AiBook::OnHotspotEnterEven(tavik::Resource*)
{
    // The hover is recorded even when this side has no page to turn, because LastFrame and
    // RailReleased read it later, when m_page may have changed. A cursor waiting on the left while
    // the cover opens is found this way.
    m_hovered[kLeft] = true;
    if (m_page != 0)
        HotspotEnter(kLeft);
}

void AiBook::OnHotspotEnterOdd(tavik::Resource*)
{
    m_hovered[kRight] = true;
    if (m_page < m_nbPages)
        HotspotEnter(kRight);
}

void AiBook::OnHotspotLeaveEven(tavik::Resource*)
{
    m_hovered[kLeft] = false;
    if (m_page != 0)
        HotspotLeave(kLeft);
}

void AiBook::OnHotspotLeaveOdd(tavik::Resource*)
{
    m_hovered[kRight] = false;
    if (m_page < m_nbPages)
        HotspotLeave(kRight);
}

void AiBook::HotspotEnter(PageSide side)
{
    // A page that is held or still moving keeps its frames: SetPage below would replace the
    // references that its playback and FrameChange are using.
    if (m_turning || m_grabbed)
        return;
    AiUserControls::GetInstance().CursorChangeState(kCursorCorner);
    SetPage(side, m_page);
    uint32_t& current = m_currentFrame[side];
    // Each video stays on the frame where it was last left, which may belong to another page.
    // After the cover opens in a book of 2 pages, the left video may still be at 1 while its turn
    // runs from 38 to 74, so it is moved to 38.
    if (current >= m_endFrame || current < m_startFrame)
        current = m_startFrame;
    const uint32_t from = current;
    PanelSetStateWithKeyFrame(m_panel, m_video[side], from);
    VideoStop(m_video[side]);
    if (!m_curlAllowed || from == m_cornerFrame)
        return;
    PlayCurvePageStart(side);
    // A lifted corner does not count as rest: LastFrame then leaves the voice timer alone, and an
    // amulet press switches the mode on without starting the effect.
    m_atRest = false;
    if (from < m_cornerFrame)
        VideoPlay(m_video[side], from, m_cornerFrame);
    else
        VideoPlayReverse(m_video[side], from, m_cornerFrame);
}

void AiBook::HotspotLeave(PageSide side)
{
    // The corner was held flat because a page had just landed on this side, so there is nothing to
    // drop. Leaving it once lets it lift at the next entry.
    if (!m_curlAllowed) {
        AiUserControls::GetInstance().CursorChangeState(kCursorDefault);
        m_curlAllowed = true;
        return;
    }
    if (m_turning || m_grabbed)
        return;
    AiUserControls::GetInstance().CursorChangeState(kCursorDefault);
    VideoStop(m_video[side]);
    const uint32_t current = m_currentFrame[side];
    if (current > m_cornerFrame) {
        PlayCurvePageEnd(side);
        VideoPlay(m_video[side], current, m_cornerFrame);
        return;
    }
    // Set before the page falls, so that the last frame of the fall restarts the voice timer in
    // LastFrame.
    m_atRest = true;
    // The page is already flat and there is nothing to play, so the landing is handled at once
    // instead of on a signal from the video.
    if (current == m_startFrame) {
        LastFrame(side);
        return;
    }
    PlayCurvePageEnd(side);
    if (!ContextIsDeactivating())
        VideoPlayReverse(m_video[side], current, m_startFrame);
}

void AiBook::PlayCurvePageStart(PageSide side)
{
    // The leaf in hand is the cover when turning on from page 0, or back from page 1 on the left.
    if (m_page == 0 || (side == kLeft && m_page == 1))
        SoundPlay(m_sndCoverCornerGrabIn);
    else
        SoundPlay(m_sndPageCornerGrabIn);
}

void AiBook::PlayCurvePageEnd(PageSide side)
{
    // The sound follows the state the cover drops back to: from page 0 it falls shut, and from
    // page 1 on the left it falls open again.
    if (m_page == 0)
        SoundPlay(m_sndCoverCloseEnd);
    else if (side == kLeft && m_page == 1)
        SoundPlay(m_sndCoverOpenEnd);
    else
        SoundPlay(m_sndPageCornerGrabOut);
}

void AiBook::OnCursorClickEven(tavik::Resource*, bool& handled, bool& stop)
{
    // A click that cannot start a turn leaves both flags untouched. m_grabbed outlasts the
    // release, so a second page cannot be taken while the first is still moving.
    if (m_grabbed || m_page == 0)
        return;
    handled = true;
    stop = true;
    CursorClick(kLeft, m_page);
}

void AiBook::OnCursorClickOdd(tavik::Resource*, bool& handled, bool& stop)
{
    if (m_grabbed || m_page >= m_nbPages)
        return;
    handled = true;
    stop = true;
    CursorClick(kRight, m_page);
}

void AiBook::CursorClick(PageSide side, uint32_t page)
{
    ResPtr& video = m_video[side];
    VideoStop(video);
    AiUserControls::GetInstance().CursorChangeState(kCursorHolding);
    // While this is set LastFrame returns at once, so a page dragged as far as its last frame has
    // not landed until the rail is released.
    m_turning = true;
    m_grabbed = true;
    SetPage(side, page);
    PanelSetStateWithKeyFrame(m_panel, video, m_currentFrame[side]);
    AiRailBindVideo& binder = m_railBinder[side];
    binder.SetRail(m_rail[side]);
    // The binder is kept from one click to the next, so the earlier range is removed before the
    // new one is added. The new range starts at the frame on show, usually the lifted corner, and
    // the rail is put at 0 to match it.
    binder.RemoveVideo(video);
    binder.AddVideo(video, m_currentFrame[side], m_endFrame);
    CursorRailSetControlPointPosition(m_rail[side], 0.0f);
    VideoStop(video);
    CursorRailGrab(m_rail[side], true);
}

void AiBook::OnRailReleasedEven(tavik::Resource*, float position) { RailReleased(kLeft, position); }

void AiBook::OnRailReleasedOdd(tavik::Resource*, float position) { RailReleased(kRight, position); }

void AiBook::RailReleased(PageSide side, float position)
{
    m_turning = false;
    m_atRest = true;
    ResPtr& video = m_video[side];
    const uint32_t current = m_currentFrame[side];
    // The threshold itself does not turn the page: with the default of 0.5, a release at exactly
    // 0.5 lets it fall back.
    if (position > m_posTurnPage) {
        // The frames must be taken before m_page changes, since the video still has to finish the
        // turn in hand. Opening the cover with 37 frames per page ends at 37; the frames of page 1
        // would carry it on to 74.
        SetPage(side, m_page);
        if (side == kRight)
            m_page = static_cast<uint8_t>(std::min<uint32_t>(m_page + 1u, 255u));
        else if (m_page > 0)
            --m_page;
        VideoStop(video);
        // A page dragged all the way has no frames left to play, so its landing is handled here.
        if (current == m_endFrame)
            LastFrame(side);
        else
            VideoPlay(video, current, m_endFrame);
        // Turns in both directions count, and OnDesactivate stores the total.
        ++m_pagesTurned;
        return;
    }
    // The page falls back: onto the lifted corner while the cursor is
    // still over it, else flat.
    VideoStop(video);
    if (!m_hovered[side])
        VideoPlayReverse(video, current, m_startFrame);
    else if (current < m_cornerFrame)
        VideoPlay(video, current, m_cornerFrame);
    else if (current == m_cornerFrame)
        LastFrame(side);
    else
        VideoPlayReverse(video, current, m_cornerFrame);
}

void AiBook::OnLastFrameEven(tavik::Resource*) { LastFrame(kLeft); }

void AiBook::OnLastFrameOdd(tavik::Resource*) { LastFrame(kRight); }

void AiBook::LastFrame(PageSide side)
{
    if (m_turning)
        return;
    // Once the page lies flat its voice gets the full wait again; a corner that has merely
    // finished lifting does not restart it.
    if (m_atRest)
        RestartVoiceTimer(m_waitVoiceOver);
    // This must be cleared before the calls below, as HotspotEnter returns at once while a page is
    // grabbed.
    m_grabbed = false;
    // The cursor may still be over a corner: it lifts, but not the corner
    // of the page just laid down.
    if (m_hovered[kLeft] && m_page != 0) {
        // A page turned by the right video comes down on the left, under the cursor that dragged
        // it. HotspotEnter then shows that side flat, and its corner stays down until the cursor
        // has left and come back.
        if (side == kRight)
            m_curlAllowed = false;
        HotspotEnter(kLeft);
    } else if (m_hovered[kRight] && m_page < m_nbPages) {
        if (side == kLeft)
            m_curlAllowed = false;
        HotspotEnter(kRight);
    }
}

void AiBook::OnFrameChangeEven(tavik::Resource*, uint32_t frame) { FrameChange(kLeft, frame); }

void AiBook::OnFrameChangeOdd(tavik::Resource*, uint32_t frame) { FrameChange(kRight, frame); }

// Sounds are tied to marks passed and not to frames hit, since one move may cover several frames.
// Opening the cover with 37 frames and a corner of 3 has its marks at 4, 18, 32 and 37. A move
// that passes several marks takes the first branch that matches.
void AiBook::FrameChange(PageSide side, uint32_t frame)
{
    const int64_t previous = m_currentFrame[side];
    const int64_t now = frame;
    m_currentFrame[side] = frame;
    const int64_t corner = m_cornerFrame;
    const int64_t middle = MiddleFrame();
    const int64_t end = EndReferenceFrame();
    // The cover's own sounds: closing from page 1 on the left, opening from
    // page 0 on the right. While a page is held the page is still the one
    // turned from; once let go it already counts the turn.
    const bool left = side == kLeft;
    const bool coverPage = left ? m_page == 1 : m_page == 0;
    const bool leftCover = (m_turning && m_page == 1) || (!m_turning && m_page == 0);

    if (now > previous) {
        auto crossed = [previous, now](int64_t k) { return CrossedForwards(previous, now, k); };
        // A corner lift stops at the corner frame, so it cannot cut the voice: the page has to be
        // pulled 10 frames further. For page 1 on the right, with its corner at 40, that is frame
        // 50.
        if (m_page != 0 && crossed(corner + 10))
            StopVoiceOver();
        if (crossed(corner + 1)) {
            if (left)
                SoundPlay(m_page == 1 ? m_sndCoverClose : m_sndPageStart);
            else
                SoundPlay(m_page == 0 ? m_sndCoverOpen : m_sndPageStart);
        } else if (crossed(middle)) {
            StopCrossedSounds();
            if (!coverPage)
                SoundPlay(m_sndPageMid);
        } else if (left) {
            if (crossed(end - 5))
                SoundPlay(leftCover ? m_sndCoverCloseEnd : m_sndPageEnd);
            // The closing turn stops one frame before the reference end, at 74 and not 75 in a
            // book of 2 pages, so a mark at the end itself would not be reached.
            if (crossed(leftCover ? end - 1 : end))
                StopSoundPlaying();
        } else {
            // This tells inner pages from the opening cover, for which m_page is 0 while it is
            // held and 1 once it has been let go.
            const bool page = (m_turning && m_page != 0) || (!m_turning && m_page > 1);
            if (crossed(end - 5))
                SoundPlay(page ? m_sndPageEnd : m_sndCoverOpenEnd);
            if (crossed(end))
                StopSoundPlaying();
        }
    } else if (now < previous) {
        auto crossed = [previous, now](int64_t k) { return CrossedBackwards(previous, now, k); };
        if (crossed(end)) {
            if (!coverPage)
                SoundPlay(m_sndPageStart);
        } else if (crossed(middle)) {
            StopCrossedSounds();
            if (!coverPage)
                SoundPlay(m_sndPageMid);
        } else if (left) {
            const int64_t settle = leftCover ? corner - 1 : corner;
            const bool page = (m_turning && m_page != 1) || (!m_turning && m_page > 1);
            // A cover pulled towards closing and then moved back settles open again, so page 1
            // gets the end sound of an opening.
            if (crossed(settle + 5))
                SoundPlay(page ? m_sndPageEnd : m_sndCoverOpenEnd);
            if (crossed(settle))
                StopSoundPlaying();
        } else {
            if (crossed(corner + 5))
                SoundPlay(m_page == 0 ? m_sndCoverCloseEnd : m_sndPageEnd);
            if (crossed(corner))
                StopSoundPlaying();
        }
    }
}

// The sounds of the turn's first half end at its middle.
void AiBook::StopCrossedSounds()
{
    SoundStop(m_sndPageStart);
    SoundStop(m_sndCoverOpen);
    SoundStop(m_sndPageEnd);
    SoundStop(m_sndCoverOpenEnd);
}

void AiBook::StopSoundPlaying()
{
    // The mid-turn sound and the corner sounds are not in this list and run to their own end.
    for (ResPtr* sound : {&m_sndCoverOpen, &m_sndCoverClose, &m_sndCoverOpenEnd, &m_sndCoverCloseEnd, &m_sndPageStart,
                          &m_sndPageEnd})
        StopIfPlaying(*sound);
}

// One timer serves two waits, m_waitVoiceOver after a landing and m_waitAmuletEffect after the
// effect starts, so the tick is set afresh each time. A wait already under way is dropped.
void AiBook::RestartVoiceTimer(uint32_t tick)
{
    m_voiceTimer.Stop();
    m_voiceTimer.Reset();
    m_voiceTimer.SetTick(tick);
    m_voiceTimer.Start();
}

// Pages beyond the lists have no voice.
void AiBook::StartPageBlock(ResPtr (&blocks)[kVoiceBlockCount])
{
    // Page 1 uses entry 0, and the closed cover at page 0 has no entry. The play and stop lists
    // share this numbering.
    if (m_page != 0 && m_page <= kVoiceBlockCount)
        CommandBlockStart(blocks[m_page - 1]);
}

void AiBook::OnTimer(Timer&)
{
    m_voiceTimer.Stop();
    PlayVoiceOver();
}

void AiBook::PlayVoiceOver()
{
    // The timer is restarted at each landing whether or not the mode is on, so the mode is tested
    // here, when the wait is over.
    if (m_amuletMode)
        StartPageBlock(m_playCommandBlock);
}

void AiBook::StopVoiceOver()
{
    m_voiceTimer.Stop();
    StartPageBlock(m_stopCommandBlock);
}

void AiBook::OnButtonAmuletPressed(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    // From the moment the mode is left until EndAmuletEffect, a press is consumed but changes
    // nothing, so the mode cannot be toggled while the effect is ending.
    if (!m_amuletReady)
        return;
    AiUserControls::GetInstance().SetMode(kModeEffect);
    GetAmuletManager().ExecuteFlashback();
    m_amuletMode = !m_amuletMode;
    if (!m_amuletMode) {
        LeaveAmuletMode(true);
        return;
    }
    WidgetButtonSetState(m_amuletButton, BUTTON_STATE_SELECTED);
    // A page still moving keeps the effect back: the mode is on, the
    // vision is not.
    if (!m_atRest)
        return;
    StopIfExists(m_sndAmuletEnd);
    PlayIfExists(m_sndAmuletStart);
    StartEffect();
    // This replaces a page wait that may be running, so the voice is timed from the start of the
    // effect. If the mode came on during a movement, the restart in LastFrame brings the voice
    // instead.
    RestartVoiceTimer(m_waitAmuletEffect);
}

void AiBook::OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals)
{
    if (!m_amuletMode)
        return;
    // The player leaves once the effect has ended.
    ++refusals;
    AiUserControls::GetInstance().SetMode(kModeEffect);
    m_exitWorld = world;
    m_exitZone = zone;
    m_exitNode = node;
    // The target and this flag must be set before LeaveAmuletMode, which may reach EndAmuletEffect
    // directly and change context from them.
    m_exitRequested = true;
    LeaveAmuletMode(false);
}

void AiBook::LeaveAmuletMode(bool disableButton)
{
    // Cleared first because EndAmuletEffect, which sets it again, may run before this method
    // returns. In the other order the button would go on ignoring presses.
    m_amuletReady = false;
    InterruptEffect();
    m_voiceTimer.Stop();
    WidgetButtonSetState(m_amuletButton, BUTTON_STATE_NORMAL);
    if (disableButton)
        WidgetEnable(m_amuletButton, false);
    StartPageBlock(m_stopCommandBlock);
    // No effect runs (the mode came on while a page moved, or a one-shot
    // effect has ended): nothing would ever end it, so it ends now.
    if (m_effectState == STATE_IDLE)
        EndAmuletEffect();
}

void AiBook::EndOfBlend(uint32_t animation)
{
    // The base class moves the state on, so entering the loop shows only by comparing the state
    // before and after. The mode and the loop sound are thus switched on entry and not at later
    // blends within the loop.
    const EffectState before = m_effectState;
    AiAmulet::EndOfBlend(animation);
    if (before == STATE_LOOPING || m_effectState != STATE_LOOPING)
        return;
    AiUserControls::GetInstance().SetMode(kModeBook);
    StopIfExists(m_sndAmuletStart);
    PlayIfExists(m_sndAmuletLoop);
}

void AiBook::InterruptLoopingEffect()
{
    StopIfExists(m_sndAmuletLoop);
    PlayIfExists(m_sndAmuletEnd);
    StartBlend(m_currentAnimation + 1);
}

// The fade interpolator also ends while the intro and the loop drive it:
// only the outro's or a one-shot's end is the effect's.
void AiBook::OnInterpolatorFinished(tavik::Resource*)
{
    if (IsEffectEnding())
        EndAmuletEffect();
}

void AiBook::EndAmuletEffect()
{
    m_amuletReady = true;
    AiUserControls::GetInstance().SetMode(kModeBook);
    WidgetEnable(m_amuletButton, true);
    FinishEffect();
    // The change of context put off by OnExitSubnode comes last, after the mode, the button and
    // the effect have been put back.
    if (m_exitRequested)
        ContextChange(m_exitWorld, m_exitZone, m_exitNode);
}

} // namespace ai
