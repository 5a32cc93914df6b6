/*
 * Checks the small value classes on their own, without a manager or an engine: the packed context,
 * random draws, values that glide on a time signal, the constants, ranges and sequences a setting
 * draws from, and the panning that follows the camera. Random results are checked by their bounds
 * or by the set of values drawn, so the tests do not depend on a seed. Sequences are mostly built
 * with the Sequence helper, which wraps plain numbers as constant elements.
 */
#include <ozm_snd/Context.h>
#include <ozm_snd/InitValue.h>
#include <ozm_snd/Randomize.h>
#include <ozm_snd/Value.h>
#include <ozm_snd/VirtualPanning.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using snd::InitValueConst;
using snd::InitValueRange;
using snd::InitValueSequence;

TEST(SoundContext, HashNameAndOrder)
{
    const snd::Context context(1, 2, 300);
    // The first number fills the low 8 bits, the second the next 8 and the node the upper 16: 1 +
    // 2 * 256 + 300 * 65536 = 19661313.
    EXPECT_EQ(context.GetHash(), 19661313u);
    std::string name;
    context.GetName(name);
    EXPECT_EQ(name, "w1_z02_n300");
    // Only the low 8, 8 and 16 bits are kept.
    EXPECT_EQ(snd::Context(257, 258, 65536 + 300), snd::Context(1, 2, 300));
    // The second number outweighs the first, as in the packed form: 255 against 256.
    EXPECT_LT(snd::Context(255, 0, 0), snd::Context(0, 1, 0));
    EXPECT_TRUE(snd::Context().IsNoNode());
}

TEST(SoundRandomize, StaysWithinItsBounds)
{
    for (int i = 0; i < 2000; ++i) {
        uint32_t u = 0;
        // The upper bound does not fit a signed 32-bit number, so a draw that went through one
        // would fail.
        snd::Randomize(u, 10u, 3000000000u);
        EXPECT_GE(u, 10u);
        EXPECT_LE(u, 3000000000u);
        int32_t s = 0;
        snd::Randomize(s, -3, 3);
        EXPECT_GE(s, -3);
        EXPECT_LE(s, 3);
        float f = 0.0f;
        snd::Randomize(f, 2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
    }
    // The whole unsigned range wraps to a span of 0 and yields the minimum.
    uint32_t full = 5;
    snd::Randomize(full, 0u, 4294967295u);
    EXPECT_EQ(full, 0u);

    // 9 lies outside the range of each component, so each must be written, and from its own
    // bounds.
    oxa::Vector3 v(9.0f, 9.0f, 9.0f);
    snd::Randomize(v, oxa::Vector3(0.0f, 10.0f, 20.0f), oxa::Vector3(1.0f, 11.0f, 21.0f));
    EXPECT_GE(v.x, 0.0f);
    EXPECT_LE(v.x, 1.0f);
    EXPECT_GE(v.y, 10.0f);
    EXPECT_LE(v.y, 11.0f);
    EXPECT_GE(v.z, 20.0f);
    EXPECT_LE(v.z, 21.0f);
}

TEST(SoundValue, GlidesOnItsTimeSignalAndStopsListening)
{
    snd::TimeSignal time;
    snd::Value<float, snd::Interpolator<float>> value(time, 1.0f);
    // From 1 to 3 in 2 seconds is 1 per second: 1.5 after 0.5 s and 2.5 after 1.5 s. The last step
    // passes the end at 2.5 s and must stop at 3, not overshoot to 3.5.
    value.Set(3.0f, 2.0f);
    EXPECT_TRUE(value.IsMoving());
    time.Emit(0.5f);
    EXPECT_FLOAT_EQ(value.Get(), 1.5f);
    time.Emit(1.0f);
    EXPECT_FLOAT_EQ(value.Get(), 2.5f);
    time.Emit(1.0f);
    EXPECT_FLOAT_EQ(value.Get(), 3.0f);
    EXPECT_FALSE(value.IsMoving());
    time.Emit(1.0f);
    EXPECT_FLOAT_EQ(value.Get(), 3.0f);

    // A glide of time 0 is a plain set, and a set ends a glide.
    value.Set(4.0f, 0.0f);
    EXPECT_FLOAT_EQ(value.Get(), 4.0f);
    value.Set(8.0f, 1.0f);
    // Cancels the glide from 4 to 8, which would otherwise stand at 6 after the next half second.
    value.Set(5.0f);
    time.Emit(0.5f);
    EXPECT_FLOAT_EQ(value.Get(), 5.0f);
}

// Returned as a pointer so that the result can be used directly or added to another sequence as an
// element.
std::unique_ptr<InitValueSequence<float>> Sequence(uint32_t pickType, std::vector<float> values)
{
    auto sequence = std::make_unique<InitValueSequence<float>>(pickType);
    for (float v : values)
        sequence->Add(std::make_unique<InitValueConst<float>>(v));
    return sequence;
}

TEST(SoundInitValue, ConstantAndRangeReportDone)
{
    InitValueConst<int32_t> constant(7);
    int32_t out = 0;
    constant.GetValue(out);
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(constant.IsDone());

    InitValueRange<float> range(1.0f, 2.0f);
    float f = 0.0f;
    range.GetValue(f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    EXPECT_TRUE(range.IsDone());
}

TEST(SoundInitValue, SequenceInOrderCycles)
{
    auto sequence = Sequence(InitValueSequence<float>::kInOrder, {1.0f, 2.0f, 3.0f});
    std::vector<float> drawn;
    for (int i = 0; i < 7; ++i) {
        float out = 0.0f;
        sequence->GetValue(out);
        drawn.push_back(out);
    }
    // The seventh draw from three elements is the first one again.
    EXPECT_EQ(drawn, (std::vector<float>{1, 2, 3, 1, 2, 3, 1}));
}

TEST(SoundInitValue, RandomSequenceUsesEveryElementBeforeRepeating)
{
    auto sequence = Sequence(InitValueSequence<float>::kRandom, {1.0f, 2.0f, 3.0f, 4.0f});
    for (int round = 0; round < 20; ++round) {
        std::set<float> seen;
        for (int i = 0; i < 4; ++i) {
            float out = 0.0f;
            sequence->GetValue(out);
            seen.insert(out);
        }
        // Four draws giving four different values means that none was repeated. The sequence
        // starts a new round after each fourth draw, so exactly four must be drawn per round.
        EXPECT_EQ(seen.size(), 4u);
        EXPECT_TRUE(sequence->IsDone());
    }
}

TEST(SoundInitValue, NestedSequenceStaysUntilExhausted)
{
    InitValueSequence<float> outer(InitValueSequence<float>::kInOrder);
    outer.Add(Sequence(InitValueSequence<float>::kInOrder, {1.0f, 2.0f}));
    outer.Add(std::make_unique<InitValueConst<float>>(9.0f));
    std::vector<float> drawn;
    for (int i = 0; i < 6; ++i) {
        float out = 0.0f;
        outer.GetValue(out);
        drawn.push_back(out);
    }
    // The outer sequence moves on only when the inner one is done, so 1 and 2 both come before 9.
    // On the second round the inner sequence starts again from 1.
    EXPECT_EQ(drawn, (std::vector<float>{1, 2, 9, 1, 2, 9}));
}

TEST(SoundInitValue, EmptySequenceLeavesTheOutputAndReportsDone)
{
    InitValueSequence<float> empty;
    // An empty sequence writes nothing, so a caller has to give the output a sensible value first.
    float out = 42.0f;
    empty.GetValue(out);
    EXPECT_FLOAT_EQ(out, 42.0f);
    EXPECT_TRUE(empty.IsDone());
}

struct PanningCase {
    float panDelta;
    float cameraYaw;
    float soundYaw;
    float pan;
    float volume;
};

TEST(SoundVirtualPanning, PanAndVolumeFollowTheAngle)
{
    // The pan is 64 plus or minus a share of panDelta. At 90 degrees the share is full: a delta of
    // 14 gives 78 or 50, while 64 would give 128 or 0 and is held to 113 or 15. At 55 and 125
    // degrees the share is half, so 96. Yaws of 10 and 350 are 20 degrees apart, across the wrap.
    // A difference of exactly 180 is a case of its own, with centre pan and volume 0.
    const PanningCase cases[] = {
        {64.0f, 90.0f, 0.0f, 113.0f, -1.0f},
        {64.0f, 0.0f, 90.0f, 15.0f, -1.0f},
        {64.0f, 10.0f, 350.0f, 64.0f, -2.0f * 20.0f / 180.0f},
        {64.0f, 180.0f, 0.0f, 64.0f, 0.0f},
        {64.0f, 0.0f, 0.0f, 64.0f, 0.0f},
        {14.0f, 90.0f, 0.0f, 78.0f, -1.0f},
        {14.0f, 0.0f, 90.0f, 50.0f, -1.0f},
        {64.0f, 55.0f, 0.0f, 64.0f + 64.0f * 35.0f / 70.0f, -2.0f * 55.0f / 180.0f},
        {64.0f, 125.0f, 0.0f, 64.0f + 64.0f * 35.0f / 70.0f, -2.0f * 125.0f / 180.0f},
    };
    for (const PanningCase& c : cases) {
        // The constructor takes the sound's yaw first, while PanningCase starts with panDelta.
        snd::VirtualPanning panning(c.soundYaw, c.panDelta, 90.0f, 90.0f, 90.0f, -10.0f);
        panning.Update(c.cameraYaw);
        EXPECT_FLOAT_EQ(panning.GetPanning(), c.pan) << c.cameraYaw << " " << c.soundYaw;
        EXPECT_NEAR(panning.GetVolume(), c.volume, 1e-5f) << c.cameraYaw << " " << c.soundYaw;
    }
}

TEST(SoundVirtualPanning, DefaultsAndRandomYaw)
{
    snd::VirtualPanning panning;
    EXPECT_FLOAT_EQ(panning.GetPanDelta(), 64.0f);
    EXPECT_FLOAT_EQ(panning.GetPanNoAngle(), 90.0f);
    EXPECT_FLOAT_EQ(panning.GetVolumeAttenuationMax(), -10.0f);
    EXPECT_FLOAT_EQ(panning.GetPanning(), 64.0f);

    panning.SetYawPosition(33.0f);
    // Without a random range this leaves the yaw that was set.
    panning.RandomizeYawPos();
    EXPECT_FLOAT_EQ(panning.GetYawPosition(), 33.0f);

    panning.SetYawPosRandom(100.0f, 120.0f);
    for (int i = 0; i < 20; ++i) {
        panning.RandomizeYawPos();
        EXPECT_GE(panning.GetYawPosition(), 100.0f);
        EXPECT_LE(panning.GetYawPosition(), 120.0f);
    }
    // Goes back to 0, not to the 33 set earlier.
    panning.ResetYawPosition();
    EXPECT_FLOAT_EQ(panning.GetYawPosition(), 0.0f);
}

} // namespace
