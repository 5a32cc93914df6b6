/*
 * Runs the game's bar with its journal, camera, amulet and zip buttons. Presses arrive in one
 * handler that passes them on by widget; the zip button opens and closes a panel of thumbnails,
 * and the other buttons close it. A button is usable when two flags hold: enabled, its own
 * condition, and available, which is taken away while another button is selected. Signals from the
 * zip, the amulet, the game mode and the context change these flags, the widget states and the
 * fades. OnActivate makes the connections, and the first frame after it completes the set-up.
 */
#include <ozm_ai_tavik/AiGameInterfaceBar.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_base/Any.h>

namespace ai {

namespace {
// The bar dims to this alpha while the view is steered by the mouse.
constexpr float kDimmedAlpha = 0.5f;
constexpr float kBarFadeTime = 0.5f;
constexpr float kHandFadeTime = 0.5f;
} // namespace

Ai* AiGameInterfaceBar::Create() { return CreateLogic<AiGameInterfaceBar>(); }

AiGameInterfaceBar::AiGameInterfaceBar() = default;

// The registry disconnects every handler; the faders go with the object.
AiGameInterfaceBar::~AiGameInterfaceBar() = default;

void AiGameInterfaceBar::OnLoadInitStruct(InitStruct& init)
{
    // The array is indexed by ButtonTypes, so the order of the widgets in the init file has to
    // match that enumeration.
    InitStructReadArray(init, "m_buttonWidget", m_buttonWidget, "");
    init.ReadMember("m_journal", m_journal, ResPtr("global.journal"));
    init.ReadMember("m_saveGame", m_saveGame, ResPtr("global.save_game"));
    init.ReadMember("m_amuletManager", m_amuletManager, ResPtr("global.amulet_manager"));
    init.ReadMember("m_frame", m_frame, ResPtr("global.game_interface_bar.bar_frame"));
    init.ReadMember("m_exitSubnodeZone", m_exitSubnodeZone,
                    ResPtr("global.game_interface_bar.bar_frame.exitsubnode_zone"));
    init.ReadMember("m_amuletHasBeenFound", m_amuletHasBeenFound, ResPtr("global.state.amulet.is_found"));
    m_pictureDevice.OnLoadInitStruct(init);
    init.ReadMember("m_zipWidget", m_zipWidget, ResPtr("global.game_interface_bar.zip"));
    init.ReadMember("m_zipFadeTime", m_zipFadeTime, 0.5f);
    init.ReadMember("m_zipFlashTime", m_zipFlashTime, 3.0f);
    init.ReadMember("m_zipFlashInterval", m_zipFlashInterval, 0.5f);
    init.ReadMember("m_amuletFadeTime", m_amuletFadeTime, 1.0f);
    init.ReadMember("m_amuletFlashInterval", m_amuletFlashInterval, 0.5f);
    init.ReadMember("m_amuletFlashSound", m_amuletFlashSound, ResPtr(""));
    init.ReadMember("m_resCursor", m_resCursor, ResPtr("global.cursor.hand_cursor"));
    init.ReadMember("m_resCursorActor", m_resCursorActor, ResPtr("global.cursor.hand_a"));
    init.ReadMember("m_moveInterpolator", m_moveInterpolator, ResPtr("global.game_bar_move"));
    // The shift of the bar and the camera viewport belong together: SetBookMode applies both at
    // once.
    init.ReadMember("m_bookMode_yOffset", m_bookModeYOffset, -0.05f);
    init.ReadMember("m_bookMode_posX", m_bookModePosX, 0.0f);
    init.ReadMember("m_bookMode_posY", m_bookModePosY, 0.1f);
    init.ReadMember("m_bookMode_width", m_bookModeWidth, 1.0f);
    init.ReadMember("m_bookMode_height", m_bookModeHeight, 0.9f);
    init.ReadMember("m_ZipTeleportSound", m_zipTeleportSound, ResPtr(""));
    init.ReadMember("m_ZipImageChangeSound", m_zipImageChangeSound, ResPtr(""));
}

void AiGameInterfaceBar::OnActivate()
{
    // Without a frame the buttons still work; only the frame's fades, slides
    // and hand fading are skipped.
    m_hasFrame = m_frame.Exist() && m_frame.IsInstanceOf(WidgetClass());
    // Taken before the bar slides, as Move counts its offsets from this position.
    if (m_hasFrame)
        m_restPosition = WidgetGetPosition(m_frame);
    else
        AI_WARNING("AiGameInterfaceBar: the frame '%s' names no widget; the bar goes without it",
                   m_frame.GetName());
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        m_buttons[i] = ButtonFlags{};
        // The buttons share one handler, which tells them apart by the widget that was pressed.
        Connect(WidgetButtonGetSignalPress(m_buttonWidget[i]), this, &AiGameInterfaceBar::OnButtonPress, 5);
    }
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ConnectContextualClick(WidgetGetSignalClick(m_exitSubnodeZone), this,
                                    &AiGameInterfaceBar::OnExitZoneClick, m_exitSubnodeZone,
                                    AiUserControls::CURSOR_STATE_BUTTON);
    Connect(ZipGetSignalNewZipNode(), this, &AiGameInterfaceBar::OnNewZipNode);
    Connect(ZipGetSignalZipNodeStateChange(), this, &AiGameInterfaceBar::OnZipNodeStateChange);
    Connect(ZipGetSignalWorldChange(), this, &AiGameInterfaceBar::OnZipWorldChange);
    Connect(WidgetZipGetSignalThumbClick(m_zipWidget), this, &AiGameInterfaceBar::OnThumbClick);
    Connect(WidgetZipGetSignalArrowClick(m_zipWidget), this, &AiGameInterfaceBar::OnArrowClick);
    Connect(m_zipFader.m_signalFadeEnd, this, &AiGameInterfaceBar::OnZipFadeEnd);
    AiAmuletManager& amulet = GetAmuletManager();
    Connect(amulet.m_signalVisitNode, this, &AiGameInterfaceBar::OnAmuletVisitNode);
    Connect(amulet.m_signalFound, this, &AiGameInterfaceBar::OnAmuletFound);
    Connect(amulet.m_signalEndFlashback, this, &AiGameInterfaceBar::OnAmuletEndFlashback);
    Connect(amulet.m_signalExitNode, this, &AiGameInterfaceBar::OnAmuletExitNode);
    m_pictureDevice.OnActivate();
    if (m_hasFrame) {
        Connect(WidgetGetSignalEnter(m_frame), this, &AiGameInterfaceBar::OnFrameEnter);
        Connect(WidgetGetSignalLeave(m_frame), this, &AiGameInterfaceBar::OnFrameLeave);
    }
    Connect(InterpolatorGetSignalValueChanged(m_moveInterpolator), this, &AiGameInterfaceBar::OnMoveValue);
    Connect(controls.m_signalGameModeChange, this, &AiGameInterfaceBar::OnGameModeChange);
    Connect(InputGetSignalMouse(InputCategory(0)), this, &AiGameInterfaceBar::OnMouse);
    Connect(EngineGetSignalDoFrame(), this, &AiGameInterfaceBar::OnFirstFrame, 5);
    Connect(ContextGetSignalActivate(), this, &AiGameInterfaceBar::OnContextActivated, 2);

    // The amulet is not at hand until a node offers its vision.
    const ResPtr& amuletButton = m_buttonWidget[BUTTON_AMULET];
    m_buttons[BUTTON_AMULET].enabled = false;
    WidgetButtonSetState(amuletButton, BUTTON_STATE_DISABLED);
    // Visible and enabled are separate: an amulet that has been found shows as disabled until a
    // node is visited, one not yet found does not show at all.
    WidgetVisible(amuletButton, amulet.HasBeenFound());
}

// The journal is looked up by its resource at each call and no pointer to it is kept; the amulet
// manager is reached in the same way.
AiJournal& AiGameInterfaceBar::GetJournal()
{
    return GetLogicObject<AiJournal>(m_journal);
}

AiAmuletManager& AiGameInterfaceBar::GetAmuletManager()
{
    return GetLogicObject<AiAmuletManager>(m_amuletManager);
}

// Runs once: the connection is switched off before the set-up, so later frames pass it by.
void AiGameInterfaceBar::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiGameInterfaceBar::OnFirstFrame);
    Initialize();
}

void AiGameInterfaceBar::Initialize()
{
    RefreshZipWidget();
    if (IsFrameVisible())
        WidgetVisible(m_buttonWidget[BUTTON_AMULET], GetAmuletManager().HasBeenFound());
    // The panel begins hidden and transparent, the same condition a finished closing fade leaves
    // it in.
    WidgetVisible(m_zipWidget, false);
    BlendSetAlpha(m_zipWidget, 0.0f);
    // The signal only tells of changes, so the mode already in force is applied by hand.
    OnGameModeChange(AiUserControls::GetInstance().GetMode());
}

// Writes NORMAL or DISABLED over whatever the widget showed, including SELECTED; CloseZipPanel
// uses this to release the zip button. Both flags must hold: enabled but not available gives
// DISABLED.
void AiGameInterfaceBar::UpdateButtonStatus(ButtonTypes button)
{
    // Outside zip mode the widget of the zip button is left alone, although its flags may still
    // change.
    if (button == BUTTON_ZIP && !m_zipMode)
        return;
    const ButtonFlags& flags = m_buttons[button];
    WidgetButtonSetState(m_buttonWidget[button],
                         flags.enabled && flags.available ? BUTTON_STATE_NORMAL : BUTTON_STATE_DISABLED);
}

// Goes by the cursor alone and does not read the button's flags.
void AiGameInterfaceBar::SetOverOrNormal(ButtonTypes button)
{
    const ResPtr& widget = m_buttonWidget[button];
    WidgetButtonSetState(widget, WidgetIsCursorOver(widget) ? BUTTON_STATE_OVER : BUTTON_STATE_NORMAL);
}

// The other buttons lose only their available flag. Their enabled flag stays as it is, so
// UnselectWidgetButton can tell which of them to bring back.
void AiGameInterfaceBar::SelectWidgetButton(ButtonTypes button)
{
    WidgetButtonSetState(m_buttonWidget[button], BUTTON_STATE_SELECTED);
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        if (i == button)
            continue;
        m_buttons[i].available = false;
        UpdateButtonStatus(ButtonTypes(i));
    }
}

void AiGameInterfaceBar::UnselectWidgetButton(ButtonTypes button)
{
    SetOverOrNormal(button);
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        if (i == button)
            continue;
        // A button comes back only if it is also enabled: a camera button with enabled true
        // returns to NORMAL, an amulet button with enabled false stays DISABLED.
        m_buttons[i].available = true;
        UpdateButtonStatus(ButtonTypes(i));
    }
}

// While another button is selected the new value is only remembered; the widget stays disabled
// until that button is released.
void AiGameInterfaceBar::EnableButton(ButtonTypes button, bool enable)
{
    m_buttons[button].enabled = enable;
    UpdateButtonStatus(button);
}

// Takes the path of a real press with its checks, so forcing a disabled journal button does not
// open the journal. stop has to start as false, or the handler would return at once.
void AiGameInterfaceBar::ForceButtonPressed(ButtonTypes button)
{
    bool handled = false, stop = false;
    OnButtonPress(m_buttonWidget[button].GetPtr(), handled, stop);
}

// The mode is kept even when the frame is hidden and the widget is not touched. Without it the zip
// button does nothing, and mouse events do not close the panel.
void AiGameInterfaceBar::EnableZipMode(bool enable)
{
    m_zipMode = enable;
    if (IsFrameVisible())
        WidgetVisible(m_buttonWidget[BUTTON_ZIP], enable);
}

// Lets the exit zone work in a node that is not a subnode; a visible zip panel still turns it off.
void AiGameInterfaceBar::ForceEnableExitSubnodeZone(bool force)
{
    m_exitZoneForced = force;
    UpdateExitZone();
}

void AiGameInterfaceBar::EnableDreamworld(bool on)
{
    // The amulet is left out of this list, as EnableDreamWorldAmulet controls it separately.
    for (ButtonTypes button : {BUTTON_JOURNAL, BUTTON_CAMERA, BUTTON_ZIP}) {
        m_buttons[button].enabled = !on;
        UpdateButtonStatus(button);
    }
    // While this is set, OnGameModeChange treats every mode as the dream world screen and keeps
    // the bar at full alpha.
    m_dreamWorld = on;
    FadeFrame(1.0f);
}

bool AiGameInterfaceBar::IsFrameVisible() const { return m_hasFrame && WidgetIsVisible(m_frame); }

// Without a frame the answer is 1, so the amulet button still fades in completely.
float AiGameInterfaceBar::GetFrameAlpha() const { return m_hasFrame ? WidgetGetAlpha(m_frame) : 1.0f; }

// Starts from the present alpha, so a fade that replaces a running one does not jump: turned round
// at 0.7, the bar goes from 0.7 to the new target.
void AiGameInterfaceBar::FadeFrame(float target)
{
    if (m_hasFrame)
        m_barFader.Fade(m_frame, kBarFadeTime, WidgetGetAlpha(m_frame), target);
}

void AiGameInterfaceBar::StopAmuletFlash()
{
    WidgetButtonStopFlash(m_buttonWidget[BUTTON_AMULET]);
    if (m_amuletFlashSound.Exist())
        SoundStop(m_amuletFlashSound);
}

// The flash lasts until StopAmuletFlash ends it, unlike the one of the zip button, which is given
// a flash time.
void AiGameInterfaceBar::FlashAmulet(uint32_t first, uint32_t second)
{
    WidgetButtonFlash(m_buttonWidget[BUTTON_AMULET], m_amuletFlashInterval, -1.0f, ButtonState(first),
                      ButtonState(second));
}

void AiGameInterfaceBar::EnableDreamWorldAmulet(bool enable, bool flash)
{
    ButtonFlags& flags = m_buttons[BUTTON_AMULET];
    const ResPtr& button = m_buttonWidget[BUTTON_AMULET];
    // A flash overrides enable: the button is enabled even when enable is false, and the call
    // leaves before the flash could be stopped below.
    if (flash) {
        flags.enabled = true;
        WidgetButtonSetState(button, flags.available ? BUTTON_STATE_NORMAL : BUTTON_STATE_DISABLED);
        FlashAmulet(BUTTON_STATE_OVER, BUTTON_STATE_NORMAL);
        return;
    }
    // The flash ends first, so that the state set after it is the one that stays.
    StopAmuletFlash();
    flags.enabled = enable;
    UpdateButtonStatus(BUTTON_AMULET);
}

void AiGameInterfaceBar::Show(bool visible)
{
    if (m_hasFrame)
        WidgetVisible(m_frame, visible);
    // The amulet button needs its own call, because showing the bar must not reveal an amulet that
    // has not been found.
    WidgetVisible(m_buttonWidget[BUTTON_AMULET], visible && GetAmuletManager().HasBeenFound());
    // The panel would otherwise stay open after its bar has gone.
    if (!visible && WidgetIsVisible(m_zipWidget))
        CloseZipPanel();
    // Outside zip mode the zip button stays hidden even when the frame comes back.
    if (!m_zipMode && IsFrameVisible())
        WidgetVisible(m_buttonWidget[BUTTON_ZIP], false);
}

void AiGameInterfaceBar::Move(const oxa::Vector2& offset)
{
    if (!m_hasFrame)
        return;
    m_moveStart = WidgetGetPosition(m_frame);
    // The offset counts from the resting position, not from where the frame is now, so a slide can
    // be interrupted without drifting. With a rest of 0.9 and the frame caught at 0.87, an offset
    // of 0 gives a delta of 0.03, which leads exactly back to 0.9.
    m_moveDelta = oxa::Vector2(m_restPosition.x + offset.x - m_moveStart.x, m_restPosition.y + offset.y - m_moveStart.y);
    InterpolatorReset(m_moveInterpolator);
    InterpolatorPlay(m_moveInterpolator);
}

void AiGameInterfaceBar::OnMoveValue(tavik::Resource*, ozm_base::Any& value)
{
    // A value that is not a float is ignored. At 0 the frame is at the start of the slide, at 1 at
    // its target, at 0.5 half way.
    const float* const v = value.Get<float>();
    if (!v || !m_hasFrame)
        return;
    WidgetSetPosition(m_frame, oxa::Vector2(m_moveStart.x + m_moveDelta.x * *v, m_moveStart.y + m_moveDelta.y * *v));
}

// Requests may nest, and each call with true needs one with false. Only the first on and the last
// off change anything: on, on, off, off gives the depths 1, 2, 1, 0. The third call also reaches
// depth 1, which is why on is tested as well.
void AiGameInterfaceBar::SetBookMode(bool on)
{
    if (on)
        ++m_bookModeDepth;
    else
        --m_bookModeDepth;
    if (m_bookModeDepth == 1 && on) {
        CameraSetViewport(m_bookModePosX, m_bookModePosY, m_bookModeWidth, m_bookModeHeight);
        Move(oxa::Vector2(0.0f, m_bookModeYOffset));
    } else if (m_bookModeDepth == 0) {
        CameraSetViewportToStdWide();
        Move(oxa::Vector2(0.0f, 0.0f));
    }
}

void AiGameInterfaceBar::OnGameModeChange(AiUserControls::GameMode mode)
{
    const uint32_t effective = m_dreamWorld ? AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN : mode;
    float target = 1.0f;
    switch (effective) {
    case AiUserControls::GAME_MODE_SCREEN:
    case AiUserControls::GAME_MODE_SCREEN_FIXED:
    case AiUserControls::GAME_MODE_OBJECT_INTERACTION_LOOK_AT:
    case AiUserControls::GAME_MODE_OBJECT_INTERACTION:
    case AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN:
        break;
    // A mode not listed above lands here: it closes the panel and dims the bar. A new mode that
    // should keep the bar bright has to be added to the list.
    default:
        if (WidgetIsVisible(m_zipWidget))
            CloseZipPanel();
        target = kDimmedAlpha;
        break;
    }
    FadeFrame(target);
}

void AiGameInterfaceBar::OnButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    // Another handler has already claimed this press.
    if (stop)
        return;
    stop = true;
    handled = true;
    if (m_buttonWidget[BUTTON_JOURNAL] == button)
        HandleJournal();
    else if (m_buttonWidget[BUTTON_CAMERA] == button)
        m_pictureDevice.OnCameraButtonPressed(button);
    else if (m_buttonWidget[BUTTON_AMULET] == button)
        HandleAmulet();
    else {
        // Whatever is none of the three buttons above counts as zip. It returns early, because the
        // lines below would close the panel that HandleZip has just opened.
        HandleZip();
        return;
    }
    if (WidgetIsVisible(m_zipWidget))
        CloseZipPanel();
}

void AiGameInterfaceBar::HandleJournal()
{
    // Both entering and leaving the journal change the context, so a press during a running change
    // is dropped.
    if (ContextIsChangingContext())
        return;
    const ResPtr& amuletButton = m_buttonWidget[BUTTON_AMULET];
    switch (WidgetButtonGetState(m_buttonWidget[BUTTON_JOURNAL])) {
    case BUTTON_STATE_NORMAL:
    case BUTTON_STATE_OVER:
        // Noted before SelectWidgetButton, which disables the amulet button and so wipes out the
        // state that has to be restored later.
        m_amuletWasFlashing = WidgetButtonIsFlashing(amuletButton);
        m_amuletWasNotDisabled = WidgetButtonGetState(amuletButton) != BUTTON_STATE_DISABLED;
        m_inJournal = true;
        SelectWidgetButton(BUTTON_JOURNAL);
        GetJournal().EnterJournalNode();
        break;
    case BUTTON_STATE_SELECTED:
        // The same button closes the journal. Releasing it first puts the amulet button back by
        // its flags; these know nothing of flashing, so the notes taken on entry are applied
        // afterwards.
        UnselectWidgetButton(BUTTON_JOURNAL);
        ContextResume();
        if (m_amuletWasFlashing) {
            FlashAmulet(BUTTON_STATE_NORMAL, BUTTON_STATE_OVER);
            if (m_amuletFlashSound.Exist())
                SoundPlay(m_amuletFlashSound);
        } else if (m_amuletWasNotDisabled) {
            WidgetButtonSetState(amuletButton, BUTTON_STATE_NORMAL);
        }
        m_amuletWasFlashing = false;
        m_amuletWasNotDisabled = false;
        AiUserControls::GetInstance().ResResume();
        break;
    default:
        break;
    }
}

void AiGameInterfaceBar::HandleAmulet()
{
    StopAmuletFlash();
    // The button is switched off before the flashback starts, and the controls and the hand are
    // taken from the player after it. OnAmuletEndFlashback gives both back.
    m_buttons[BUTTON_AMULET].enabled = false;
    WidgetButtonSetState(m_buttonWidget[BUTTON_AMULET], BUTTON_STATE_DISABLED);
    GetAmuletManager().ExecuteFlashback();
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.SetMode(AiUserControls::GAME_MODE_STATIC);
    controls.ShowHand(false, false);
}

void AiGameInterfaceBar::FadeZipPanel(ZipFade fade)
{
    const bool opening = fade == ZIP_FADE_OPEN;
    // Remembered for OnZipFadeEnd, which decides by it whether the panel stays visible.
    m_zipFade = fade;
    // Visible for closing too, since the panel must be seen while it fades out. It accepts input
    // only when opening, so a closing panel is switched off from the start of its fade.
    WidgetVisible(m_zipWidget, true);
    WidgetZipEnable(m_zipWidget, opening);
    m_zipFader.Fade(m_zipWidget, m_zipFadeTime, WidgetGetAlpha(m_zipWidget), opening ? 1.0f : 0.0f);
}

// Releases the zip button as well. Callers that use FadeZipPanel directly set the button's state
// themselves.
void AiGameInterfaceBar::CloseZipPanel()
{
    FadeZipPanel(ZIP_FADE_CLOSE);
    UpdateButtonStatus(BUTTON_ZIP);
}

void AiGameInterfaceBar::HandleZip()
{
    if (!m_zipMode)
        return;
    const ResPtr& button = m_buttonWidget[BUTTON_ZIP];
    switch (WidgetButtonGetState(button)) {
    case BUTTON_STATE_NORMAL:
    case BUTTON_STATE_OVER:
        FadeZipPanel(ZIP_FADE_OPEN);
        WidgetButtonSetState(button, BUTTON_STATE_SELECTED);
        break;
    case BUTTON_STATE_SELECTED:
        FadeZipPanel(ZIP_FADE_CLOSE);
        // The press leaves the cursor on the button, hence OVER; OnMouse sets NORMAL for a close
        // from elsewhere.
        WidgetButtonSetState(button, BUTTON_STATE_OVER);
        break;
    default:
        break;
    }
    // The panel is visible from the start of either fade, so the exit zone goes off here; after a
    // closing fade OnZipFadeEnd turns it on again where it applies.
    UpdateExitZone();
}

void AiGameInterfaceBar::OnZipFadeEnd(ResPtr&)
{
    // Read before the reset below. An opening begun during a closing fade has replaced m_zipFade
    // by then, so the panel stays.
    WidgetVisible(m_zipWidget, m_zipFade == ZIP_FADE_OPEN);
    m_zipFade = ZIP_FADE_NONE;
    UpdateExitZone();
}

// Rebuilds the row from nothing. Thumbnail i has to stand for visited node i, because OnThumbClick
// uses the clicked index to find the node.
void AiGameInterfaceBar::RefreshZipWidget()
{
    WidgetZipClearThumbnails(m_zipWidget);
    const uint32_t world = ZipGetCurrentWorld();
    const uint32_t count = ZipGetNumberOfVisitedNodes(world);
    for (uint32_t i = 0; i < count; ++i) {
        orvo::Texture* const texture = ZipGetVisitedNodeTexture(world, i);
        WidgetZipPushBackThumbnail(m_zipWidget, texture);
        uint32_t zone = 0, node = 0;
        ZipGetVisitedNode(world, i, zone, node);
        // Set after the push, as this call addresses the thumbnail by an index that must already
        // exist.
        WidgetZipSetThumbnail(m_zipWidget, i, ZipIsNodeEnabled(world, zone, node), texture);
    }
}

void AiGameInterfaceBar::OnZipWorldChange() { RefreshZipWidget(); }

void AiGameInterfaceBar::OnNewZipNode(uint32_t, orvo::Texture* texture)
{
    // Appended at the end, which fits the visited list as long as the new node is its last entry.
    WidgetZipPushBackThumbnail(m_zipWidget, texture);
    if (m_zipMode)
        WidgetButtonFlash(m_buttonWidget[BUTTON_ZIP], m_zipFlashInterval, m_zipFlashTime, BUTTON_STATE_NORMAL,
                          BUTTON_STATE_OVER);
}

void AiGameInterfaceBar::OnZipNodeStateChange(bool enabled, uint32_t index, orvo::Texture* texture)
{
    WidgetZipSetThumbnail(m_zipWidget, index, enabled, texture);
}

void AiGameInterfaceBar::OnArrowClick(tavik::Resource*)
{
    if (m_zipImageChangeSound.Exist())
        SoundPlay(m_zipImageChangeSound);
}

void AiGameInterfaceBar::OnThumbClick(tavik::Resource*, uint32_t index)
{
    const uint32_t world = ZipGetCurrentWorld();
    // A click past the thumbnails of the zip world leads nowhere.
    if (index >= ZipGetNumberOfVisitedNodes(world))
        return;
    uint32_t zone = 0, node = 0;
    ZipGetVisitedNode(world, index, zone, node);
    uint32_t currentWorld = 0, currentZone = 0, currentNode = 0;
    ContextGetCurrent(currentWorld, currentZone, currentNode);
    // A click on the node the player is already in changes nothing and leaves the panel open.
    if (world == currentWorld && zone == currentZone && node == currentNode)
        return;
    if (m_zipTeleportSound.Exist())
        SoundPlay(m_zipTeleportSound);
    // Both are told before the context changes, so they already know of the zip when the change
    // reaches them.
    AiUserControls::GetInstance().SetZipping();
    AiZip::GetInstance().SetZipping();
    ContextChange(world, zone, node);
    VariableSetValue(ResPtr("global.state.zip.has_use_zip"), true);
    FadeZipPanel(ZIP_FADE_CLOSE);
    if (m_zipMode)
        WidgetButtonSetState(m_buttonWidget[BUTTON_ZIP], BUTTON_STATE_NORMAL);
    const ResPtr usage("global.state.personality_test.player_personality_ZipUsage");
    // Counts the zips made: 4 becomes 5. Clicks turned away above do not reach this point.
    uint32_t count = 0;
    VariableGetValue(usage, count);
    VariableSetValue(usage, count + 1);
}

// Closes an open panel on a mouse event away from the frame. Events over the frame are left out,
// so that a press on the zip button itself is handled by HandleZip alone.
void AiGameInterfaceBar::OnMouse(const tavik::MouseEvent&)
{
    if (!m_zipMode || WidgetButtonGetState(m_buttonWidget[BUTTON_ZIP]) != BUTTON_STATE_SELECTED ||
        (m_hasFrame && WidgetIsCursorOver(m_frame)))
        return;
    FadeZipPanel(ZIP_FADE_CLOSE);
    // This also keeps the events that follow from starting the fade again, as the test above asks
    // for SELECTED.
    WidgetButtonSetState(m_buttonWidget[BUTTON_ZIP], BUTTON_STATE_NORMAL);
}

// Has to be called again whenever one of its three inputs changes: the forced flag, the current
// node or the visibility of the panel. A subnode with the panel open gives off; a forced zone with
// the panel hidden gives on.
void AiGameInterfaceBar::UpdateExitZone()
{
    WidgetEnable(m_exitSubnodeZone,
                 (m_exitZoneForced || ContextIsCurrentASubnode()) && !WidgetIsVisible(m_zipWidget));
}

void AiGameInterfaceBar::OnExitZoneClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    AiUserControls::GetInstance().PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
    // The subnode is not left here: a right button press is simulated for the next frame and goes
    // the way of a real one.
    SimulateMouseEventOnNextFrame(tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
}

void AiGameInterfaceBar::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    uint32_t journalWorld = 0, journalZone = 0, journalNode = 0;
    GetJournal().GetJournalNode(journalWorld, journalZone, journalNode);
    // One differing number is enough to mean that the player is no longer at the journal's node.
    if (world != journalWorld || zone != journalZone || node != journalNode)
        m_inJournal = false;
    UpdateExitZone();
}

void AiGameInterfaceBar::OnAmuletVisitNode(bool flash)
{
    // Set with and without a flash, so that a later UpdateButtonStatus, such as the one after the
    // journal closes, keeps the button usable.
    m_buttons[BUTTON_AMULET].enabled = true;
    if (flash) {
        FlashAmulet(BUTTON_STATE_NORMAL, BUTTON_STATE_OVER);
        if (m_amuletFlashSound.Exist())
            SoundPlay(m_amuletFlashSound);
    } else {
        SetOverOrNormal(BUTTON_AMULET);
    }
}

void AiGameInterfaceBar::OnAmuletFound()
{
    const ResPtr& button = m_buttonWidget[BUTTON_AMULET];
    // Transparent before it becomes visible, or the button could appear at its old alpha before
    // the fade. The fade ends at the alpha of the frame, so over a bar dimmed to 0.5 the button
    // stops at 0.5 too.
    WidgetSetAlpha(button, 0.0f);
    WidgetVisible(button, true);
    m_amuletFader.Fade(m_buttonWidget[BUTTON_AMULET], m_amuletFadeTime, 0.0f, GetFrameAlpha());
}

void AiGameInterfaceBar::OnAmuletEndFlashback()
{
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.SetCurrentCursorMode();
    controls.ShowHand(true, false);
    SetOverOrNormal(BUTTON_AMULET);
}

void AiGameInterfaceBar::OnAmuletExitNode()
{
    // The flash is stopped first so that it cannot replace the DISABLED state set below.
    StopAmuletFlash();
    m_buttons[BUTTON_AMULET].enabled = false;
    WidgetButtonSetState(m_buttonWidget[BUTTON_AMULET], BUTTON_STATE_DISABLED);
}

void AiGameInterfaceBar::OnFrameEnter(tavik::Resource*)
{
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.GetHandFader().Fade(controls.GetCursorActor(), kHandFadeTime, Cursor3DGetAlpha(), 1.0f);
    // Without this the hand could fade out again while it rests on the bar; OnFrameLeave allows it
    // once more.
    controls.EnableIdleFading(false);
}

void AiGameInterfaceBar::OnFrameLeave(tavik::Resource*)
{
    AiUserControls& controls = AiUserControls::GetInstance();
    // Back to the cursor's default alpha, which need not be 1, starting from wherever the fade of
    // OnFrameEnter has got to.
    controls.GetHandFader().Fade(controls.GetCursorActor(), kHandFadeTime, Cursor3DGetAlpha(),
                                 CursorGetDefaultAlpha(m_resCursor));
    controls.EnableIdleFading(true);
}

} // namespace ai
