/*
 * Checks the scalar, vector and rotation tracks that step or interpolate between keys, along with
 * their delta, reduction and packing operations. Tests build a track with AddKey, change it
 * through DeltaTrack, Optimize or a packing constructor, then read it back through ComputeValue or
 * GetKey. ComputeValue takes the caller's hint by reference: it starts the key search there and,
 * when a segment is found, writes back the index of that segment's first key. Clamped times and
 * keyless tracks leave the hint alone, which several tests rely on. LinearReal, Optimized and
 * ExpectKeys keep the scalar cases down to lists of time and value pairs.
 */
#include "VolmTestSupport.h"

#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>

#include <gtest/gtest.h>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using VOLM::Track;
using volmtest::AxisAngle;
using volmtest::ExpectQuatNear;

VOLM::TrackLinear_Real LinearReal(std::initializer_list<std::pair<float, float>> keys)
{
    // Returned by value, so each test owns its track and can change it without affecting another.
    VOLM::TrackLinear_Real track;
    for (const auto& [time, value] : keys)
        track.AddKey({time, value});
    return track;
}

TEST(TrackLinear, InterpolatesWithinToleranceAndClamps)
{
    const VOLM::TrackLinear_Real track = LinearReal({{0, 0}, {1, 10}});
    // The line runs from 0 to 10 in one second, so 0.25 gives 2.5. Exact interpolation at 0.9995
    // would give 9.995, but a time this close to a key takes the key's value, 10; likewise 0.0005
    // gives 0 and not 0.005.
    struct Case {
        float time;
        float value;
    };
    for (const Case c : {Case{0.5f, 5.0f}, Case{0.25f, 2.5f}, Case{0.9995f, 10.0f}, Case{0.0005f, 0.0f},
                         Case{-1.0f, 0.0f}, Case{2.0f, 10.0f}}) {
        // No case expects -1, so a call that wrote nothing would fail the comparison.
        float out = -1.0f;
        uint16_t hint = 7;
        track.ComputeValue(out, c.time, hint);
        EXPECT_FLOAT_EQ(out, c.value) << c.time;
        if (c.time <= 0.0f || c.time >= 1.0f) {
            EXPECT_EQ(hint, 7) << "clamping leaves the hint";
        }
    }
    // The loop skips the hint for times inside the range; here the search starts without one and
    // must report key 0, the start of the only segment.
    float out;
    uint16_t hint = Track::kNoKeyHint;
    track.ComputeValue(out, 0.5f, hint);
    EXPECT_EQ(hint, 0);
}

TEST(TrackLinear, KeySearchFromEveryKindOfHint)
{
    // Each value equals its time, so the interpolated result can be compared with the time itself,
    // and a wrong segment or fraction shows at once.
    const VOLM::TrackLinear_Real track = LinearReal({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    struct Case {
        uint16_t hint;
        float time;
        uint16_t found;
    };
    // No hint (bisection), behind (walks forward), ahead (walks back), on the
    // key, and a hint past the list (taken as none).
    for (const Case c : {Case{Track::kNoKeyHint, 2.5f, 2}, Case{0, 2.5f, 2}, Case{3, 0.5f, 0}, Case{1, 1.5f, 1},
                         Case{2, 2.0f, 2}, Case{40, 1.2f, 1}}) {
        float out;
        // The search overwrites its hint, so it works on a copy and the failure message can still
        // print the starting one. For hint 3 and time 0.5 it must walk back to key 0, because 0 <=
        // 0.5 < 1.
        uint16_t hint = c.hint;
        track.ComputeValue(out, c.time, hint);
        EXPECT_EQ(hint, c.found) << c.hint << " " << c.time;
        EXPECT_FLOAT_EQ(out, c.time);
    }
}

TEST(TrackLinear, VectorsAndRotations)
{
    VOLM::TrackLinear_Vec3 vectors;
    vectors.AddKey({0.0f, Vector3(0, 0, 0)});
    vectors.AddKey({2.0f, Vector3(2, 4, -6)});
    Vector3 v;
    uint16_t hint = Track::kNoKeyHint;
    // Time 0.5 is a quarter of the two second segment, so each component is a quarter of (2, 4,
    // -6).
    vectors.ComputeValue(v, 0.5f, hint);
    volmtest::ExpectVec3Near(v, Vector3(0.5f, 1.0f, -1.5f));

    VOLM::TrackLinear_Quat rotations;
    rotations.AddKey({0.0f, AxisAngle(Vector3::BaseK, 0.0f)});
    rotations.AddKey({1.0f, AxisAngle(Vector3::BaseK, 1.0f)});
    Quaternion q;
    // The hint left by the vector track is passed on to another track. It is only a starting point
    // for the search, so it need not come from the same track.
    rotations.ComputeValue(q, 0.25f, hint);
    ExpectQuatNear(q, AxisAngle(Vector3::BaseK, 0.25f));

    // q and -q are the same rotation: it does not move in between.
    const Quaternion a = AxisAngle(Vector3::BaseI, 0.7f);
    VOLM::TrackLinear_Quat flipped;
    flipped.AddKey({0.0f, a});
    flipped.AddKey({1.0f, -a});
    flipped.ComputeValue(q, 0.5f, hint);
    // Compared exactly, so the sign counts too: the result has the later key's sign, -a and not a.
    EXPECT_EQ(q, -a);
}

TEST(TrackSimple, StepsFromKeyToKey)
{
    VOLM::TrackSimple_Real track;
    track.AddKey({0.0f, 1.0f});
    track.AddKey({1.0f, 2.0f});
    // A step track holds a key's value until the next key's time is reached. At 0.9999 it still
    // gives 1, where a linear track would already have taken the next key's value. Before the
    // first key the first value holds.
    for (const auto& [time, value] : {std::pair{-1.0f, 1.0f}, std::pair{0.5f, 1.0f}, std::pair{0.9999f, 1.0f},
                                      std::pair{1.0f, 2.0f}, std::pair{5.0f, 2.0f}}) {
        float out;
        uint16_t hint = Track::kNoKeyHint;
        track.ComputeValue(out, time, hint);
        EXPECT_EQ(out, value) << time;
    }

    // Packed: u16 values with packed times.
    VOLM::TrackSimple_U16 packed;
    packed.AddKey({0.0f, 3});
    packed.AddKey({1.0f, 8});
    // Starts at 0, which neither key holds, so the 3 can only come from the first key.
    uint16_t out = 0;
    uint16_t hint = Track::kNoKeyHint;
    packed.ComputeValue(out, 0.5f, hint);
    EXPECT_EQ(out, 3);
}

TEST(TrackKeyed, KeylessTracksLeaveOutputAndHint)
{
    // Files may hold tracks of no keys: evaluating them changes nothing.
    const VOLM::TrackLinear_Quat rotations;
    // Not a unit quaternion, so no evaluated rotation could match it by accident.
    Quaternion q(1, 2, 3, 4);
    uint16_t hint = 5;
    rotations.ComputeValue(q, 0.5f, hint);
    EXPECT_EQ(q, Quaternion(1, 2, 3, 4));
    EXPECT_EQ(hint, 5);

    VOLM::TrackSimple_Real reals;
    float out = 9.0f;
    reals.ComputeValue(out, 0.0f, hint);
    EXPECT_EQ(out, 9.0f);
    // With no keys there is no first or last key to look at, so both calls must return before
    // touching one. The linear track below gets them in the opposite order.
    reals.DeltaTrack(1.0f);
    reals.Optimize(1.0f);
    EXPECT_EQ(reals.GetKeyCount(), 0);
    VOLM::TrackLinear_Real linear;
    linear.Optimize(1.0f);
    linear.DeltaTrack(1.0f);
    EXPECT_EQ(linear.GetKeyCount(), 0);
}

TEST(TrackDelta, EveryValueType)
{
    VOLM::TrackSimple_U16 u16;
    u16.AddKey({0.0f, 1});
    u16.DeltaTrack(3);
    // 1 - 3 is -2, which wraps to 65536 - 2 = 65534.
    EXPECT_EQ(u16.GetKey(0)->Value, 65534) << "16-bit arithmetic wraps";

    VOLM::TrackLinear_Real real = LinearReal({{0, 5}});
    real.DeltaTrack(2.0f);
    EXPECT_EQ(real.GetKey(0)->Value, 3.0f);

    VOLM::TrackLinear_RealCompressedU16 packedReal;
    packedReal.AddKey({0.5f, 1.0f});
    packedReal.DeltaTrack(0.25f);
    // The packed value comes back rounded, so 1.0 - 0.25 is compared with a tolerance.
    EXPECT_NEAR(packedReal.GetKey(0)->GetValue(), 0.75f, 0.002f);
    EXPECT_NEAR(packedReal.GetKey(0)->GetTime(), 0.5f, 0.01f) << "times are unchanged";

    VOLM::TrackSimple_Vec3 vectors;
    vectors.AddKey({0.0f, Vector3(1, 2, 3)});
    vectors.DeltaTrack(Vector3(1, 1, 1));
    EXPECT_EQ(vectors.GetKey(0)->Value, Vector3(0, 1, 2));

    // Rotations: value times delta^-1 in canonical form (angle at most pi).
    const Quaternion delta = AxisAngle(Vector3::BaseJ, 0.5f);
    VOLM::TrackLinear_Quat rotations;
    rotations.AddKey({0.0f, AxisAngle(Vector3::BaseJ, 1.5f)});
    // The same 1.5 radian turn as key 0 with all components negated. Taking off the 0.5 radian
    // delta must leave both keys at 1.0 radian.
    rotations.AddKey({1.0f, -AxisAngle(Vector3::BaseJ, 0.5f + 1.0f)});
    rotations.DeltaTrack(delta);
    ExpectQuatNear(rotations.GetKey(0)->Value, AxisAngle(Vector3::BaseJ, 1.0f));
    ExpectQuatNear(rotations.GetKey(1)->Value, AxisAngle(Vector3::BaseJ, 1.0f)); // the sign made canonical

    VOLM::TrackLinear_QuatCompressed3U16 packed;
    packed.AddKey({0.0f, AxisAngle(Vector3::BaseJ, 1.5f)});
    packed.DeltaTrack(delta);
    ExpectQuatNear(packed.GetKey(0)->GetValue(), AxisAngle(Vector3::BaseJ, 1.0f), 1e-4f);
}

VOLM::TrackLinear_Real Optimized(std::initializer_list<std::pair<float, float>> keys, float duration)
{
    VOLM::TrackLinear_Real track = LinearReal(keys);
    track.Optimize(duration);
    return track;
}

// Compares exactly, since reduction only drops keys and the ones that stay keep their time and
// value.
void ExpectKeys(const VOLM::TrackLinear_Real& track, std::initializer_list<std::pair<float, float>> keys)
{
    // A wrong count ends this helper before GetKey is asked for an index the track may not have.
    // Only the helper returns; the calling test goes on with its next case.
    ASSERT_EQ(track.GetKeyCount(), keys.size());
    uint16_t i = 0;
    for (const auto& [time, value] : keys) {
        EXPECT_EQ(track.GetKey(i)->Time, time) << i;
        EXPECT_EQ(track.GetKey(i)->Value, value) << i;
        ++i;
    }
}

// Each case gives the keys, the duration and what must be left. A key outside the played range
// stays when a segment inside it still needs it: with a duration of 1.5 the key at 2 is kept,
// because values from 1 to 1.5 are interpolated towards it.
TEST(TrackLinear, Reduction)
{
    // Keys before the last one ahead of 0 go, runs shrink to their ends.
    ExpectKeys(Optimized({{-2, 5}, {-1, 5}, {0, 5}, {1, 5}, {2, 7}}, 10), {{-1, 5}, {1, 5}, {2, 7}});
    // A key on the line through its neighbours goes.
    ExpectKeys(Optimized({{0, 0}, {1, 1}, {2, 2}, {3, 5}}, 10), {{0, 0}, {2, 2}, {3, 5}});
    // Keys past the first one after the duration go.
    ExpectKeys(Optimized({{0, 0}, {1, 3}, {2, 1}, {3, 4}, {4, 0}}, 1.5f), {{0, 0}, {1, 3}, {2, 1}});
    // Within 0.0001 counts as equal; a closing run of the anchor's value adds
    // nothing to what the anchor holds up to the end.
    ExpectKeys(Optimized({{0, 1}, {1, 1.00005f}, {2, 1}, {3, 1}}, 10), {{0, 1}});
    // The run's last key must stay when another value follows. Without the key at 2, the line from
    // (0, 1) to (3, 4) would give 2 at time 1 where the track held 1.
    ExpectKeys(Optimized({{0, 1}, {1, 1}, {2, 1}, {3, 4}}, 10), {{0, 1}, {2, 1}, {3, 4}});
    // All ahead of 0: the last key stays.
    ExpectKeys(Optimized({{-3, 1}, {-2, 2}}, 10), {{-2, 2}});
    // One key: unchanged.
    ExpectKeys(Optimized({{0.5f, 2}}, 10), {{0.5f, 2}});
}

TEST(TrackLinear, RotationReductionComparesComponents)
{
    VOLM::TrackLinear_Quat track;
    // Equal steps of 0.25 radians about one axis, so every inner key is what interpolation between
    // its neighbours already yields.
    for (int i = 0; i < 5; ++i)
        track.AddKey({float(i), AxisAngle(Vector3::BaseK, 0.25f * float(i))});
    track.Optimize(10.0f);
    EXPECT_EQ(track.GetKeyCount(), 2) << "the keys between lie on the arc";

    VOLM::TrackLinear_Quat signs;
    const Quaternion q = AxisAngle(Vector3::BaseI, 0.3f);
    signs.AddKey({0.0f, q});
    signs.AddKey({1.0f, -q});
    signs.AddKey({2.0f, q});
    signs.Optimize(10.0f);
    EXPECT_EQ(signs.GetKeyCount(), 3) << "q and -q differ as components";
}

TEST(TrackConvert, PackingConstructorsKeepNameAndKeys)
{
    VOLM::TrackLinear_Quat rotations;
    rotations.SetName("convert-test rot");
    rotations.AddKey({1.0f, AxisAngle(Vector3::BaseJ, 0.5f)});
    // Added after the key at 1.0 but earlier in time: AddKey keeps the keys sorted, so this
    // becomes key 0.
    rotations.AddKey({0.5f, Quaternion(0, 0, 0, -1)});
    const VOLM::TrackLinear_QuatCompressedU32 u32(rotations);
    const VOLM::TrackLinear_QuatCompressed3U16 words(rotations);
    EXPECT_EQ(u32.GetId(), rotations.GetId());
    EXPECT_EQ(words.GetName(), rotations.GetName());
    ASSERT_EQ(u32.GetKeyCount(), 2);
    EXPECT_EQ(u32.GetKey(0)->Time, 0.5f) << "U32 tracks keep f32 times";
    // The source key is (0, 0, 0, -1), the same rotation as identity. Packing does not keep that
    // sign, so it unpacks as identity itself.
    EXPECT_EQ(u32.GetKey(0)->GetValue(), Quaternion::Identity);
    ExpectQuatNear(words.GetKey(1)->GetValue(), AxisAngle(Vector3::BaseJ, 0.5f), 1e-4f);
    // This format packs the time as well, so the stored code is compared with what the encoder
    // makes of 1.0.
    EXPECT_EQ(words.GetKey(1)->Time.GetStored(), VOLM::CompressedTypeConverter_TimeF16::Encode(1.0f));
    EXPECT_EQ(rotations.GetKey(0)->Value, Quaternion(0, 0, 0, -1)) << "the source is unchanged";

    VOLM::TrackSimple_Real reals;
    reals.SetName("convert-test real");
    reals.AddKey({400.0f, 50.0f}); // out of both ranges: clamped, not wrapped
    const VOLM::TrackSimple_RealCompressedU16 packed(reals);
    // The time 400 comes back as about 300 and the value 50 as about 31.4159, the upper ends of
    // the two packed ranges.
    EXPECT_NEAR(packed.GetKey(0)->GetTime(), 300.0f, 0.01f);
    EXPECT_NEAR(packed.GetKey(0)->GetValue(), 31.4159f, 0.002f);

    const VOLM::TrackSimple_Quat empty;
    const VOLM::TrackSimple_QuatCompressed3U16 packedEmpty(empty);
    EXPECT_EQ(packedEmpty.GetKeyCount(), 0);
    EXPECT_TRUE(packedEmpty.GetName().empty());
}

} // namespace
