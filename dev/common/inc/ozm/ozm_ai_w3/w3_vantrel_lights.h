#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The 36 lights of the vantrel puzzle room and the glows beside them. Each
// light's blend alpha follows its own clone of one reference interpolator,
// whose animations are the light's rest, rise, hold, fall and flash. The
// lights show a count, chain up or down one after another, or flash all at
// once; four glow groups follow the chain at fixed lights.
class w3_vantrel_lights : public Ai {
public:
    enum light_action : uint8_t { LIGHT_ACTION_OFF = 0, LIGHT_ACTION_ON = 1 };
    enum Mode : uint8_t { MODE_EXTINGUISHING = 0, MODE_LIGHTING = 1, MODE_FLASH = 2, MODE_IDLE = 3 };
    // The reference interpolator's animations.
    enum Animation : uint32_t { ANIM_REST = 0, ANIM_RISE = 1, ANIM_HOLD = 2, ANIM_FALL = 3, ANIM_FLASH = 4 };

    static constexpr uint32_t kLights = 36;
    static constexpr uint8_t kLastLight = kLights - 1;
    static constexpr uint32_t kGroups = 4;
    static constexpr uint32_t kSideGlows = 2 * kGroups;
    // The light each glow group follows.
    static constexpr uint8_t kGroupLights[kGroups] = {0, 3, 10, 35};

    using LightSwitchedSignal = oxa::Signal<oxa::DescArg1<void, uint8_t>, 1>;
    using LightActionSignal = oxa::Signal<oxa::DescArg1<void, light_action>, 1>;
    using FlashPeakSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    static Ai* Create();
    ~w3_vantrel_lights() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // A chain that lights `from` to `to` one after another.
    void LightUp(uint8_t from, uint8_t to);
    // A chain that puts out `from` down to `to`.
    void LightDown(uint8_t from, uint8_t to);
    void Flash();
    void SwitchOffLights();
    void SwitchOffGroups();
    // The first `count` lights lit, the others at rest, then the groups by
    // the total power.
    void ShowLights(uint8_t count, bool lit);
    void ShowGroupsForPower();

    LightActionSignal& GetSignalLightAction() { return m_lightActionSignal; }
    FlashPeakSignal& GetSignalFlashPeak() { return m_flashPeakSignal; }

    // Probes.
    Mode GetMode() const { return m_mode; }
    bool IsLightLit(uint32_t light) const { return m_lightLit[light] != 0; }
    bool IsGroupLit(uint32_t group) const { return m_groupLit[group] != 0; }
    int8_t GetCurrentIndex() const { return m_currentIndex; }
    int8_t GetTargetIndex() const { return m_targetIndex; }
    ResPtr& GetLightClone(uint32_t light) { return m_lightClones[light]; }
    ResPtr& GetGroupClone(uint32_t group) { return m_groupClones[group]; }

    void OnLightValueChanged(tavik::Resource* clone, ozm_base::Any& value, uint32_t light);
    void OnGroupValueChanged(tavik::Resource* clone, ozm_base::Any& value, uint32_t group);
    void OnLightSwitched(uint8_t light);

private:
    // Restarts the clone on the animation.
    static void Restart(ResPtr& clone, Animation animation);
    ResPtr MakeClone(uint32_t randomRange);
    void DestroyClones();

    LightSwitchedSignal m_lightSwitchedSignal;
    ResPtr m_lights[kLights];
    ResPtr m_side_glows[kSideGlows];
    ResPtr m_tuning_glow;
    ResPtr m_reference_interpolator;
    ResPtr m_lightClones[kLights];
    ResPtr m_groupClones[kGroups];
    uint8_t m_lightLit[kLights] = {};
    uint8_t m_groupLit[kGroups] = {};
    int8_t m_currentIndex = 0;
    int8_t m_targetIndex = 0;
    uint8_t m_flashReported = 0;
    Mode m_mode = MODE_IDLE;
    LightActionSignal m_lightActionSignal;
    FlashPeakSignal m_flashPeakSignal;
};

} // namespace ai
