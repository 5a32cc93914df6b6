/*
 * Connects the options page for the cursor's speed, side, colour and transparency, and for the
 * camera's speed, with the options manager. Handlers turn a slider position or a pressed button
 * into a value and store it; RefreshControls reads the stored values and sets the widgets to
 * match, on the first frame and after the defaults are restored. Sliders convert with RangeValue
 * one way and RangePosition the other, between limits read from the init data. The side and colour
 * buttons act as groups with one selected member, which the handlers maintain by hand.
 */
#include <ozm_ai_w6/AiCursorMenu.h>

#include "../menu/MenuInit.h"
#include "NestedInit.h"
#include "OptionRange.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

namespace {

using menu::PlayButtonAction;
using menu::ReadHandle;
using options::RangePosition;
using options::ReadNested;
using options::RangeValue;

constexpr uint32_t kCursorMenuLevel = 5;

using menu::Options;

} // namespace

Ai* AiCursorMenu::Create() { return CreateLogic<AiCursorMenu>(); }

void AiCursorMenu::OnLoadInitStruct(InitStruct& init)
{
    AiOptions::OnLoadInitStruct(init);
    ReadHandle(init, "m_handleftButton", m_handLeftButton, "");
    ReadHandle(init, "m_handrightButton", m_handRightButton, "");
    // These limits, like the transparency limits further down, serve both directions: the handlers
    // use them to turn a position into a value, and RefreshControls to turn the value back.
    // Storing with one pair and showing with another would make a slider jump when the page is
    // opened again.
    init.ReadMember("m_minCursorSpeed", m_minCursorSpeed, 0.001f);
    init.ReadMember("m_maxCursorSpeed", m_maxCursorSpeed, 0.003f);
    init.ReadMember("m_minCameraSpeed", m_minCameraSpeed, 0.1f);
    init.ReadMember("m_maxCameraSpeed", m_maxCameraSpeed, 2.0f);
    ReadNested(init, "m_speed_slider", m_speedSlider);
    ReadNested(init, "m_camera_slider", m_cameraSlider);
    ReadNested(init, "m_transparency_slider", m_transparencySlider);
    // The order of the buttons matters: a button's index in this array is the number stored as the
    // eCursorColor.
    InitReadArray(init, "m_cursorColorButtons", m_cursorColorButtons, "");
    ReadNested(init, "m_transparencyZone", m_transparencyZone);
    ReadNested(init, "m_speedZone", m_speedZone);
    ReadNested(init, "m_cameraZone", m_cameraZone);
    init.ReadMember("m_minTransparency", m_minTransparency, 0.1f);
    init.ReadMember("m_maxTransparency", m_maxTransparency, 1.0f);
}

void AiCursorMenu::OnActivate()
{
    AiOptions::OnActivate();
    AiUserControls& controls = AiUserControls::GetInstance();
    constexpr AiUserControls::CursorState button = AiUserControls::CURSOR_STATE_BUTTON;
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_handRightButton), this,
                                    &AiCursorMenu::OnHandRightPress, m_handRightButton, button);
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_handLeftButton), this,
                                    &AiCursorMenu::OnHandLeftPress, m_handLeftButton, button);
    WidgetButtonSetState(m_cursorButton, BUTTON_STATE_SELECTED);
    // All colours share one handler, which tells them apart by the resource it is given.
    for (ResPtr& color : m_cursorColorButtons)
        controls.ConnectContextualClick(WidgetButtonGetSignalPress(color), this, &AiCursorMenu::OnCursorColorPress,
                                        color, button);
    // Transparency follows the slider's position changes, so it is stored while the slider is
    // moving. The two speeds below are connected to the release signal and are stored when the
    // player lets go.
    Connect(WidgetSliderGetSignalPositionChange(m_transparencySlider.GetSliderWidget()), this,
            &AiCursorMenu::OnTransparencyChanged, 0);
    m_transparencyZone.OnActivate();
    m_speedZone.OnActivate();
    m_cameraZone.OnActivate();
    m_speedSlider.OnActivate();
    Connect(WidgetSliderGetSignalReleased(m_speedSlider.GetSliderWidget()), this, &AiCursorMenu::OnSpeedReleased,
            0);
    m_cameraSlider.OnActivate();
    Connect(WidgetSliderGetSignalReleased(m_cameraSlider.GetSliderWidget()), this,
            &AiCursorMenu::OnCameraReleased, 0);
    m_transparencySlider.OnActivate();
    // The widgets get the stored values with the first frame, not during activation. The same
    // method serves ApplyDefaults directly.
    m_firstFrame.Arm<&AiCursorMenu::RefreshControls>(*this, kCursorMenuLevel);
}

void AiCursorMenu::OnDesactivate()
{
    AiOptions::OnDesactivate();
    AiMenuManager::GetInstance().SetLastOptionsMenu(static_cast<AiMenuManager::eMenu>(3));
}

void AiCursorMenu::OnSpeedReleased(tavik::Resource*, float position)
{
    Options().SetCursorSpeed(RangeValue(position, m_minCursorSpeed, m_maxCursorSpeed));
}

void AiCursorMenu::OnCameraReleased(tavik::Resource*, float position)
{
    Options().SetCameraSpeed(RangeValue(position, m_minCameraSpeed, m_maxCameraSpeed));
}

void AiCursorMenu::OnTransparencyChanged(tavik::Resource*, float position)
{
    Options().SetCursorTransparency(RangeValue(position, m_minTransparency, m_maxTransparency));
}

// Carries values one way, from the manager to the widgets, so it can be called whenever the stored
// options have changed behind the page's back.
void AiCursorMenu::RefreshControls()
{
    const AiOptionsManager& options = Options();
    // Positions outside [0, 1] go to the sliders as they are.
    WidgetSliderSetPosition(m_speedSlider.GetSliderWidget(),
                            RangePosition(options.GetCursorSpeed(), m_minCursorSpeed, m_maxCursorSpeed));
    WidgetSliderSetPosition(m_cameraSlider.GetSliderWidget(),
                            RangePosition(options.GetCameraSpeed(), m_minCameraSpeed, m_maxCameraSpeed));
    // A side other than these two leaves both buttons in the state they had.
    switch (options.GetCursorSide()) {
    case AiOptionsManager::CURSOR_SIDE_RIGHT:
        WidgetButtonSetState(m_handRightButton, BUTTON_STATE_SELECTED);
        WidgetButtonSetState(m_handLeftButton, BUTTON_STATE_NORMAL);
        break;
    case AiOptionsManager::CURSOR_SIDE_LEFT:
        WidgetButtonSetState(m_handRightButton, BUTTON_STATE_NORMAL);
        WidgetButtonSetState(m_handLeftButton, BUTTON_STATE_SELECTED);
        break;
    }
    // Every button is set to normal before the stored one is selected, which clears an earlier
    // choice. With colour 2 stored, button 2 ends up selected and the others normal; a stored
    // value of kColorCount or more leaves none selected.
    for (uint32_t i = 0; i < kColorCount; ++i) {
        WidgetButtonSetState(m_cursorColorButtons[i], BUTTON_STATE_NORMAL);
        if (i == options.GetCursorColor())
            WidgetButtonSetState(m_cursorColorButtons[i], BUTTON_STATE_SELECTED);
    }
    WidgetSliderSetPosition(m_transparencySlider.GetSliderWidget(),
                            RangePosition(options.GetCursorTransparency(), m_minTransparency, m_maxTransparency));
}

// Stores the side and then sets both buttons, because selecting one does not by itself release the
// other here. Pressing the side already chosen stores it again and changes nothing on the page.
void AiCursorMenu::OnHandRightPress(tavik::Resource*, bool& handled, bool&)
{
    PlayButtonAction();
    handled = true;
    Options().SetCursorSide(AiOptionsManager::CURSOR_SIDE_RIGHT);
    WidgetButtonSetState(m_handRightButton, BUTTON_STATE_SELECTED);
    WidgetButtonSetState(m_handLeftButton, BUTTON_STATE_NORMAL);
}

void AiCursorMenu::OnHandLeftPress(tavik::Resource*, bool& handled, bool&)
{
    PlayButtonAction();
    handled = true;
    Options().SetCursorSide(AiOptionsManager::CURSOR_SIDE_LEFT);
    WidgetButtonSetState(m_handRightButton, BUTTON_STATE_NORMAL);
    WidgetButtonSetState(m_handLeftButton, BUTTON_STATE_SELECTED);
}

// The signal brings the button but not its number, so the number is found through the widget
// states: all buttons go to normal, the pressed one is selected, and the loop looks for the
// selected one.
void AiCursorMenu::OnCursorColorPress(tavik::Resource* button, bool&, bool&)
{
    PlayButtonAction();
    // Clearing has to come before the search. If button 0 was chosen and button 2 is pressed, only
    // 2 is left selected and colour 2 is stored; without the clearing, the loop would store 0 as
    // well, and a press on a lower number than the old choice would end with the old colour.
    for (ResPtr& color : m_cursorColorButtons)
        WidgetButtonSetState(color, BUTTON_STATE_NORMAL);
    WidgetButtonSetState(ResPtr(button), BUTTON_STATE_SELECTED);
    for (uint32_t i = 0; i < kColorCount; ++i)
        if (WidgetButtonGetState(m_cursorColorButtons[i]) == BUTTON_STATE_SELECTED)
            Options().SetCursorColor(static_cast<AiOptionsManager::eCursorColor>(i));
}

// The widgets are refreshed after the manager has its defaults, as they would otherwise show the
// old values again.
void AiCursorMenu::ApplyDefaults()
{
    Options().DefaultCursorOptions();
    RefreshControls();
}

} // namespace ai
