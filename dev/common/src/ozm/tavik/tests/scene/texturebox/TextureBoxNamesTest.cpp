#include "TextureBoxFixture.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/TextureResource.h>

#include <gtest/gtest.h>

#include <iterator>

namespace tavik_texturebox_test {
namespace {

using tavik::TextureBox;

class TextureBoxNamesTest : public TextureBoxFixture {};

// Names a box meets twice: every resource it loads stays owned by its
// containers, and what the maps point at is what the containers hold.
TEST_F(TextureBoxNamesTest, NamesMetTwiceKeepTheFirstAndLoseNothing)
{
    tavik_test::WarningRecorder warnings;
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 1, 1);
    Pictures(pictures, "night", "front", 1, 1);
    // A second picture of the day's only slice, listed before the first.
    pictures.emplace_back("day/front_01_01.jpg");

    BoxRecord record;
    record.bundle = Bundle("{cube_mapping front_slicing(1, 1)}\n", pictures);
    record.components = {"day", "night", "day"};
    record.states = {{3, {"state_default", "1", "day"}}, {3, {"state_default", "1", "night"}}};
    std::unique_ptr<TextureBox> box = Read(record);
    ASSERT_TRUE(box);

    // One container per component, one resource per slice.
    const tavik::ContainerResource* components = box->GetComponentsContainer();
    EXPECT_EQ(2, std::distance(components->Begin(), components->End()));
    EXPECT_TRUE(warnings.Contains("\"day\" is named twice"));
    const auto& day = box->GetComponentTextures().at("day");
    ASSERT_EQ(1u, day.size());
    EXPECT_EQ(box->GetComponentsContainer()->FindResource("day.day_front_01_01"), day.begin()->second);
    EXPECT_TRUE(warnings.Contains("front_01_01.png\" is a second picture of its slice"));

    // The first description of the state is the state.
    EXPECT_TRUE(warnings.Contains("\"state_default\" is described twice"));
    const auto& state = box->GetStates().at("state_default");
    ASSERT_EQ(1u, state.size());
    EXPECT_EQ(box->GetStatesContainer()->FindResource("state_default.front_01_01"), state.begin()->second);
    const TextureBox::Slice* slice = box->GetSlice(tavik::FACE_FRONT, 0, 0);
    ASSERT_TRUE(slice && slice->m_Material);
    EXPECT_EQ(state.begin()->second, slice->m_Material);
}

} // namespace
} // namespace tavik_texturebox_test
