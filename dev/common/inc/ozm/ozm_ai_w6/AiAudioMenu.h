#pragma once

#include <ozm_ai_w6/AiOptions.h>

#include <ozm_ai_global/CheckboxHandler.h>
#include <ozm_ai_global/MenuElementZone.h>
#include <ozm_ai_global/SliderHandler.h>

#include <cstdint>

namespace ai {

// The sound page: switches for all sound and for music, their volumes on a
// logarithmic scale, and how often music plays.
class AiAudioMenu : public AiOptions {
public:
    static Ai* Create();

    AiAudioMenu() = default;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ApplyDefaults() override;

    void RefreshControls();

    // Decibels of the service (-96 to 0) and slider positions (0 to 1).
    static float PositionToDecibels(float position);
    static float DecibelsToPosition(float decibels);
    // How often music plays at slider position x, within [0.1, 1].
    static float FrequencyAt(float position);

private:
    void OnOverallVolume(tavik::Resource* slider, float position);
    void OnMusicVolume(tavik::Resource* slider, float position);
    void OnFrequency(tavik::Resource* slider, float position);
    void OnOverallSwitch(CheckboxHandler* box, bool value);
    void OnMusicSwitch(CheckboxHandler* box, bool value);
    void OnFrame(uint32_t timeStep, uint32_t frame);

    CheckboxHandler m_checkBoxOverall;
    CheckboxHandler m_checkBoxMusic;
    SliderHandler m_overallSlider;
    SliderHandler m_musicSlider;
    SliderHandler m_frequencySlider;
    MenuElementZone m_zones[3];
    uint32_t m_frameCounter = 0;
    float m_pendingFrequency = 1.0f;
};

} // namespace ai
