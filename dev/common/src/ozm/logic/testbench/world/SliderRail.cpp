/*
 * Fits a slider with a rail and a knob, drags it and reads its position, all by resource path.
 * GiveSliderRail writes a record and has the slider load it; DragSlider needs the rail and knob
 * that this provides, and SliderPosition reads the outcome.
 */
#include <ozm_ai_testbench/SliderRail.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/Slider.h>

// The record writers that programs making records of their own share.
#include "../resource/SerializedFields.h"
#include "TavikTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ai_bench {
namespace {

tavik::Slider* FindSlider(const std::string& path)
{
    return dynamic_cast<tavik::Slider*>(tavik::Resource::GetResource(path.c_str()));
}

} // namespace

void GiveSliderRail(const std::string& slider, const std::string& rail, const std::string& knob)
{
    tavik::Slider* found = FindSlider(slider);
    if (!found) {
        ADD_FAILURE() << "No slider " << slider;
        return;
    }
    // The slider's own record: its name, the rail's, the knob's, no
    // children.
    const std::string record = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        // The fields must be written in the order in which the slider reads them, or each later
        // one is misread. The slider's present name goes in first, so loading the record doesn't
        // rename it.
        s.Begin();
        tavik::WriteResourceFields(s, found->GetName());
        tavik::WriteScrambledBlock(s, rail);
        tavik::WriteScrambledBlock(s, knob);
        uint32_t children = 0;
        s.Serialize(children);
        s.End();
    });
    tavik_test::Read(tavik_test::Format::Native, record, [&](oxa::Serializer& s) {
        s.Begin();
        found->Serialize(s);
        s.End();
    });
    // Activation comes after the load, once the rail and knob names are in place to be looked up.
    found->Activate();
    EXPECT_NE(nullptr, found->GetRail()) << slider << " found no rail " << rail << " or no knob " << knob;
}

void DragSlider(Bench& bench, const std::string& slider, float position, bool release)
{
    const tavik::Slider* found = FindSlider(slider);
    if (!found || !found->GetRail() || !found->GetButton()) {
        ADD_FAILURE() << "No slider " << slider << " with a rail and a knob";
        return;
    }
    // The knob's click is the slider's grab of its rail.
    bool handled = false;
    // The signal needs both flags as arguments; their values are not looked at afterwards.
    bool stop = false;
    ai::ResPtr knob(found->GetButtonName().c_str());
    ai::WidgetGetSignalClick(knob).Emit(knob.GetPtr(), handled, stop);
    const ai::ResPtr rail(found->GetRailName().c_str());
    // The order matters: the knob's click grabs the rail, the control point moves, and one step
    // runs before any release. With release false the rail isn't let go here, so a test can look
    // at the slider in mid-drag.
    ai::CursorRailSetControlPointPosition(rail, position);
    bench.Step();
    if (release)
        ai::CursorRailRelease(rail);
}

float SliderPosition(const std::string& slider)
{
    const tavik::Slider* found = FindSlider(slider);
    // A missing slider also gives 0, with no failure added, so a zero doesn't prove that the
    // slider exists.
    return found ? found->GetSliderPosition() : 0.0f;
}

} // namespace ai_bench
