#include "InputFixture.h"

#include <input/InputEvaluators.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <memory>

namespace input::test {
namespace {

using EvaluatorTest = InputTest;

// A child whose state a test sets directly; it is never evaluated.
std::unique_ptr<CInputEvaluatorReference> Child(bool active, float value)
{
    auto child = std::make_unique<CInputEvaluatorReference>();
    child->m_active = active;
    child->m_value = value;
    return child;
}

struct OneChildCase {
    const char* what;
    uint32_t kind;
    bool hasChild;
    bool childActive;
    float childValue;
    float threshold;
    bool active;
    float value;
};

TEST(EvaluatorKinds, OneChildAndComparisonRules)
{
    // Scale 2 everywhere, inactive value -9, to tell scaled, unscaled and
    // inactive values apart.
    const OneChildCase cases[] = {
        {"not of an active child", kInputEvaluatorNot, true, true, 0.5f, 0, false, 0.5f},
        {"not of an inactive child", kInputEvaluatorNot, true, false, 0.5f, 0, true, 0.5f},
        {"not without child", kInputEvaluatorNot, false, false, 0, 0, true, -9.0f},
        {"reference", kInputEvaluatorReference, true, true, 0.5f, 0, true, 0.5f},
        {"reference of an inactive child", kInputEvaluatorReference, true, false, 0.5f, 0, false, 0.5f},
        {"reference without child", kInputEvaluatorReference, false, false, 0, 0, false, -9.0f},
        {"less than, below", kInputEvaluatorLessThan, true, true, 0.1f, 0.2f, true, 0.2f},
        {"less than, equal", kInputEvaluatorLessThan, true, true, 0.2f, 0.2f, false, -9.0f},
        {"less than, inactive child", kInputEvaluatorLessThan, true, false, 0.1f, 0.2f, false, -9.0f},
        {"more than, above", kInputEvaluatorMoreThan, true, true, 0.5f, 0.0f, true, 1.0f},
        {"more than, released button", kInputEvaluatorMoreThan, true, true, -1.0f, 0.0f, false, -9.0f},
        {"more than without child", kInputEvaluatorMoreThan, false, false, 0, 0, false, -9.0f},
        {"digital, exactly zero at threshold zero", kInputEvaluatorDigital, true, true, 0.0f, 0.0f, true, 2.0f},
        {"digital, below minus threshold", kInputEvaluatorDigital, true, true, -0.6f, 0.5f, true, -2.0f},
        {"digital, inside the dead zone", kInputEvaluatorDigital, true, true, 0.2f, 0.5f, true, 0.0f},
        {"digital, inactive child", kInputEvaluatorDigital, true, false, 1.0f, 0.5f, false, -9.0f},
        {"equal gives its scale", kInputEvaluatorEqual, true, true, 0.25f, 0.25f, true, 2.0f},
        {"equal, not equal", kInputEvaluatorEqual, true, true, 0.26f, 0.25f, false, -9.0f},
    };
    CInputCatalog catalog;
    for (const OneChildCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        auto* evaluator = static_cast<CInputEvaluatorOneChild*>(catalog.CreateEvaluator(entry.kind, 0, nullptr));
        ASSERT_NE(evaluator, nullptr);
        auto child = Child(entry.childActive, entry.childValue);
        evaluator->m_scale = 2.0f;
        evaluator->m_inactiveValue = -9.0f;
        evaluator->m_child = entry.hasChild ? child.get() : nullptr;
        if (entry.kind & kInputFamilyComparison)
            static_cast<CInputEvaluatorComparison*>(evaluator)->m_threshold = entry.threshold;
        evaluator->Evaluate(1);
        EXPECT_EQ(evaluator->m_active, entry.active);
        EXPECT_EQ(evaluator->m_value, entry.value);
        evaluator->m_child = nullptr;
    }
}

struct TwoChildCase {
    const char* what;
    uint32_t kind;
    bool firstActive;
    float first;
    bool secondActive;
    float second;
    bool active;
    float value;
};

TEST(EvaluatorKinds, TwoChildRules)
{
    // Scales 1 and 10 show which child's value was taken.
    const TwoChildCase cases[] = {
        {"minimum takes the smaller magnitude", kInputEvaluatorMinimum, true, 0.2f, true, -0.1f, true, -1.0f},
        {"minimum tie goes to the first", kInputEvaluatorMinimum, true, 0.2f, true, -0.2f, true, 0.2f},
        {"minimum of the first alone", kInputEvaluatorMinimum, true, 0.2f, false, 0.0f, true, 0.2f},
        {"minimum of the second alone", kInputEvaluatorMinimum, false, 0.0f, true, 0.3f, true, 3.0f},
        {"minimum of none", kInputEvaluatorMinimum, false, 0.0f, false, 0.0f, false, -9.0f},
        {"maximum takes the larger magnitude", kInputEvaluatorMaximum, true, 0.2f, true, -0.3f, true, -3.0f},
        {"maximum tie goes to the first", kInputEvaluatorMaximum, true, 0.2f, true, -0.2f, true, 0.2f},
        {"and of both", kInputEvaluatorAnd, true, 0.2f, true, 0.3f, true, 0.2f + 3.0f},
        {"and of one", kInputEvaluatorAnd, true, 0.2f, false, 0.3f, false, -9.0f},
        {"or of both", kInputEvaluatorOr, true, 0.2f, true, 0.3f, true, 0.2f + 3.0f},
        {"or of the second", kInputEvaluatorOr, false, 0.2f, true, 0.3f, true, 3.0f},
        {"or of none", kInputEvaluatorOr, false, 0.2f, false, 0.3f, false, -9.0f},
        {"xor of one", kInputEvaluatorXor, true, 0.2f, false, 0.3f, true, 0.2f},
        {"xor of both", kInputEvaluatorXor, true, 0.2f, true, 0.3f, false, -9.0f},
    };
    CInputCatalog catalog;
    for (const TwoChildCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        auto* evaluator = static_cast<CInputEvaluatorTwoChildren*>(catalog.CreateEvaluator(entry.kind, 0, nullptr));
        ASSERT_NE(evaluator, nullptr);
        EXPECT_EQ(evaluator->m_scale1, 0.5f);
        auto first = Child(entry.firstActive, entry.first);
        auto second = Child(entry.secondActive, entry.second);
        evaluator->m_child1 = first.get();
        evaluator->m_child2 = second.get();
        evaluator->m_scale1 = 1.0f;
        evaluator->m_scale2 = 10.0f;
        evaluator->m_inactiveValue = -9.0f;
        evaluator->Evaluate(1);
        EXPECT_EQ(evaluator->m_active, entry.active);
        EXPECT_FLOAT_EQ(evaluator->m_value, entry.value);
        evaluator->m_child1 = evaluator->m_child2 = nullptr;
    }

    // The default scales average two children and halve a lone one.
    CInputEvaluatorOr average;
    auto first = Child(true, 1.0f);
    auto second = Child(true, 0.5f);
    average.m_child1 = first.get();
    average.m_child2 = second.get();
    average.Evaluate(1);
    EXPECT_EQ(average.m_value, 0.75f);
    second->m_active = false;
    average.Evaluate(2);
    EXPECT_EQ(average.m_value, 0.5f);
}

TEST_F(EvaluatorTest, ABindingOverAReleasedButtonIsActiveWithMinusItsScale)
{
    Root();
    BindStandard();
    CInputEvaluatorBinding* button = Binding("Mouse1");
    button->m_scale = 3.0f;
    auto* pressed = Create<CInputEvaluatorMoreThan>(kInputEvaluatorMoreThan);
    pressed->m_child = button;
    Frame(Mouse(), {0, 0, 0, 0, 0}, 10);
    EXPECT_TRUE(button->m_active);
    EXPECT_EQ(button->m_value, -3.0f);
    EXPECT_FALSE(pressed->m_active);
    Frame(Mouse(), {1, 0, 0, 0, 0}, 20);
    EXPECT_TRUE(pressed->m_active);
    EXPECT_EQ(pressed->m_value, 3.0f);
    EXPECT_TRUE(pressed->m_changed);

    // Without a control a binding is inactive.
    button->SetControl(nullptr);
    CInput::Instance->Read(30);
    EXPECT_FALSE(button->m_active);
}

TEST_F(EvaluatorTest, CursorMovesWithinItsBoundsAndRestartsFromTheInactiveValue)
{
    Root();
    BindStandard();
    auto* axis = Binding("MouseX");
    auto* cursor = Create<CInputEvaluatorCursor>(kInputEvaluatorCursor);
    cursor->m_child = axis;
    cursor->m_inactiveValue = 0.25f;
    Frame(Mouse(), {0, 0, 0, 0.5f, 0}, 10);
    EXPECT_EQ(cursor->m_value, 0.5f);
    Frame(Mouse(), {0, 0, 0, 0.5f, 0}, 20);
    EXPECT_EQ(cursor->m_value, 1.0f);
    Frame(Mouse(), {0, 0, 0, 0.5f, 0}, 30);
    EXPECT_EQ(cursor->m_value, 1.0f);
    Frame(Mouse(), {0, 0, 0, -5.0f, 0}, 40);
    EXPECT_EQ(cursor->m_value, -1.0f);

    axis->SetControl(nullptr); // the child goes inactive
    CInput::Instance->Read(50);
    EXPECT_FALSE(cursor->m_active);
    EXPECT_EQ(cursor->m_value, 0.25f);
    axis->SetControl(Factory().GetControl("MouseX"));
    Frame(Mouse(), {0, 0, 0, 0.5f, 0}, 60);
    EXPECT_EQ(cursor->m_value, 0.75f);
}

// Presses the first mouse button at `press` and evaluates every 100 ms from
// then to `end`, recording which frames were active.
std::string HeldPattern(CInputEvaluator& evaluator, TestDevice& mouse, uint32_t press, uint32_t end)
{
    std::string pattern;
    for (uint32_t time = press; time <= end; time += 100) {
        mouse.Publish({1, 0, 0, 0, 0});
        CInput::Instance->Read(time);
        pattern += evaluator.m_active ? 'X' : '.';
    }
    return pattern;
}

TEST_F(EvaluatorTest, TimingKindsMeasureHowLongTheChildHeldItsState)
{
    Root();
    BindStandard();
    auto* button = Binding("Mouse1");
    auto* pressed = Create<CInputEvaluatorMoreThan>(kInputEvaluatorMoreThan);
    pressed->m_child = button;
    auto* longer = Create<CInputEvaluatorLongerThan>(kInputEvaluatorLongerThan);
    longer->m_child = pressed;
    longer->m_threshold = 1.0f;
    auto* shorter = Create<CInputEvaluatorShorterThan>(kInputEvaluatorShorterThan);
    shorter->m_child = pressed;
    shorter->m_threshold = 0.25f;
    Frame(Mouse(), {0, 0, 0, 0, 0}, 1000);

    // Pressed at 1100: held for 0 s at 1100 as seen from the last evaluation
    // before (1000), so 0.1 s, 0.2 s, ... 1.1 s up to 2100.
    const std::string longerPattern = HeldPattern(*longer, Mouse(), 1100, 2100);
    EXPECT_EQ(longerPattern, "..........X");
    Frame(Mouse(), {0, 0, 0, 0, 0}, 3000);
    EXPECT_EQ(HeldPattern(*shorter, Mouse(), 3100, 3500), "XX...");
}

TEST(EvaluatorKinds, HeldTimeAcrossTheClockWrapReadsAsItAlwaysHas)
{
    CInputEvaluatorReference evaluator;
    evaluator.m_previousTime = 1000;
    evaluator.m_time = 1500;
    EXPECT_FLOAT_EQ(evaluator.GetHeldTime(), 0.5f);
    // After the wrap, t < p: the count is p - t - 1.
    evaluator.m_previousTime = 0xFFFFFF00u;
    evaluator.m_time = 0x100u;
    EXPECT_FLOAT_EQ(evaluator.GetHeldTime(), static_cast<float>(0xFFFFFF00u - 0x100u - 1u) * 0.001f);
}

TEST_F(EvaluatorTest, RepeatPulsesWhileHeldAndRestartsOnRelease)
{
    Root();
    BindStandard();
    auto* button = Binding("Mouse1");
    auto* pressed = Create<CInputEvaluatorMoreThan>(kInputEvaluatorMoreThan);
    pressed->m_child = button;
    auto* repeat = Create<CInputEvaluatorRepeat>(kInputEvaluatorRepeat);
    repeat->m_child = pressed;
    repeat->m_onTime = 0.5f;
    repeat->m_offTime = 0.2f;

    // Never seen released: the windows are 0, so only a held time of
    // exactly 0 is active; pressed since the very first frame it never is.
    Frame(Mouse(), {1, 0, 0, 0, 0}, 0);
    Frame(Mouse(), {1, 0, 0, 0, 0}, 50);
    EXPECT_FALSE(repeat->m_active);

    Frame(Mouse(), {0, 0, 0, 0, 0}, 1000);
    EXPECT_EQ(repeat->m_windowEnd, 0.5f);
    // Pressed at 1025 and evaluated every 50 ms to 2625 (held times 0.025 s
    // to 1.625 s, off every edge): active up to 0.5 s, inactive until the
    // first evaluation past 0.7 s (which moves the windows on), active up to
    // 1.2 s, inactive until past 1.4 s, and so on; each pulse is a change.
    std::string pattern;
    uint32_t pulses = 0;
    for (uint32_t time = 1025; time <= 2625; time += 50) {
        Frame(Mouse(), {1, 0, 0, 0, 0}, time);
        pattern += repeat->m_active ? 'X' : '.';
        if (repeat->m_changed && repeat->m_active)
            ++pulses;
    }
    EXPECT_EQ(pattern, "XXXXXXXXXX.....XXXXXXXXX.....XXXX");
    EXPECT_EQ(pulses, 3u);

    // Releasing starts the pattern over.
    Frame(Mouse(), {0, 0, 0, 0, 0}, 2700);
    Frame(Mouse(), {1, 0, 0, 0, 0}, 2750);
    EXPECT_TRUE(repeat->m_active);
    EXPECT_EQ(repeat->m_windowEnd, 0.5f);
}

class SequenceTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        Root();
        BindStandard();
        for (const char* name : {"Mouse1", "Mouse2", "Mouse3"}) {
            // The child first, so that it is up to date when its parent reads it.
            CInputEvaluatorBinding* binding = Binding(name);
            auto* pressed = Create<CInputEvaluatorMoreThan>(kInputEvaluatorMoreThan);
            pressed->m_child = binding;
            m_buttons.push_back(pressed);
        }
        m_sequence = Create<CInputEvaluatorSequence>(kInputEvaluatorSequence);
    }

    // One frame with the given mouse buttons (and relative X axis) down;
    // returns whether the sequence completed.
    bool Step(bool first, bool second, bool third, float axis = 0.0f)
    {
        m_time += 16;
        Frame(Mouse(), {first ? 1.0f : 0.0f, second ? 1.0f : 0.0f, third ? 1.0f : 0.0f, axis, 0}, m_time);
        return m_sequence->m_active;
    }

    std::vector<CInputEvaluator*> m_buttons;
    CInputEvaluatorSequence* m_sequence = nullptr;
    uint32_t m_time = 0;
};

TEST_F(SequenceTest, TwoStepsCompleteWhenTheSecondJoinsTheFirst)
{
    m_sequence->m_steps = {m_buttons[0], m_buttons[1]};
    EXPECT_FALSE(Step(true, false, false)); // arms
    EXPECT_TRUE(m_sequence->m_armed);
    EXPECT_TRUE(Step(true, true, false));
    EXPECT_EQ(m_sequence->m_value, 1.0f); // the last step's value
    EXPECT_EQ(m_sequence->m_position, 0u);
    EXPECT_FALSE(m_sequence->m_armed);
    // Then it starts over.
    EXPECT_FALSE(Step(true, true, false));

    // Both at once: the first evaluation only arms (step 0 is seen active),
    // the next one completes.
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(Step(true, true, false));
    EXPECT_TRUE(m_sequence->m_armed);
    EXPECT_TRUE(Step(true, true, false));

    // Armed, then released without the second: restarted.
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(m_sequence->m_armed);
    EXPECT_FALSE(Step(false, true, false));
}

TEST_F(SequenceTest, AForeignHeldButtonRestartsAThreeStepSequenceButAnAxisNever)
{
    m_sequence->m_steps = {m_buttons[0], m_buttons[1], m_buttons[2]};
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_FALSE(Step(true, true, false)); // on step 1
    EXPECT_EQ(m_sequence->m_position, 1u);
    // An axis moving changes nothing.
    EXPECT_FALSE(Step(false, true, false, 0.7f));
    EXPECT_EQ(m_sequence->m_position, 1u);
    // The first step's button, down again, belongs to neither step 1 nor 2.
    EXPECT_FALSE(Step(true, true, false));
    EXPECT_EQ(m_sequence->m_position, 0u);

    // A clean run completes.
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_FALSE(Step(true, true, false));
    EXPECT_FALSE(Step(false, true, false));
    EXPECT_TRUE(Step(false, true, true));

    // A key of the keyboard counts as a foreign button too.
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_FALSE(Step(true, true, false));
    Keyboard().Publish({1, 0, 0, 0, 0});
    Factory().Update(); // the keyboard is active: A is down
    EXPECT_FALSE(Step(false, true, false));
    EXPECT_EQ(m_sequence->m_position, 0u);
}

TEST_F(SequenceTest, OneStepOrNoneIsAlwaysInactive)
{
    EXPECT_FALSE(Step(true, false, false));
    m_sequence->m_steps = {m_buttons[0]};
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(Step(true, false, false));
}

TEST_F(SequenceTest, StepsShortenedUnderWayStartOver)
{
    m_sequence->m_steps = {m_buttons[0], m_buttons[1], m_buttons[2]};
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_FALSE(Step(true, true, false));
    ASSERT_EQ(m_sequence->m_position, 1u);
    m_sequence->m_steps.pop_back(); // step 2 was the next one
    EXPECT_FALSE(Step(false, true, false));
    EXPECT_EQ(m_sequence->m_position, 0u);
    EXPECT_FALSE(m_sequence->m_armed);
    // It runs again on the steps it has.
    EXPECT_FALSE(Step(false, false, false));
    EXPECT_FALSE(Step(true, false, false));
    EXPECT_TRUE(Step(true, true, false));
}

TEST(EvaluatorStepsTest, KeepsOrderAcrossTheMoveToTheHeapAndBack)
{
    CInputEvaluatorBinding bindings[EvaluatorSteps::kInline + 3];
    EvaluatorSteps steps;
    const auto expectFirst = [&](uint32_t count) {
        ASSERT_EQ(steps.size(), count);
        for (uint32_t i = 0; i < count; ++i)
            EXPECT_EQ(steps[i], &bindings[i]) << "step " << i << " of " << count;
    };
    // Grown one by one past the inline room, then shrunk back below it; a
    // step changed while on the heap comes back with the others.
    for (uint32_t count = 1; count <= std::size(bindings); ++count) {
        steps.push_back(&bindings[count - 1]);
        expectFirst(count);
    }
    steps[0] = &bindings[5];
    while (steps.size() > EvaluatorSteps::kInline)
        steps.pop_back();
    EXPECT_EQ(steps[0], &bindings[5]);
    steps[0] = &bindings[0];
    for (uint32_t i = EvaluatorSteps::kInline; i < std::size(bindings); ++i)
        steps.push_back(&bindings[i]);
    for (uint32_t count = std::size(bindings) - 1; count > 0; --count) {
        steps.pop_back();
        expectFirst(count);
    }
    // Long again after a clear, and short again by assignment.
    steps.clear();
    EXPECT_TRUE(steps.empty());
    for (CInputEvaluatorBinding& binding : bindings)
        steps.push_back(&binding);
    expectFirst(std::size(bindings));
    steps = {&bindings[0], &bindings[1]};
    expectFirst(2);
    steps[1] = &bindings[3];
    EXPECT_EQ(steps[1], &bindings[3]);
    EXPECT_EQ(steps.end() - steps.begin(), 2);
}

TEST(EvaluatorKinds, RefersToFollowsChildrenButNotSequencesAndStopsOnCycles)
{
    CInputEvaluatorBinding binding;
    CInputEvaluatorBinding other;
    int control = 0;
    auto* key = reinterpret_cast<CInputControl*>(&control);
    binding.SetControl(key);
    CInputEvaluatorMoreThan more;
    more.m_child = &binding;
    CInputEvaluatorAnd both;
    both.m_child1 = &other;
    both.m_child2 = &more;
    CInputEvaluatorSequence sequence;
    sequence.m_steps = {&binding};
    EXPECT_TRUE(both.RefersTo(key));
    EXPECT_FALSE(other.RefersTo(key));
    EXPECT_FALSE(sequence.RefersTo(key));

    // A cycle wired by a caller ends the walk.
    CInputEvaluatorNot first;
    CInputEvaluatorNot second;
    first.m_child = &second;
    second.m_child = &first;
    EXPECT_FALSE(first.RefersTo(key));
}

// The recorded state of an evaluator, as SaveState's rule keeps it.
struct SavedState {
    bool changed = false;
    uint32_t time = 0;
    bool active = false;
    float value = 0.0f;
    uint32_t previousTime = 0;
    bool previousActive = false;
    float previousValue = 0.0f;

    // Returns whether the callbacks run.
    bool Save(uint32_t now, bool newActive, float newValue)
    {
        if (newActive == active && newValue == value) {
            time = now;
            changed = false;
            return false;
        }
        previousTime = time;
        previousActive = active;
        previousValue = value;
        time = now;
        active = newActive;
        value = newValue;
        changed = true;
        return true;
    }
};

int g_saveStateCalls = 0;

TEST(EvaluatorKinds, SaveStateFollowsItsRuleForRandomStates)
{
    // Zeros of both signs compare equal (the stored sign stays), a NaN never
    // equals anything: every field and every callback as the rule has them.
    CInputCatalog catalog;
    CInputEvaluator& evaluator = *catalog.CreateEvaluator(kInputEvaluatorReference, 0, nullptr);
    evaluator.AddCallback([](CInputEvaluator*) { ++g_saveStateCalls; });
    SavedState expected;
    int expectedCalls = 0;
    g_saveStateCalls = 0;
    std::mt19937 random(138);
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.25f, std::numeric_limits<float>::quiet_NaN()};
    for (uint32_t step = 0; step < 5000; ++step) {
        const uint32_t time = static_cast<uint32_t>(random());
        const bool active = random() % 2 != 0;
        const float value = values[random() % std::size(values)];
        expectedCalls += expected.Save(time, active, value) ? 1 : 0;
        evaluator.SaveState(time, active, value);
        SCOPED_TRACE(step);
        ASSERT_EQ(evaluator.m_changed, expected.changed);
        ASSERT_EQ(evaluator.m_time, expected.time);
        ASSERT_EQ(evaluator.m_active, expected.active);
        ASSERT_EQ(std::bit_cast<uint32_t>(evaluator.m_value), std::bit_cast<uint32_t>(expected.value));
        ASSERT_EQ(evaluator.m_previousTime, expected.previousTime);
        ASSERT_EQ(evaluator.m_previousActive, expected.previousActive);
        ASSERT_EQ(std::bit_cast<uint32_t>(evaluator.m_previousValue),
                  std::bit_cast<uint32_t>(expected.previousValue));
        ASSERT_EQ(g_saveStateCalls, expectedCalls);
    }
}

} // namespace
} // namespace input::test
