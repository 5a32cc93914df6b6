/*
 * Checks how the audio page maps slider positions to volumes and to the music frequency. The first
 * test calls the mapping functions directly; the second opens the page through the OptionsBench
 * fixture, moves sliders and compares the stored options and the shown text.
 */
#include "world/OptionsBench.h"

#include <ozm_ai_w6/AiAudioMenu.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

const std::string kOverall = PageWidget(kAudioPage, "overall");
const std::string kMusic = PageWidget(kAudioPage, "music");
const std::string kFrequency = PageWidget(kAudioPage, "frequency");

class AudioMenuTest : public OptionsBench {
protected:
    void OpenAudio() { OpenPage(static_cast<ai::AiMenuManager::eMenu>(5)); }
};

TEST(AudioMappingTest, DecibelsAndPositionsBothWays)
{
    // The rows fit 19.2 * log10(position): 0.1 gives -19.2, 0.5 gives about -5.78 and 0.00001
    // gives -96, the floor that 0 and NaN must also get.
    const struct {
        float position, decibels;
    } ends[] = {{1.0f, 0.0f}, {0.1f, -19.2f}, {0.00001f, -96.0f}, {0.5f, -5.7797f}};
    for (const auto& c : ends) {
        EXPECT_NEAR(c.decibels, ai::AiAudioMenu::PositionToDecibels(c.position), 1e-3f) << c.position;
        EXPECT_NEAR(c.position, ai::AiAudioMenu::DecibelsToPosition(c.decibels), 1e-4f) << c.decibels;
    }
    EXPECT_EQ(-96.0f, ai::AiAudioMenu::PositionToDecibels(0.0f));
    EXPECT_EQ(-96.0f, ai::AiAudioMenu::PositionToDecibels(std::nanf("")));
    EXPECT_EQ(1.0f, ai::AiAudioMenu::DecibelsToPosition(6.0f));
    EXPECT_EQ(0.0f, ai::AiAudioMenu::DecibelsToPosition(std::nanf("")));
    // The frequency runs from 0.1 to 1.0; a position below 0 or a NaN must give the low end.
    EXPECT_NEAR(0.1f, ai::AiAudioMenu::FrequencyAt(0.0f), 1e-6f);
    EXPECT_NEAR(1.0f, ai::AiAudioMenu::FrequencyAt(1.0f), 1e-6f);
    EXPECT_NEAR(0.1f, ai::AiAudioMenu::FrequencyAt(-2.0f), 1e-6f);
    EXPECT_NEAR(0.1f, ai::AiAudioMenu::FrequencyAt(std::nanf("")), 1e-6f);
}

TEST_F(AudioMenuTest, SlidersSetVolumesAndTheFrequencyWithItsText)
{
    OpenAudio();
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(PageWidget(kAudioPage, "sound_tab")));
    // Volumes must be stored even after the overall sound has been switched off.
    Options().SetOverallSoundEnable(false);
    Move(kOverall, 0.0f);
    EXPECT_EQ(-96.0f, Options().GetOverallVolume());
    Move(kOverall, 0.5f);
    EXPECT_NEAR(-5.78f, Options().GetOverallVolume(), 0.01f);
    Move(kMusic, 1.0f);
    EXPECT_NEAR(0.0f, Options().GetMusicVolume(), 1e-5f);

    Move(kFrequency, 0.0f);
    EXPECT_EQ(u"10", Text(kFrequency + "_text"));
    EXPECT_NEAR(0.1f, Options().GetFrequencyOfMusic(), 1e-6f);
    Move(kFrequency, 1.0f);
    EXPECT_EQ(u"100", Text(kFrequency + "_text"));
    EXPECT_NEAR(1.0f, Options().GetFrequencyOfMusic(), 1e-6f);
    // The page writes the frequency it showed again when it is left.
    Move(kFrequency, 0.5f);
    // Position 0.5 stands for 0.1 + 0.9 * 0.5 = 0.55, which must replace this 0.9 once the page
    // closes.
    Options().SetFrequencyOfMusic(0.9f);
    Open(ai::AiMenuManager::MENU_MAIN);
    EXPECT_NEAR(0.55f, Options().GetFrequencyOfMusic(), 1e-5f);
    EXPECT_EQ(5u, static_cast<uint32_t>(Menus().GetLastOptionsMenu()));
}

} // namespace
} // namespace ai_menu_test
