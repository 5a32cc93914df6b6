#include "../geometry/GeometryFixture.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/RippleModifier.h>

#include <orvo/UserArray.h>

#include <cmath>
#include <vector>

namespace {

using tavik::rippleModifier;
using tavik_geometry_test::GeometryFixture;

// One full turn in single precision, the point at which the phase wraps.
constexpr float kTwoPi = 6.2831855f;

// Compares each component with a tolerance of 1e-4. A component that is not a number fails too,
// because no comparison with it holds.
void ExpectNear(const oxa::Vector3& actual, const oxa::Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class RippleTest : public GeometryFixture {
protected:
    // The engine singleton is removed before the base fixture is torn down, so it does not carry
    // over into the next test.
    void TearDown() override
    {
        tavik::Engine::DestroySingletonInstance();
        GeometryFixture::TearDown();
    }

    // A task over a triangle list with these positions and, when given, one
    // weight per vertex.
    static oxa::RefPtr<orvo::RenderTask> PositionTask(const std::vector<oxa::Vector3>& positions,
                                                      const std::vector<float>& weights = {})
    {
        oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
        oxa::RefPtr<orvo::ArrayVertexPos> array(
            orvo::ArrayVertexPos::Create(static_cast<uint32_t>(positions.size()), positions.data()));
        primitive->SetArrayVertexPos(array.Get());
        // Without weights the primitive gets no weight array at all, which differs from an array
        // full of zeros.
        if (!weights.empty()) {
            const auto count = static_cast<uint32_t>(weights.size());
            oxa::RefPtr<orvo::UserArrayData> data(orvo::UserArrayData::Create(count * sizeof(float), weights.data()));
            // Each vertex has one element of four bytes, which holds the bits of a float even
            // though the element type is DWORD.
            oxa::RefPtr<orvo::UserArray> user(
                orvo::UserArray::Create(1, orvo::UserArray::TYPE_DWORD, count, data.Get()));
            primitive->SetUserArrayById(tavik::kRippleVertexWeightArrayId, user.Get());
        }
        return oxa::RefPtr<orvo::RenderTask>(orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr));
    }
    // Reads the current, possibly displaced position. The cast relies on the task holding an
    // indexed triangle list, as those built by PositionTask do.
    static oxa::Vector3 PositionOf(orvo::RenderTask* task, uint32_t index)
    {
        auto* primitive = static_cast<orvo::IndexedTriangleList*>(task->GetPrimitive());
        return primitive->GetArrayVertexPos()->GetArray()[index];
    }
};

// In the first two cases J is the cross product of the unit normal and I: (0, -1, 0) x (0, 0, 1)
// gives (-1, 0, 0). The axes are computed on request, and a new normal marks them dirty until
// then.
TEST_F(RippleTest, PlaneAxesFollowTheNormal)
{
    rippleModifier ripple;
    EXPECT_TRUE(ripple.IsDirty());
    ripple.PreCalculateIJComponent(); // the default normal (0, -1, 0)
    ExpectNear(ripple.GetIComponent(), oxa::Vector3(0, 0, 1), "I");
    ExpectNear(ripple.GetJComponent(), oxa::Vector3(-1, 0, 0), "J");
    EXPECT_FALSE(ripple.IsDirty());

    // The normal has length 2, yet the axes must come out with length 1.
    ripple.SetVectorNormalToPlane(oxa::Vector3(0, 0, 2));
    EXPECT_TRUE(ripple.IsDirty());
    ripple.PreCalculateIJComponent();
    ExpectNear(ripple.GetIComponent(), oxa::Vector3(0, 1, 0), "I");
    ExpectNear(ripple.GetJComponent(), oxa::Vector3(-1, 0, 0), "J");

    ripple.SetVectorNormalToPlane(oxa::Vector3(3, 0, 0));
    ripple.PreCalculateIJComponent();
    ExpectNear(ripple.GetIComponent(), oxa::Vector3(0, 1, 1) * (1.0f / std::sqrt(2.0f)), "I");
}

TEST_F(RippleTest, ThePhaseAdvancesByTheFactorAndWrapsOnce)
{
    rippleModifier ripple;
    // The default factor is 0.02, so 100 time units add 2 to the phase. Three steps reach 6, which
    // is still below one turn of about 6.283.
    for (int i = 1; i <= 3; ++i) {
        ripple.UpdateAngle(100);
        EXPECT_NEAR(ripple.GetAngle(), 2.0f * static_cast<float>(i), 1e-5f);
    }
    ripple.UpdateAngle(100);
    // The fourth step reaches 8 and one turn is taken off, which leaves about 1.717.
    EXPECT_NEAR(ripple.GetAngle(), 8.0f - kTwoPi, 1e-5f);
}

TEST_F(RippleTest, DriversScaleTheBaseValues)
{
    // The driver is declared before the modifiers that are given its address, so it is destroyed
    // after them.
    tavik::InterpolatorLinear<float> driver(0.0f, 1.0f, 1000);
    rippleModifier ripple;
    ripple.SetAmplitude(0.4f);
    ripple.SetAmplitudeInterpolator(&driver);
    EXPECT_TRUE(driver.Playing());
    // Attaching the driver starts it and takes its value at once: 0.4 times 0 is 0.
    EXPECT_EQ(ripple.GetCurrentAmplitude(), 0.0f);
    ozm_base::Any half(0.5f);
    driver.ForceValue(half);
    EXPECT_FLOAT_EQ(ripple.GetCurrentAmplitude(), 0.2f);
    // A value of a type that cannot scale a number is ignored, so the amplitude stays at 0.4 * 0.5
    // = 0.2.
    ozm_base::Any other(oxa::Vector3(1, 1, 1));
    driver.ForceValue(other);
    EXPECT_FLOAT_EQ(ripple.GetCurrentAmplitude(), 0.2f);

    ripple.SetFactorInterpolator(&driver);
    ripple.SetFrequencyInterpolator(&driver);
    // This value is a double, not a float, and must be accepted as well. One driver now scales
    // three base values: 0.4 becomes 0.8, 0.02 becomes 0.04 and 25 becomes 50.
    ozm_base::Any twice(2.0);
    driver.ForceValue(twice);
    EXPECT_FLOAT_EQ(ripple.GetCurrentAmplitude(), 0.8f);
    EXPECT_FLOAT_EQ(ripple.GetCurrentFactor(), 0.04f);
    EXPECT_FLOAT_EQ(ripple.GetCurrentFrequency(), 50.0f);

    // A copy shares the driver but listens only once connected, for itself.
    rippleModifier copy(ripple);
    ozm_base::Any one(1.0f);
    driver.ForceValue(one);
    // The copy took over the current value 0.8. It does not hear the driver's change to 1, which
    // would have given 0.4.
    EXPECT_FLOAT_EQ(copy.GetCurrentAmplitude(), 0.8f);
    copy.SetAmplitude(1.0f);
    copy.ConnectToInterpolators();
    driver.ForceValue(half);
    // Each modifier scales its own base by the shared value 0.5: the copy has 1.0 * 0.5 = 0.5 and
    // the source has 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(copy.GetCurrentAmplitude(), 0.5f);
    EXPECT_FLOAT_EQ(ripple.GetCurrentAmplitude(), 0.2f);
}

TEST_F(RippleTest, PlanarAndCircularDisplacementFromTheRestPositions)
{
    const oxa::Vector3 v(0.3f, 0.2f, 0.5f);
    auto task = PositionTask({v, oxa::Vector3(0.1f, 0.4f, 0.0f)});
    rippleModifier planar;
    planar.SetIsPlanar(true);
    // Weights are used by default, and this task has none, so they are switched off here.
    planar.SetUseVertexWeight(false);
    planar.SetAmplitude(0.1f);
    planar.SetFrequency(2.0f);
    planar.SetVectorNormalToPlane(oxa::Vector3(0, 0, 2)); // I = (0, 1, 0), J = (-1, 0, 0)
    rippleModifier circle;
    circle.SetUseVertexWeight(false);
    circle.SetAmplitude(0.05f);
    circle.SetFrequency(3.0f);
    circle.SetVectorNormalToPlane(oxa::Vector3(0, 0, 2));
    tavik::RippleModifierList ripples{&planar, &circle};

    const oxa::Matrix44 placed(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); // moved by +1 in x
    // The second round would show any drift. If the waves or the placement were added to positions
    // already moved, the result would no longer match the rest position plus one wave.
    for (int application = 1; application <= 2; ++application) {
        tavik::ApplyRippleModifiers(ripples, task.Get(), 50, placed);
        // The phase is advanced before the vertices move, so the first round already uses 0.02 *
        // 50 = 1 and the second uses 2. Both modifiers have the default factor, so one angle
        // serves both.
        const float angle = 0.02f * 50.0f * static_cast<float>(application);
        const oxa::Vector3 rest = v + oxa::Vector3(1, 0, 0);
        const float a = rest.y;
        const float b = -rest.x;
        // The planar wave moves along the unit normal by the sum of two sines, one for each axis
        // in the plane.
        const oxa::Vector3 wave = oxa::Vector3(0, 0, 1) * (0.1f * (std::sin(a * 2.0f + angle) + std::sin(b * 2.0f + angle)));
        // The circular wave moves within the plane instead, and its angle depends on the position
        // along the normal: 0.5 * 3 + 1 = 2.5 in the first round.
        const float theta = rest.z * 3.0f + angle;
        const oxa::Vector3 turn = (oxa::Vector3(0, 1, 0) * std::cos(theta) + oxa::Vector3(-1, 0, 0) * std::sin(theta)) * 0.05f;
        // Always from the rest positions kept at the first application.
        ExpectNear(PositionOf(task.Get(), 0), rest + wave + turn, "vertex 0");
    }
    // A vertex at 0 along the circle's axis takes the ripple's own phase.
    const oxa::Vector3 second = PositionOf(task.Get(), 1);
    EXPECT_FALSE(std::isnan(second.x) || std::isnan(second.y) || std::isnan(second.z));
}

TEST_F(RippleTest, WeightsAndAZeroAmplitudeKeepVerticesAtRest)
{
    const std::vector<oxa::Vector3> positions{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}};
    auto task = PositionTask(positions, {1.0f, 0.0f});
    rippleModifier inverted; // weights used and inverted by default
    inverted.SetAmplitude(0.5f);
    tavik::RippleModifierList ripples{&inverted};
    tavik::ApplyRippleModifiers(ripples, task.Get(), 100, oxa::Matrix44::Identity);
    ExpectNear(PositionOf(task.Get(), 0), positions[0], "weight 1, inverted");
    // The inverted weight 1 - 0 lets the full wave through. A circular wave moves a vertex by its
    // amplitude, here 0.5, so the bound of 0.1 is passed easily.
    EXPECT_GT((PositionOf(task.Get(), 1) - positions[1]).GetLength(), 0.1f);

    auto still = PositionTask(positions);
    rippleModifier flat;
    flat.SetAmplitude(0.0f);
    flat.SetIsPlanar(true);
    tavik::RippleModifierList flats{&flat};
    tavik::ApplyRippleModifiers(flats, still.Get(), 100, oxa::Matrix44::Identity);
    ExpectNear(PositionOf(still.Get(), 1), positions[1], "amplitude 0");

    // Without a normal nothing moves, and nothing becomes not a number.
    rippleModifier none;
    // A zero vector has no direction, and dividing by its length would spread values that are not
    // numbers into the positions.
    none.SetVectorNormalToPlane(oxa::Vector3(0, 0, 0));
    tavik::RippleModifierList nones{&none};
    tavik::ApplyRippleModifiers(nones, still.Get(), 100, oxa::Matrix44::Identity);
    ExpectNear(PositionOf(still.Get(), 0), positions[0], "no normal");
}

// Many vertices, weighted and not, under three waves: every position is the
// rest position plus each wave's displacement in the list's order, to the bit.
TEST_F(RippleTest, EveryVertexAddsTheWavesInOrder)
{
    std::vector<oxa::Vector3> positions;
    std::vector<float> weights;
    // The periods 17, 11 and 7 have no common factor and first repeat together after 1309 steps,
    // so the 203 positions all differ. The weights run through 0, 0.25, 0.5, 0.75 and 1.
    for (uint32_t v = 0; v < 203; ++v) {
        positions.emplace_back(0.01f * static_cast<float>(v % 17), 0.02f * static_cast<float>(v % 11),
                               0.03f * static_cast<float>(v % 7));
        weights.push_back(static_cast<float>(v % 5) * 0.25f);
    }
    auto task = PositionTask(positions, weights);
    // The three waves cover different paths: planar without weights, circular with inverted
    // weights, and planar with weights taken as they are.
    rippleModifier ripples[3];
    ripples[0].SetIsPlanar(true);
    ripples[0].SetUseVertexWeight(false);
    ripples[1].SetVectorNormalToPlane(oxa::Vector3(0.3f, 0.4f, 0.5f)); // weighted, inverted
    ripples[2].SetIsPlanar(true);
    ripples[2].SetVectorNormalToPlane(oxa::Vector3(1.0f, 0.0f, 0.0f));
    ripples[2].SetIsVertexWeightInverted(false);
    for (int r = 0; r < 3; ++r) {
        ripples[r].SetAmplitude(0.1f + 0.05f * static_cast<float>(r));
        ripples[r].SetFrequency(20.0f + static_cast<float>(r));
    }
    tavik::RippleModifierList list{&ripples[0], &ripples[1], &ripples[2]};
    tavik::ApplyRippleModifiers(list, task.Get(), 100, oxa::Matrix44::Identity);

    for (uint32_t v = 0; v < positions.size(); ++v) {
        const oxa::Vector3& p = positions[v];
        // The displacements are summed first and added to the position at the end. Floating-point
        // sums depend on their order, so adding each wave straight to the position could change
        // the last bits.
        oxa::Vector3 displacement(0.0f, 0.0f, 0.0f);
        for (const rippleModifier& ripple : ripples) {
            // The getter returns the normal as it was set, so it is scaled to unit length here.
            // Multiplying by the reciprocal can round differently from dividing, which matters for
            // an exact comparison.
            const oxa::Vector3 axis =
                ripple.GetVectorNormalToPlane() * (1.0f / ripple.GetVectorNormalToPlane().GetLength());
            const float weight = ripple.IsVertexWeightInverted() ? 1.0f - weights[v] : weights[v];
            // Vertex 6 has weight 0.25. The first wave ignores it and uses 0.1, the second uses
            // 0.75 * 0.15 = 0.1125, and the third uses 0.25 * 0.2 = 0.05.
            const float scale = (ripple.UseVertexWeight() ? weight : 1.0f) * ripple.GetCurrentAmplitude();
            const float f = ripple.GetCurrentFrequency();
            if (ripple.IsPlanar()) {
                displacement += axis * (scale * (std::sin(p.Dot(ripple.GetIComponent()) * f + ripple.GetAngle()) +
                                                 std::sin(p.Dot(ripple.GetJComponent()) * f + ripple.GetAngle())));
            } else {
                const float theta = p.Dot(axis) * f + ripple.GetAngle();
                displacement +=
                    (ripple.GetIComponent() * std::cos(theta) + ripple.GetJComponent() * std::sin(theta)) * scale;
            }
        }
        const oxa::Vector3 expected = p + displacement;
        const oxa::Vector3 actual = PositionOf(task.Get(), v);
        // Equality without a tolerance is intended, and the assertion stops at the first vertex
        // that differs.
        ASSERT_EQ(actual.x, expected.x) << v;
        ASSERT_EQ(actual.y, expected.y) << v;
        ASSERT_EQ(actual.z, expected.z) << v;
    }
}

TEST_F(RippleTest, TheGeometryAppliesToEachChildInItsPlacement)
{
    auto first = PositionTask({{0.0f, 0.0f, 0.0f}});
    auto second = PositionTask({{0.0f, 0.0f, 0.0f}});
    nevra::Node* root = Node("water", {});
    nevra::Node* left = Node("left", {first.Get()});
    nevra::Node* right = Node("right", {second.Get()});
    left->SetLocalMatrix(oxa::Matrix44(1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    root->AddChild(left);
    root->AddChild(right);
    tavik::GeometryResource geometry;
    geometry.Set(root);

    rippleModifier ripple;
    // With no amplitude the waves add nothing, so any movement seen below comes from the nodes'
    // placement.
    ripple.SetAmplitude(0.0f);
    tavik::RippleModifierList ripples{&ripple};
    geometry.ApplyRippleModifiers(ripples, 100);
    ExpectNear(PositionOf(first.Get(), 0), oxa::Vector3(2, 0, 0), "left, placed");
    // The placement now sits in the vertices, so the node's matrix must be identity. Keeping it
    // would move the vertices by 2 a second time when the node is drawn.
    EXPECT_EQ(*left->GetLocalMatrix(), oxa::Matrix44::Identity);
    // One application per task: two tasks, two steps of the phase.
    EXPECT_NEAR(ripple.GetAngle(), 4.0f, 1e-5f);

    // A node without children is itself the one that moves.
    auto alone = PositionTask({{1.0f, 0.0f, 0.0f}});
    tavik::GeometryResource single;
    single.Set(Node("single", {alone.Get()}));
    single.ApplyRippleModifiers(ripples, 100);
    // The same modifier carries on from 4, and the single task adds one more step of 2. The sum 6
    // is still below one turn, so nothing wraps.
    EXPECT_NEAR(ripple.GetAngle(), 6.0f, 1e-5f);
}

} // namespace
