/*
 * Runs an in-game camera: a lens effect with a three-digit page counter, and clicks that store the
 * grabbed view in the journal. A button press opens it through ShowDevice, which moves
 * m_deviceState from hidden to opening; the end of the lens fade completes opening and closing
 * alike. A left click arms the screen grab and starts three interpolators that drive the picture
 * effect, and the grabbed texture goes to the journal page held in m_nextFreePage. Leaving
 * restores the earlier game mode, and the mode change signal then closes the device. A failed save
 * suspends clicks until the error popup is confirmed.
 */
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include "../core/MenuKey.h"

#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_base/Any.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ai {

namespace {
const char kPicturesTakenVariable[] = "global.state.personality_test.player_personality_PictureTaken";
// What an init file writes for a model it leaves out.
const char kNoLensModel[] = "NULL";

// Whether the lens model the entry names is there; a name other than "NULL"
// that resolves to nothing is reported.
bool LensModelPresent(ResPtr& model, const char* entry)
{
    if (model.Exist())
        return true;
    if (std::strcmp(model.GetName(), kNoLensModel) != 0)
        AI_WARNING("PictureDeviceHandler: %s names \"%s\", which is not there; the lens goes without it", entry,
                   model.GetName());
    return false;
}

// A value that holds no float counts as 0; a float is cut to the range 0 to 1, so 1.3 becomes 1.
float ClampedFloat(const ozm_base::Any& value)
{
    const float* scalar = value.Get<float>();
    return scalar ? std::clamp(*scalar, 0.0f, 1.0f) : 0.0f;
}
} // namespace

// One node in which the device opens in its static mode; ShowDevice compares m_node with the
// current context.
void PictureDeviceHandler::ForcedFixedNode::Serialize(InitStruct& init)
{
    init.ReadMember("m_node", m_node, oxa::BasicString(""));
}

void PictureDeviceHandler::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lensGeometry", m_lensGeometry, ResPtr("global.camera_lens"));
    init.ReadMember("m_lensHighlightGeometry", m_lensHighlightGeometry, ResPtr("global.camera_lens_highlight"));
    init.ReadMember("m_snapshotGeometry", m_snapshotGeometry, ResPtr("global.camera_snapshot"));
    init.ReadMember("m_snapshotMaterial", m_snapshotMaterial, ResPtr("global.camera_snapshot.camera_snapshot"));
    init.ReadMember("m_snapshotInterpolator", m_snapshotInterpolator, ResPtr("global.i_snapshot_scroll"));
    init.ReadMember("m_fadeInterpolator", m_fadeInterpolator, ResPtr("global.picture_device_fade"));
    init.ReadMember("m_intensityInterpolator", m_intensityInterpolator, ResPtr("global.picture_device_intensity"));
    init.ReadMember("m_fadeTime", m_fadeTime, 0.5f);
    init.ReadMember("m_lensCameraDistance", m_lensCameraDistance, 1.2f);
    init.ReadMember("m_counter", m_counter, ResPtr("global.game_interface_bar.picture_counter"));
    init.ReadMember("m_counterLeftDigitVideo", m_digits[0].m_video, ResPtr("global.p_compte_tour_ll"));
    init.ReadMember("m_counterCenterDigitVideo", m_digits[1].m_video, ResPtr("global.p_compte_tour_lc"));
    init.ReadMember("m_counterRightDigitVideo", m_digits[2].m_video, ResPtr("global.p_compte_tour_lr"));
    // SetPictureCounter indexes these arrays from 0 to 10: entry 10 ends the roll from 9 to 0, so
    // each digit needs eleven entries.
    InitStructReadArray(init, "m_counterLeftKeyFrames", m_digits[0].m_keyFrames, "---");
    InitStructReadArray(init, "m_counterCenterKeyFrames", m_digits[1].m_keyFrames, "---");
    InitStructReadArray(init, "m_counterRightKeyFrames", m_digits[2].m_keyFrames, "---");
    init.ReadMember("m_maxLeftDigitVideo", m_maxDigits[0].m_video, ResPtr(""));
    init.ReadMember("m_maxCenterDigitVideo", m_maxDigits[1].m_video, ResPtr(""));
    init.ReadMember("m_maxRightDigitVideo", m_maxDigits[2].m_video, ResPtr(""));
    InitStructReadArray(init, "m_maxLeftKeyFrames", m_maxDigits[0].m_keyFrames, "");
    InitStructReadArray(init, "m_maxCenterKeyFrames", m_maxDigits[1].m_keyFrames, "");
    InitStructReadArray(init, "m_maxRightKeyFrames", m_maxDigits[2].m_keyFrames, "");
    init.ReadMember("m_pictureDeviceChargeSound", m_pictureDeviceChargeSound, ResPtr(""));
    init.ReadList("m_forceFixedNode", m_forceFixedNode);
}

void PictureDeviceHandler::OnActivate()
{
    Connect(InterpolatorGetSignalValueChanged(m_fadeInterpolator), this, &PictureDeviceHandler::OnFadeValue);
    Connect(InterpolatorGetSignalValueChanged(m_intensityInterpolator), this,
            &PictureDeviceHandler::OnIntensityValue);
    Connect(InterpolatorGetSignalValueChanged(m_snapshotInterpolator), this, &PictureDeviceHandler::OnSnapshotValue);
    Connect(AfxLensGetSignalEndOfFade(), this, &PictureDeviceHandler::OnLensEndOfFade);
    // The three share one handler, which ends the picture effect when none of them is playing any
    // more.
    for (ResPtr* interpolator : {&m_fadeInterpolator, &m_intensityInterpolator, &m_snapshotInterpolator})
        Connect(InterpolatorGetSignalFinished(*interpolator), this, &PictureDeviceHandler::OnInterpolatorFinished);
    // Connected and at once disabled: the connection exists but stays silent until a click in
    // OnMouse enables it, so a grab made without such a click is ignored.
    Connect(AfxGrabGetSignalGrab(), this, &PictureDeviceHandler::OnGrab);
    DisableConnection(AfxGrabGetSignalGrab(), this, &PictureDeviceHandler::OnGrab);
    AiUserControls& controls = AiUserControls::GetInstance();
    Connect(controls.m_signalGameModeChange, this, &PictureDeviceHandler::OnGameModeChange);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_GAME), this, &PictureDeviceHandler::OnMouse);
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &PictureDeviceHandler::OnKey);
    AiPopupContextualHandler& popups = AiPopupContextualHandler::GetInstance();
    Connect(popups.m_signalErrorPopupOk, this, &PictureDeviceHandler::OnErrorPopupOk);
    DisableConnection(popups.m_signalErrorPopupOk, this, &PictureDeviceHandler::OnErrorPopupOk);

    m_deviceState = DEVICE_HIDDEN;
    WidgetVisible(m_counter, false);

    // The lens's models are optional: without a lens model the effect shows
    // the view as it is, without the others it draws nothing over it. An
    // init file says so with "NULL", which must not stop the bar's start;
    // any other name that finds nothing is a mistake in the data, told once.
    if (LensModelPresent(m_lensGeometry, "m_lensGeometry"))
        AfxLensSetLensGeometry(m_lensGeometry);
    if (LensModelPresent(m_lensHighlightGeometry, "m_lensHighlightGeometry"))
        AfxLensSetHighlightGeometry(m_lensHighlightGeometry);
    if (LensModelPresent(m_snapshotGeometry, "m_snapshotGeometry"))
        AfxLensSetSnapshotGeometry(m_snapshotGeometry);
    AfxLensSetCameraDistance(m_lensCameraDistance);

    // The further digit videos are optional.
    for (CounterDigit& digit : m_maxDigits)
        if (digit.m_video.Exist())
            VideoGotoStartKeyFrame(digit.m_video, digit.m_keyFrames[9]);

    m_clickEnabled = true;
    // The count goes on from the stored variable; without the variable it starts at 0 and lives in
    // the member alone.
    ResPtr picturesTaken(kPicturesTakenVariable);
    m_picturesTaken = 0;
    if (picturesTaken.Exist())
        VariableGetValue(picturesTaken, m_picturesTaken);
}

void PictureDeviceHandler::OnCameraButtonPressed(tavik::Resource*)
{
    if (m_deviceState != DEVICE_HIDDEN)
        return;
    // Emitted even when the journal turns out to be full and the device does not open.
    m_signalDeviceOpen.Emit();
    // Has to run before the page test below, as it fills m_nextFreePage.
    InitPictureCounter();
    // A full journal has closed the device and given the cursor back: it
    // must not open over that.
    if (m_nextFreePage == -1)
        return;
    ShowDevice(true);
    AfxDepthOfFieldModifyUVSamplingBegin(0.5f, 0.5f);
    EnableConnection(AiPopupContextualHandler::GetInstance().m_signalErrorPopupOk, this,
                     &PictureDeviceHandler::OnErrorPopupOk);
}

// Opening is accepted from hidden or closing, and closing from shown or opening, so a repeated
// call does nothing. Both directions just start fades; OnLensEndOfFade makes the final state
// change. An opening that is cut short goes straight to closing.
void PictureDeviceHandler::ShowDevice(bool show)
{
    AiUserControls& controls = AiUserControls::GetInstance();
    if (show) {
        if (m_deviceState != DEVICE_HIDDEN && m_deviceState != DEVICE_CLOSING)
            return;
        AfxLensEnable();
        WidgetVisible(m_counter, true);
        // Set to 0 right after the counter becomes visible, so that it does not flash at its old
        // alpha before the fade begins.
        BlendSetAlpha(m_counter, 0.0f);
        AfxLensFade(m_fadeTime, 1.0f);
        m_deviceFader.Fade(m_counter, m_fadeTime, 0.0f, 1.0f);
        m_deviceState = DEVICE_OPENING;
        controls.ShowHand(false, false);
        // Read before SetMode below replaces it; Leave goes back to this mode.
        m_returnMode = controls.GetMode();
        // A subnode counts as fixed by itself; for other contexts the current name is looked up in
        // the list from the init file.
        bool fixed = ContextIsCurrentASubnode();
        if (!fixed) {
            oxa::BasicString current;
            ContextGetCurrent(current);
            fixed = std::any_of(m_forceFixedNode.begin(), m_forceFixedNode.end(),
                                [&current](const ForcedFixedNode& entry) { return entry.m_node == current; });
        }
        controls.SetMode(fixed ? AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC
                               : AiUserControls::GAME_MODE_PICTURE_DEVICE);
    } else {
        if (m_deviceState != DEVICE_SHOWN && m_deviceState != DEVICE_OPENING)
            return;
        AfxLensFade(m_fadeTime, 0.0f);
        // Starts from the alpha the counter has now, so closing halfway through an opening does
        // not jump: at 0.4 it fades from 0.4 to 0.
        m_deviceFader.Fade(m_counter, m_fadeTime, BlendGetAlpha(m_counter), 0.0f);
        controls.ShowHand(true, false);
        m_deviceState = DEVICE_CLOSING;
    }
}

// The signal does not say which fade ended, so m_deviceState decides. Lens and counter stay on
// until a closing fade is over, or the fade out would not be seen.
void PictureDeviceHandler::OnLensEndOfFade()
{
    if (m_deviceState == DEVICE_OPENING) {
        m_deviceState = DEVICE_SHOWN;
    } else if (m_deviceState == DEVICE_CLOSING) {
        m_deviceState = DEVICE_HIDDEN;
        AfxLensDisable();
        WidgetVisible(m_counter, false);
    }
}

void PictureDeviceHandler::OnGameModeChange(AiUserControls::GameMode mode)
{
    // Any mode but the device's own two closes it. While m_clickEnabled is false an error popup is
    // waiting, and a mode change must then leave the device as it is.
    if (mode != AiUserControls::GAME_MODE_PICTURE_DEVICE && mode != AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC &&
        m_clickEnabled)
        ShowDevice(false);
}

void PictureDeviceHandler::InitPictureCounter()
{
    const int32_t page = AiJournal::GetInstance().GetNextFreePage();
    // A full journal has no digits to show: the refresh closes the device.
    if (page >= 0) {
        // Page 42 gives 0, 4 and 2, and each video jumps to the key frame of its digit. m_shown is
        // not changed here, so the refresh below still rolls each digit that differs from the one
        // SetPictureCounter set last.
        const uint32_t digits[3] = {static_cast<uint32_t>(page) / 100, static_cast<uint32_t>(page) % 100 / 10,
                                    static_cast<uint32_t>(page) % 10};
        for (int i = 0; i < 3; ++i)
            VideoGotoStartKeyFrame(m_digits[i].m_video, m_digits[i].m_keyFrames[digits[i]]);
    }
    RefreshPictureCounter();
}

void PictureDeviceHandler::RefreshPictureCounter() { ShowPageOrClose(AiJournal::GetInstance().GetNextFreePage()); }

// A page of -1 means that none is free. During opening the state is still hidden, so ShowDevice
// returns at once and just the cursor mode is set; after a picture has filled the last page, the
// same call starts the closing fade.
void PictureDeviceHandler::ShowPageOrClose(int32_t page)
{
    m_nextFreePage = page;
    if (page == -1) {
        ShowDevice(false);
        AiUserControls::GetInstance().SetCurrentCursorMode();
    } else {
        SetPictureCounter(page);
    }
}

// Rolls just the digits that change. From 109 to 110 the left digit stays, the centre plays key
// frames 0 to 1, and the right one plays 9 to 10. A roll covers the last step alone: going from 2
// to 5 plays 4 to 5.
void PictureDeviceHandler::SetPictureCounter(int32_t page)
{
    // Pages have at most three digits.
    const uint32_t value = static_cast<uint32_t>(std::clamp(page, 0, 999));
    const uint32_t digits[3] = {value / 100, value % 100 / 10, value % 10};
    for (int i = 0; i < 3; ++i) {
        CounterDigit& digit = m_digits[i];
        if (digit.m_shown == digits[i])
            continue;
        digit.m_shown = digits[i];
        // A 0 is reached by rolling on from 9.
        const uint32_t to = digits[i] == 0 ? 10 : digits[i];
        // The target is at least 1 here, so the index before it cannot wrap below zero.
        VideoPlay(digit.m_video, digit.m_keyFrames[to - 1], digit.m_keyFrames[to]);
    }
}

bool PictureDeviceHandler::IsCounterRolling()
{
    return std::any_of(std::begin(m_digits), std::end(m_digits),
                       [](const CounterDigit& digit) { return VideoIsPlaying(digit.m_video); });
}

void PictureDeviceHandler::OnMouse(const tavik::MouseEvent& event)
{
    // During a fade, or while an error popup waits, both buttons are ignored.
    if (event.m_State != tavik::MouseEvent::STATE_PRESSED || m_deviceState != DEVICE_SHOWN || !m_clickEnabled)
        return;
    if (event.m_Button == tavik::MouseEvent::BUTTON_LEFT) {
        // A click made while the counter still rolls is dropped, not kept for later.
        if (IsCounterRolling())
            return;
        // Enabled before the grab is requested, so that OnGrab is already listening when the
        // signal comes.
        EnableConnection(AfxGrabGetSignalGrab(), this, &PictureDeviceHandler::OnGrab);
        AfxGrabEnable();
        if (m_pictureDeviceChargeSound.Exist()) {
            SoundStop(m_pictureDeviceChargeSound);
            SoundPlayOver(m_pictureDeviceChargeSound);
        }
        AfxPictureEnable();
        for (ResPtr* interpolator : {&m_intensityInterpolator, &m_fadeInterpolator, &m_snapshotInterpolator}) {
            // Rewound first, so that the effect of each picture runs from its beginning.
            InterpolatorReset(*interpolator);
            InterpolatorPlay(*interpolator);
        }
        // Tells of the accepted click, not of a stored picture: OnGrab learns whether the save
        // worked.
        m_signalPictureTaken.Emit();
    } else if (event.m_Button == tavik::MouseEvent::BUTTON_RIGHT) {
        Leave(false);
    }
}

void PictureDeviceHandler::OnKey(const tavik::KeyEvent& event)
{
    if (event.m_Key == detail::kMenuKey && m_deviceState == DEVICE_SHOWN && m_clickEnabled)
        Leave(true);
}

// Does not call ShowDevice itself: OnGameModeChange closes the device when the restored mode is
// not one of the device's own.
void PictureDeviceHandler::Leave(bool fromKey)
{
    AiUserControls::GetInstance().SetMode(m_returnMode);
    if (!fromKey)
        DisableConnection(AiPopupContextualHandler::GetInstance().m_signalErrorPopupOk, this,
                          &PictureDeviceHandler::OnErrorPopupOk);
    AfxDepthOfFieldModifyUVSamplingEnd();
    m_signalDeviceCancel.Emit();
}

void PictureDeviceHandler::OnGrab(orvo::Texture* texture)
{
    // One grab per click: further ones are ignored until OnMouse enables the connection again.
    DisableConnection(AfxGrabGetSignalGrab(), this, &PictureDeviceHandler::OnGrab);
    AiJournal& journal = AiJournal::GetInstance();
    // m_nextFreePage moves on only after a successful save, so after an error the next click tries
    // the same page again.
    const IOError error = journal.SetPicture(m_nextFreePage, texture);
    AiUserControls& controls = AiUserControls::GetInstance();
    if (error != IO_ERROR_NONE) {
        // Clicks and the mode change connection go off before the popup opens, so that a mode
        // change cannot close the device beneath it. OnErrorPopupOk reverses these steps and hides
        // the hand again.
        m_clickEnabled = false;
        controls.ShowHand(true, false);
        DisableConnection(controls.m_signalGameModeChange, this, &PictureDeviceHandler::OnGameModeChange);
        AiPopupContextualHandler::GetInstance().PopupError(error, AiPopupContextualHandler::ErrorSubject::Picture);
        return;
    }
    ShowPageOrClose(journal.GetNextFreePage());
    // Failed saves have returned above and are not counted.
    ++m_picturesTaken;
    ResPtr picturesTaken(kPicturesTakenVariable);
    if (picturesTaken.Exist())
        VariableSetValue(picturesTaken, m_picturesTaken);
}

void PictureDeviceHandler::OnErrorPopupOk()
{
    m_clickEnabled = true;
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ShowHand(false, false);
    EnableConnection(controls.m_signalGameModeChange, this, &PictureDeviceHandler::OnGameModeChange);
}

void PictureDeviceHandler::OnFadeValue(tavik::Resource*, ozm_base::Any& value)
{
    AfxPictureSetFade(ClampedFloat(value));
}

void PictureDeviceHandler::OnIntensityValue(tavik::Resource*, ozm_base::Any& value)
{
    AfxPictureSetIntensity(ClampedFloat(value));
}

void PictureDeviceHandler::OnSnapshotValue(tavik::Resource*, ozm_base::Any& value)
{
    // Without a snapshot model there is no material to scroll.
    if (!m_snapshotMaterial.Exist())
        return;
    const float* scalar = value.Get<float>();
    // Back to the origin first, so that the value is the whole offset and does not add to the
    // previous one. A value that holds no float gives an offset of 0.
    PfxUvReset(m_snapshotMaterial, 0);
    PfxUvTranslate(m_snapshotMaterial, 0, 0.0f, scalar ? *scalar : 0.0f);
}

// Runs once for each interpolator that finishes. While another is still playing it returns, so the
// longest one decides when the picture effect ends.
void PictureDeviceHandler::OnInterpolatorFinished(tavik::Resource*)
{
    for (ResPtr* interpolator : {&m_fadeInterpolator, &m_intensityInterpolator, &m_snapshotInterpolator})
        if (InterpolatorIsPlaying(*interpolator))
            return;
    AfxPictureDisable();
    if (m_snapshotMaterial.Exist())
        PfxUvReset(m_snapshotMaterial, 0);
}

} // namespace ai
