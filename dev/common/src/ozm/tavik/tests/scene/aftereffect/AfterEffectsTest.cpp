/*
 * Checks the state in which the concrete effects start, the values their simple setters keep, and
 * that the screen helpers beside them can be run through their calls without output. Most effects
 * are built on the spot instead of being taken from a module. Only the first test puts them into
 * the manager's chain; the others call the objects directly.
 */
#include "AfterEffectFixture.h"

#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/Console.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/WarpEffect.h>
#include <ozm_tavik/WindowManager.h>

#include <memory>
#include <string>

namespace tavik_test {
namespace {

class AfterEffectsTest : public AfterEffectFixture {};

// Returns the base type, so that effects of different classes fit into one table; the object is
// later deleted through that base.
template <class Effect>
std::unique_ptr<tavik::AfterEffect> Make()
{
    return std::unique_ptr<tavik::AfterEffect>(new Effect);
}

TEST_F(AfterEffectsTest, EachEffectStartsDisabledWithoutBuffersAndEntersTheChainWhenEnabled)
{
    // The table owns the effects, so they are destroyed when the test body ends, before TearDown
    // empties the manager.
    const struct {
        std::unique_ptr<tavik::AfterEffect> effect;
        const char* name;
        bool reusesInput;
    } rows[] = {
        {Make<tavik::AmuletEffect>(), "AmuletEffect", true},
        {Make<tavik::BlurEffect>(), "BlurEffect", false},
        {Make<tavik::DepthOfFieldEffect>(), "DepthOfFieldEffect", false},
        {Make<tavik::HazeEffect>(), "HazeEffect", true},
        {Make<tavik::OverlayEffect>(), "OverlayEffect", false},
        {Make<tavik::GrabEffect>(), "GrabEffect", true},
        {Make<tavik::WarpEffect>(), "WarpEffect", false},
        {Make<tavik::TelescopeEffect>(), "TelescopeEffect", false},
        {Make<tavik::PictureEffect>(), "PictureEffect", false},
        {Make<tavik::LensEffect>(), "LensEffect", false},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.effect, nullptr) << row.name;
        // Compared as strings, so the characters count and not the addresses of the literals.
        EXPECT_EQ(std::string(row.effect->Name()), row.name);
        EXPECT_FALSE(row.effect->IsEnabled()) << row.name;
        EXPECT_EQ(row.effect->GetBufferIn(), nullptr) << row.name;
        EXPECT_EQ(row.effect->GetBufferOut(), nullptr) << row.name;
        // Without an argument this reads the flag; the form with an argument sets it.
        EXPECT_EQ(row.effect->ReusesInBufferAsOutBuffer(), row.reusesInput) << row.name;
        Manager().AddEffect(row.effect.get());
    }
    // Registering effects is not enough for a chain; none of them is enabled yet.
    EXPECT_FALSE(Manager().Refresh());

    // The haze alone: it reads the scene and draws on the back buffer.
    rows[3].effect->Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(Manager().GetInitialRenderTarget(), rows[3].effect->GetBufferIn());
    // The haze is marked as reusing its input, but as the last effect it still draws on the back
    // buffer. Index 3 is its row in the table, so a row inserted above it shifts the index.
    EXPECT_EQ(rows[3].effect->GetBufferOut(), nullptr);
}

TEST_F(AfterEffectsTest, TheSmallSettersKeepWhatTheyAreGiven)
{
    // The effect stays disabled throughout: these scales and the flag are kept all the same, and
    // nothing has to be initialised for them.
    tavik::AmuletEffect amulet;
    EXPECT_EQ(amulet.GetColorScale(), 1.0f);
    EXPECT_TRUE(amulet.IsModifyingColor());
    amulet.SetColorScale(0.25f);
    amulet.SetBlurScale(0.5f);
    amulet.SetFadeScale(0.75f);
    amulet.IsModifyingColor(false);
    // Exact comparison is sound here, since 0.25, 0.5 and 0.75 have exact binary forms.
    EXPECT_EQ(amulet.GetColorScale(), 0.25f);
    EXPECT_EQ(amulet.GetBlurScale(), 0.5f);
    EXPECT_EQ(amulet.GetFadeScale(), 0.75f);
    EXPECT_FALSE(amulet.IsModifyingColor());

    // Suspending the depth of field leaves it enabled.
    tavik::DepthOfFieldEffect depthOfField;
    EXPECT_FALSE(depthOfField.GetTemporarelyDisabled());
    EXPECT_FALSE(depthOfField.IsCurveSelectorAlphaDirty());
    depthOfField.SetCurveSelectorAlphaDirty();
    EXPECT_TRUE(depthOfField.IsCurveSelectorAlphaDirty());
    depthOfField.Enable(true);
    // Suspension is a flag of its own beside the enabled state, so setting it does not run the
    // transition that Enable(false) would.
    depthOfField.SetTemporarelyDisabled(true);
    EXPECT_TRUE(depthOfField.GetTemporarelyDisabled());
    EXPECT_TRUE(depthOfField.IsEnabled());
    // Enabling marks the depth ramp for its first writing.
    EXPECT_TRUE(depthOfField.IsCurveSelectorAlphaDirty());
}

// Counts the calls, so that a signal delivered twice would show as well as one that is lost.
struct FadeListener {
    void OnEnd() { ++ends; }
    int ends = 0;
};

TEST_F(AfterEffectsTest, TheTelescopeTellsItsListenersWhenAFadeEnds)
{
    tavik::TelescopeEffect telescope;
    FadeListener listener;
    // The slot holds the listener's address and a member function. Declared last, it is destroyed
    // before both the listener and the telescope.
    tavik::TelescopeEffect::EndOfFadeSignal::Descriptor::FunctionMember<FadeListener> slot(&listener,
                                                                                         &FadeListener::OnEnd);
    telescope.GetSignalEndOfFade().Connect(slot);
    // The signal is emitted by hand; no fade runs, so the test covers the connection and not the
    // moment a fade ends.
    telescope.GetSignalEndOfFade().Emit();
    EXPECT_EQ(listener.ends, 1);
}

TEST_F(AfterEffectsTest, TheFullViewportStepsDrawNothingYet)
{
    tavik::CrossFader fader;
    fader.Init();
    EXPECT_FALSE(fader.IsFading());
    // Rendered while no fade is running; the steps from here to the window manager pass if the
    // calls simply return.
    fader.Render();
    fader.Shutdown();

    tavik::CursorRenderer cursor;
    cursor.Init();
    cursor.RenderCursor(nullptr);
    cursor.Shutdown();

    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    ASSERT_NE(windows, nullptr);
    // Both accessors have to lead to the same instance; the full one is called first.
    EXPECT_EQ(tavik::WindowManager::GetSingletonInstanceFast(), windows);
    windows->DoFrame();
    windows->RefreshPositions();
    // A null argument is accepted here, as it is by RenderCursor above.
    windows->Render(nullptr);

    tavik::Console* console = tavik::Console::GetSingletonInstance();
    ASSERT_NE(console, nullptr);
    EXPECT_STREQ(console->GetName(), "Console");
    EXPECT_FALSE(console->IsVisible());
    // Taking the calls empties the log, so only what the console does afterwards is judged; the
    // result itself is not needed.
    Log().TakeCalls();
    console->Visible(true);
    console->Render();
    // The console is a singleton that outlives the test, so it is hidden again, as it was found.
    console->Visible(false);
    EXPECT_TRUE(Log().GetCalls().empty());
}

} // namespace
} // namespace tavik_test
