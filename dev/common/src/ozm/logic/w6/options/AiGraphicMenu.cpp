/*
 * Puts the graphics options on screen and writes changes to the options service as they are made.
 * OnActivate connects the controls, switches off the rows whose option is not available and notes
 * three starting values; RefreshControls moves the stored options into the widgets. Slider
 * positions from 0 to 1 are mapped to values by the helpers in OptionRange.h, while the resolution
 * uses three fixed steps. After a checkbox change CheckReload compares the present values with the
 * noted ones and may ask for a node reload on exit. The resolution is also kept in
 * m_pendingResolution, which OK checks before leaving.
 */
#include <ozm_ai_w6/AiGraphicMenu.h>

#include "../menu/MenuInit.h"
#include "NestedInit.h"
#include "OptionRange.h"
#include "WideText.h"

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

#include <iterator>

namespace ai {

namespace {

using menu::ReadHandle;
using options::ClampPosition;
using options::ClampToRange;
using options::RangePosition;
using options::RangeValue;
using options::ReadNested;

constexpr uint32_t kGraphicMenuLevel = 5;
// OnVisualEffects stores 3 for a checked box and 1 for an unchecked one. RefreshControls ticks the
// box at 3, so any other stored level shows as unchecked.
constexpr uint32_t kAnimationFull = 3;
constexpr uint32_t kAnimationReduced = 1;

using menu::Options;

// The service keeps its depth-of-field accessors protected: this page is
// the one place that shows and sets the option.
class DepthOfField : public AiOptionsManager {
public:
    // C++ lets a derived class form a pointer to a protected base member only by naming the member
    // through itself, hence &DepthOfField:: here. The pointer still belongs to the base, so it
    // works on a plain AiOptionsManager and no DepthOfField object is needed.
    static bool Enabled(const AiOptionsManager& options) { return (options.*&DepthOfField::GetDOFEnable)(); }
    static bool Available(const AiOptionsManager& options) { return (options.*&DepthOfField::GetDOFAvailable)(); }
    // Stays off where depth of field is not available; applied at once.
    static void Set(AiOptionsManager& options, bool enable) { (options.*&DepthOfField::SetDOFEnable)(enable); }
};

// Gives the slider handle its resting place for a resolution index, with 2 and anything above it
// at 1.0. The places lie inside the bands that ResolutionAt cuts at 0.25 and 0.75, so a snapped
// handle maps back to the same index as long as the maximum allows it.
float SnappedPosition(uint32_t resolution)
{
    return resolution == 0 ? 0.0f : resolution == 1 ? 0.5f : 1.0f;
}

} // namespace

Ai* AiGraphicMenu::Create() { return CreateLogic<AiGraphicMenu>(); }

// Finds the band that x falls in and holds the result down to maxResolution, the highest index
// allowed. With a maximum of 1, x = 0.9 fails both position tests but meets maxResolution == 1 and
// gives 1; with a maximum of 0 the result is 0 for any position.
uint32_t AiGraphicMenu::ResolutionAt(float x, uint32_t maxResolution)
{
    if (x < 0.25f || maxResolution == 0)
        return 0;
    if (x < 0.75f || maxResolution == 1)
        return 1;
    return 2;
}

// Repeats the cut points of ResolutionAt. Moving one set without the other would make the text
// name a different step from the one chosen on release.
const char16_t* AiGraphicMenu::ResolutionText(float x)
{
    return x < 0.25f ? u"640 x 480" : x < 0.75f ? u"800 x 600" : u"1024 x 768";
}

void AiGraphicMenu::OnLoadInitStruct(InitStruct& init)
{
    AiOptions::OnLoadInitStruct(init);
    ReadNested(init, "m_checkBox_DOF", m_checkBoxDOF);
    ReadNested(init, "m_checkBox_waterEffect", m_checkBoxWaterEffect);
    ReadNested(init, "m_checkBox_visualEffects", m_checkBoxVisualEffects);
    ReadNested(init, "m_brightnessSlider", m_brightnessSlider);
    ReadNested(init, "m_contrastSlider", m_contrastSlider);
    ReadNested(init, "m_gammaSlider", m_gammaSlider);
    ReadNested(init, "m_resolutionSlider", m_resolutionSlider);
    ReadNested(init, "m_zones", m_zones);
    // The ends of the slider ranges. The contrast has no upper end here because ContrastMax
    // supplies it.
    init.ReadMember("m_minContrast", m_minContrast, 0.3f);
    init.ReadMember("m_minBrightness", m_minBrightness, -0.5f);
    init.ReadMember("m_maxBrightness", m_maxBrightness, 0.5f);
    init.ReadMember("m_minGamma", m_minGamma, 0.5f);
    init.ReadMember("m_maxGamma", m_maxGamma, 2.0f);
    ReadHandle(init, "m_depthOfFieldToolTipWdg", m_depthOfFieldToolTipWdg, "w6_z06_n071.graphics_menu_ui.dof_tooltips");
    ReadHandle(init, "m_depthOfFieldNotAvailableText", m_depthOfFieldNotAvailableText,
               "w6_z06_n071.t_graphics_menu.tooltips.dof_unavailable");
    ReadHandle(init, "m_brightnessScroll", m_brightnessScroll, "w6_z06_n071.graphics_menu_ui.brightness_scroll");
    ReadHandle(init, "m_brightnessScrollText", m_brightnessScrollText,
               "w6_z06_n071.graphics_menu_ui.brightness_value_text");
    ReadHandle(init, "m_contrastScroll", m_contrastScroll, "w6_z06_n071.graphics_menu_ui.contrast_scroll");
    ReadHandle(init, "m_contrastScrollText", m_contrastScrollText, "w6_z06_n071.graphics_menu_ui.contrast_value_text");
    ReadHandle(init, "m_gammaScroll", m_gammaScroll, "w6_z06_n071.graphics_menu_ui.gamma_scroll");
    ReadHandle(init, "m_gammaScrollText", m_gammaScrollText, "w6_z06_n071.graphics_menu_ui.gamma_value_text");
}

void AiGraphicMenu::OnActivate()
{
    AiOptions::OnActivate();
    CameraSetViewport(0.0f, 0.0f, 1.0f, 1.0f);
    // The frame's own connection of OK, which calls this page's override.
    EnableConnection(WidgetButtonGetSignalPress(m_okButton), static_cast<AiOptions*>(this),
                     &AiOptions::OnOkButtonPress);
    m_checkBoxDOF.OnActivate();
    m_checkBoxWaterEffect.OnActivate();
    m_checkBoxVisualEffects.OnActivate();
    Connect(m_checkBoxDOF.m_signalCheckChanged, this, &AiGraphicMenu::OnDepthOfField, 0);
    Connect(m_checkBoxWaterEffect.m_signalCheckChanged, this, &AiGraphicMenu::OnWaterEffect, 0);
    Connect(m_checkBoxVisualEffects.m_signalCheckChanged, this, &AiGraphicMenu::OnVisualEffects, 0);
    WidgetButtonSetState(m_graphicButton, BUTTON_STATE_SELECTED);

    const AiOptionsManager& options = Options();
    // A slider whose option is not available is neither activated nor connected, so moving it does
    // not write the option.
    if (options.IsBrightnessAvailable()) {
        m_brightnessSlider.OnActivate();
        Connect(WidgetSliderGetSignalPositionChange(m_brightnessSlider.GetSliderWidget()), this,
                &AiGraphicMenu::OnBrightnessChanged, 0);
        m_brightnessSlider.UpdateText(true);
    }
    if (options.IsContrastAvailable()) {
        m_contrastSlider.OnActivate();
        Connect(WidgetSliderGetSignalPositionChange(m_contrastSlider.GetSliderWidget()), this,
                &AiGraphicMenu::OnContrastChanged, 0);
        m_contrastSlider.UpdateText(true);
    }
    if (options.IsGammaCorrectionAvailable()) {
        m_gammaSlider.OnActivate();
        Connect(WidgetSliderGetSignalPositionChange(m_gammaSlider.GetSliderWidget()), this,
                &AiGraphicMenu::OnGammaChanged, 0);
        // The page writes the gamma's own text.
        m_gammaSlider.UpdateText(false);
    }
    m_resolutionSlider.OnActivate();
    Connect(WidgetSliderGetSignalReleased(m_resolutionSlider.GetSliderWidget()), this,
            &AiGraphicMenu::OnResolutionReleased, 0);
    Connect(WidgetSliderGetSignalPositionChange(m_resolutionSlider.GetSliderWidget()), this,
            &AiGraphicMenu::OnResolutionChanged, 0);
    // As with the gamma, the page supplies the text: OnResolutionChanged writes the screen size.
    m_resolutionSlider.UpdateText(false);
    // RefreshControls is armed here rather than called, so the widgets are filled later, when the
    // handlers above are connected.
    m_firstFrame.Arm<&AiGraphicMenu::RefreshControls>(*this, kGraphicMenuLevel);
    for (MenuElementZone& zone : m_zones)
        zone.OnActivate();

    // Ties each optional slider to its row and to the two widgets that must vanish with it. An
    // option that becomes optional later needs an entry here as well as a test around its slider
    // above.
    const struct {
        bool available;
        Zone zone;
        const ResPtr* scroll;
        const ResPtr* text;
    } optional[] = {{options.IsBrightnessAvailable(), ZONE_BRIGHTNESS, &m_brightnessScroll, &m_brightnessScrollText},
                    {options.IsContrastAvailable(), ZONE_CONTRAST, &m_contrastScroll, &m_contrastScrollText},
                    {options.IsGammaCorrectionAvailable(), ZONE_GAMMA, &m_gammaScroll, &m_gammaScrollText}};
    for (const auto& row : optional) {
        if (row.available)
            continue;
        // The zones were activated just above, so this call has the last word on their state.
        m_zones[row.zone].Enable(false);
        WidgetVisible(*row.scroll, false);
        WidgetVisible(*row.text, false);
    }

    // The SWITCH values arrive in OnZoneClick as the index into its boxes array: visual effects,
    // depth of field, water effect. The order there and these values must agree.
    ConnectWithUserData(WidgetGetSignalClick(m_zones[ZONE_VISUAL_EFFECTS].GetZoneWidget()), this,
                        &AiGraphicMenu::OnZoneClick, uint32_t{SWITCH_VISUAL_EFFECTS}, 1);
    ConnectWithUserData(WidgetGetSignalClick(m_zones[ZONE_DEPTH_OF_FIELD].GetZoneWidget()), this,
                        &AiGraphicMenu::OnZoneClick, uint32_t{SWITCH_DEPTH_OF_FIELD}, 1);
    ConnectWithUserData(WidgetGetSignalClick(m_zones[ZONE_WATER_EFFECT].GetZoneWidget()), this,
                        &AiGraphicMenu::OnZoneClick, uint32_t{SWITCH_WATER_EFFECT}, 1);

    // Starting values for CheckReload, read before the player can change a box. Read any later, a
    // changed value could pass for the starting one and the reload would be missed.
    m_waterEffectAtActivation = options.GetWaterEffectEnable();
    m_animationLevelAtActivation = options.GetAnimationLevel();
    m_dofAtActivation = DepthOfField::Enabled(options);
    // RefreshControls disables the box in this same case; the tooltip then carries the text for an
    // unavailable option.
    if (!DepthOfField::Available(options))
        WidgetTextSetText(m_depthOfFieldToolTipWdg, m_depthOfFieldNotAvailableText);
}

void AiGraphicMenu::OnDesactivate()
{
    AiOptions::OnDesactivate();
    // 6 is also the number that AiOptions::OnGraphicButtonPress uses for this page; keep the two
    // equal.
    AiMenuManager::GetInstance().SetLastOptionsMenu(static_cast<AiMenuManager::eMenu>(6));
}

void AiGraphicMenu::OnBrightnessChanged(tavik::Resource*, float position)
{
    // With ends of -0.5 and 0.5, position 0.75 gives -0.5 + 1.0 * 0.75 = 0.25.
    Options().SetBrightness(RangeValue(position, m_minBrightness, m_maxBrightness));
}

void AiGraphicMenu::OnContrastChanged(tavik::Resource*, float position)
{
    Options().SetContrast(RangeValue(position, m_minContrast, ContrastMax()));
}

// With ends of 0.5 and 2.0, the middle position gives 0.5 + 1.5 * 0.5 = 1.25, and the same number
// is stored and shown.
void AiGraphicMenu::OnGammaChanged(tavik::Resource*, float position)
{
    const float gamma = RangeValue(position, m_minGamma, m_maxGamma);
    Options().SetGammaCorrection(gamma);
    options::SetWideText(m_gammaSlider.GetTextWidget(), options::FormatHundredths(gamma));
}

// Bound to the release and not to the position change, so a drag sets the resolution once, at its
// end. With a maximum of 2, a release at 0.6 gives index 1 and the handle jumps to 0.5.
void AiGraphicMenu::OnResolutionReleased(tavik::Resource*, float position)
{
    AiOptionsManager& options = Options();
    m_pendingResolution = ResolutionAt(position, options.GetMaxGameResolution());
    options.SetGameResolution(static_cast<AiOptionsManager::eGameResolution>(m_pendingResolution));
    WidgetSliderSetPosition(m_resolutionSlider.GetSliderWidget(), SnappedPosition(m_pendingResolution));
}

void AiGraphicMenu::OnResolutionChanged(tavik::Resource*, float position)
{
    options::SetWideText(m_resolutionSlider.GetTextWidget(), tavik::WideString(ResolutionText(position)));
}

void AiGraphicMenu::OnDepthOfField(CheckboxHandler*, bool value)
{
    DepthOfField::Set(Options(), value);
    CheckReload();
}

void AiGraphicMenu::OnWaterEffect(CheckboxHandler*, bool value)
{
    Options().SetWaterEffectEnable(value);
    CheckReload();
}

void AiGraphicMenu::OnVisualEffects(CheckboxHandler*, bool value)
{
    Options().SetAnimationLevel(static_cast<AiOptionsManager::eAnimationLevel>(value ? kAnimationFull
                                                                                     : kAnimationReduced));
    CheckReload();
}

// The three checkbox handlers store their value before calling this, because the test reads the
// service and not the boxes. One difference is enough to make the request.
void AiGraphicMenu::CheckReload()
{
    const AiOptionsManager& options = Options();
    // Going back to the first values keeps the request.
    if (options.GetWaterEffectEnable() != m_waterEffectAtActivation ||
        options.GetAnimationLevel() != m_animationLevelAtActivation ||
        DepthOfField::Enabled(options) != m_dofAtActivation)
        AiMenuManager::GetInstance().SetReloadNodeOnExit(true);
}

// Does for a row what a click on its box would do. An index outside the table or a disabled box
// returns with handled and stop untouched.
void AiGraphicMenu::OnZoneClick(tavik::Resource*, bool& handled, bool& stop, uint32_t which)
{
    CheckboxHandler* const boxes[] = {&m_checkBoxVisualEffects, &m_checkBoxDOF, &m_checkBoxWaterEffect};
    if (which >= std::size(boxes))
        return;
    CheckboxHandler& box = *boxes[which];
    if (!box.IsEnabled())
        return;
    handled = stop = true;
    box.Check(!box.IsChecked());
    // Called by name rather than through a table of member pointers, whose
    // call GCC's sanitizer build takes for a read of an unset value.
    const bool checked = box.IsChecked();
    // These numbers follow the order of the boxes array, so a reordered table needs the branches
    // changed with it.
    if (which == 0)
        OnVisualEffects(&box, checked);
    else if (which == 1)
        OnDepthOfField(&box, checked);
    else
        OnWaterEffect(&box, checked);
}

// Runs after activation and from ApplyDefaults. A stored value is held within its range before it
// becomes a position: a gamma of 3.0 on the range 0.5 to 2.0 becomes 2.0, then (2.0 - 0.5) / 1.5 =
// 1.0, the end of the slider. A NaN becomes 0.5 and shows at position 0.
void AiGraphicMenu::RefreshControls()
{
    const AiOptionsManager& options = Options();
    // Brings the pending value in line with the service, so OK finds no difference unless one of
    // them changes afterwards.
    m_pendingResolution = options.GetGameResolution();
    WidgetSliderSetPosition(m_resolutionSlider.GetSliderWidget(), SnappedPosition(m_pendingResolution));
    const float gamma = ClampToRange(options.GetGammaCorrection(), m_minGamma, m_maxGamma);
    WidgetSliderSetPosition(m_gammaSlider.GetSliderWidget(),
                            ClampPosition(RangePosition(gamma, m_minGamma, m_maxGamma)));
    const float contrast = ClampToRange(options.GetContrast(), m_minContrast, ContrastMax());
    WidgetSliderSetPosition(m_contrastSlider.GetSliderWidget(),
                            ClampPosition(RangePosition(contrast, m_minContrast, ContrastMax())));
    // On the range -0.5 to 0.5, a brightness of 0 sits in the middle: (0 + 0.5) / 1.0 = 0.5.
    const float brightness = ClampToRange(options.GetBrightness(), m_minBrightness, m_maxBrightness);
    WidgetSliderSetPosition(m_brightnessSlider.GetSliderWidget(),
                            ClampPosition(RangePosition(brightness, m_minBrightness, m_maxBrightness)));
    m_checkBoxDOF.Check(DepthOfField::Enabled(options));
    m_checkBoxDOF.Enable(DepthOfField::Available(options));
    m_checkBoxWaterEffect.Check(options.GetWaterEffectEnable());
    m_checkBoxVisualEffects.Check(options.GetAnimationLevel() == kAnimationFull);
}

// Sets the resolution again if the service no longer holds the one last chosen or shown here. The
// base call comes last because it leaves for the main menu.
void AiGraphicMenu::OnOkButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    AiOptionsManager& options = Options();
    if (m_pendingResolution != options.GetGameResolution())
        options.SetGameResolution(static_cast<AiOptionsManager::eGameResolution>(m_pendingResolution));
    AiOptions::OnOkButtonPress(button, handled, stop);
}

void AiGraphicMenu::ApplyDefaults()
{
    Options().DefaultGraphicsOptions(false);
    // Besides filling the widgets, this takes the reset resolution into m_pendingResolution.
    // Without it OK could see a difference and put the earlier resolution back.
    RefreshControls();
}

} // namespace ai
