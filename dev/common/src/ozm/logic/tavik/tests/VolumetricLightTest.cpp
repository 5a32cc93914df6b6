/*
 * Tests AiVolumetricLight by describing a light as logic text, entering a node that holds it and
 * examining the shaft it drives. LightInit turns a Ranges value into that text, AddLogic takes it,
 * and Enter has to run before Light() or First() is used. From there a test either lets Frame
 * advance the glides or calls OnLength, OnWidth and OnIntensity itself to get exact factors. The
 * fixture shares the mesh, its original node and a second random generator seeded like the one in
 * ai::Util.
 */
#include "world/BehaviourWorld.h"

#include <ozm_aisdk/Util.h>

#include <base/RandomUniform.h>

#include <cmath>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiVolumetricLight;
using Shaft = AiVolumetricLight::GeometryVolumetricLight;

// Gives two lines ending in a newline, so that calls can be joined: Range("m_length", 0.5f, 1.5f)
// yields "m_length.min(f32, 0.500000)" and "m_length.max(f32, 1.500000)". std::to_string keeps six
// decimals, so finer values are lost.
std::string Range(const char* key, float min, float max)
{
    return std::string(key) + ".min(f32, " + std::to_string(min) + ")\n" + key + ".max(f32, " +
           std::to_string(max) + ")\n";
}

// The defaults leave everything still, each range being 1 to 1 and each switch off, so a test sets
// just what it is about. Setting only element 1 gives a range that starts at 1.
struct Ranges {
    float length[2] = {1, 1};
    float lengthSpeed[2] = {1, 1};
    float width[2] = {1, 1};
    float widthSpeed[2] = {1, 1};
    float intensity[2] = {1, 1};
    float intensitySpeed[2] = {1, 1};
    bool animateWidth = false;
    bool animateLength = false;
    bool animateIntensity = false;
    const char* position = "global.shaft_place";
    std::string shaft = "global.shaft";
};

// The size line precedes the items it makes room for. There is one geometry, item 0, which is what
// First() relies on.
std::string LightInit(const Ranges& r)
{
    return Range("m_length", r.length[0], r.length[1]) + Range("m_lengthSpeed", r.lengthSpeed[0], r.lengthSpeed[1]) +
           Range("m_width", r.width[0], r.width[1]) + Range("m_widthSpeed", r.widthSpeed[0], r.widthSpeed[1]) +
           Range("m_intensity", r.intensity[0], r.intensity[1]) +
           Range("m_intensitySpeed", r.intensitySpeed[0], r.intensitySpeed[1]) +
           "m_animateWidthVariation(bool, " + (r.animateWidth ? "true" : "false") + ")\n" +
           "m_animateLengthVariation(bool, " + (r.animateLength ? "true" : "false") + ")\n" +
           "m_animateIntensityVariation(bool, " + (r.animateIntensity ? "true" : "false") + ")\n" +
           "m_geometry.size(u32, 1)\n"
           "m_geometry.item[0].m_geometryRes(string, " + r.shaft + ")\n" +
           "m_geometry.item[0].m_geometryPos(string, " + r.position + ")\n";
}

// A shaft whose tip (vertex 0) is (1, 1, 0) from its source (vertex 2) at
// the origin, placed 10 along x by its position geometry: P1 = (10, 0, 0),
// P0 = (11, 1, 0). Its colours are (200, 100, 50, 255) and (10, 20, 30, 40).
class VolumetricLightTest : public BehaviourWorld {
protected:
    void SetUp() override
    {
        BehaviourWorld::SetUp();
        m_Shaft = Mesh("shaft", {{1, 1, 0}, {3, 3, 3}, {0, 0, 0}}, {0, 1, 2},
                       {oxa::ColorPacked(200, 100, 50, 255), oxa::ColorPacked(10, 20, 30, 40)});
        m_ShaftNode = m_Shaft->GetNode();
        oxa::Matrix44 place = oxa::Matrix44::Identity;
        // Row 0, column 3 is the x translation of the matrix.
        place(0, 3) = 10.0f;
        Mesh("shaft_place", {{0, 0, 0}}, {}, {}, place);
        // Both generators start from 42, so m_Twin foretells the light's draws as long as it makes
        // them in the same order. A draw added between here and a test's first glide puts the two
        // out of step.
        ai::Util::RandNum().Randomize(42);
        m_Twin.Randomize(42);
    }
    static AiVolumetricLight& Light() { return Object<AiVolumetricLight>("light"); }
    // Dereferences Begin() without a check, so the light must hold at least one geometry.
    static Shaft& First() { return *Light().Begin(); }
    // The modelled shaft's, wherever it hangs.
    oxa::ColorPacked Colour(uint32_t i) const { return Primitive(*m_ShaftNode)->GetArrayVertexColor()->GetArray()[i]; }

    tavik::GeometryResource* m_Shaft = nullptr;
    // Taken in SetUp, before a light can put its pivot in the shaft's place. Afterwards
    // m_Shaft->GetNode() may return the pivot, so Colour() reads the mesh through this reference
    // instead.
    oxa::RefPtr<nevra::Node> m_ShaftNode;
    oxa::RandomUniform m_Twin{1};
};

TEST_F(VolumetricLightTest, NegativeMinimumsAreRaisedAndEqualRangesAnimateNothing)
{
    Ranges ranges;
    ranges.length[0] = -0.5f;
    ranges.length[1] = 1.5f;
    ranges.intensity[0] = -2.0f;
    ranges.intensity[1] = 0.0f;
    // Just the minimum is raised: these equal ends become 0 to -1, which differ, while the
    // intensity's -2 to 0 becomes 0 to 0, which do not. The comparison of the ends thus comes
    // after the raising.
    ranges.width[0] = -1.0f;
    ranges.width[1] = -1.0f;
    ranges.animateLength = ranges.animateWidth = ranges.animateIntensity = true;
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    EXPECT_FLOAT_EQ(0.0f, Light().GetLength().min);
    EXPECT_FLOAT_EQ(1.5f, Light().GetLength().max);
    EXPECT_FLOAT_EQ(0.0f, Light().GetIntensity().min);
    EXPECT_NE(nullptr, First().GetInterpolator(Shaft::Length));
    EXPECT_EQ(nullptr, First().GetInterpolator(Shaft::Intensity)) << "0 to 0 once raised: nothing to glide";
    EXPECT_FLOAT_EQ(0.0f, Light().GetWidth().min);
    EXPECT_NE(nullptr, First().GetInterpolator(Shaft::Width)) << "-1 to -1 raised to 0 to -1";
}

TEST_F(VolumetricLightTest, AGlideLastsItsShareOfTheSpeedAndEasesByAQuarterSine)
{
    Ranges ranges;
    ranges.length[0] = 0.8f;
    ranges.length[1] = 1.2f;
    ranges.lengthSpeed[0] = ranges.lengthSpeed[1] = 2000.0f;
    ranges.animateLength = true;
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    // The reference is held across frames: one interpolator object serves successive glides, with
    // a new start and target each time.
    const auto& glide = *First().GetInterpolator(Shaft::Length);
    Frame(100);
    // The target has to be the twin's first draw since seeding, ahead of the speed, or the two
    // sequences no longer match.
    const float target = m_Twin.Random(0.8f, 1.2f);
    m_Twin.Random(2000.0f, 2000.0f);
    EXPECT_FLOAT_EQ(1.0f, glide.GetStart());
    EXPECT_FLOAT_EQ(target, glide.GetTarget());
    // The speed is the time for crossing the whole range, and a glide takes its share of it. A
    // target of 0.9 would give 0.1 / 0.4 * 2000 = 500 ms.
    const float length = std::fabs(target - 1.0f) / 0.4f * 2000.0f;
    EXPECT_FLOAT_EQ(length, glide.GetGlideLength()) << "0.2 of a 0.4 range at 2000 ms is 1000 ms";
    const float time = glide.GetGlideTime();
    EXPECT_GT(time, 0.0f);
    // The elapsed share runs over angles from 0 to pi/2, so the glide starts fast and slows
    // towards its target: at half time sin(pi/4) puts it about 71 % of the way.
    EXPECT_NEAR(1.0f + (target - 1.0f) * std::sin(time / length * 1.5707964f), glide.GetValue(), 1e-6f);
    EXPECT_FLOAT_EQ(glide.GetValue(), First().GetLengthScale()) << "each value reaches the shaft";

    // The next glide starts from the value the last frame of this one gave.
    float last = glide.GetValue();
    // The value is saved before each frame, so when a new target ends the loop, last still holds
    // what the old glide gave in its final frame.
    while (glide.GetTarget() == target) {
        last = glide.GetValue();
        Frame(100);
    }
    EXPECT_FLOAT_EQ(last, glide.GetStart());
}

TEST_F(VolumetricLightTest, GlidesOfNoLengthOrOverrunByAFrameStopOnTheirTarget)
{
    // Speed 0 makes a glide of length 0, where dividing the time by the length would give no
    // finite number. At speed 10 a glide from 1 within 0.5 to 1.5 lasts at most 0.5 / 1.0 * 10 = 5
    // ms, far less than the 1000 ms frame.
    struct Case {
        float speed;
        uint64_t frame;
    };
    // Counts up to name the meshes shaft1 and shaft2, which also keeps them apart from the
    // fixture's own "shaft".
    int shafts = 0;
    for (const Case c : {Case{0.0f, 100}, Case{10.0f, 1000}}) {
        // A shaft of its own each time: the one before keeps its pivot.
        const std::string name = "shaft" + std::to_string(++shafts);
        Mesh(name.c_str(), {{1, 1, 0}, {3, 3, 3}, {0, 0, 0}}, {0, 1, 2});
        Ranges ranges;
        ranges.shaft = "global." + name;
        ranges.length[0] = 0.5f;
        ranges.length[1] = 1.5f;
        ranges.lengthSpeed[0] = ranges.lengthSpeed[1] = c.speed;
        ranges.animateLength = true;
        // Emptied before a light is added again under the same name.
        m_Logic.clear();
        AddLogic("AiVolumetricLight", "light", LightInit(ranges));
        Enter();
        ASSERT_NE(nullptr, First().GetInterpolator(Shaft::Length));
        const auto& glide = *First().GetInterpolator(Shaft::Length);
        Frame(c.frame);
        EXPECT_TRUE(std::isfinite(glide.GetValue())) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(glide.GetTarget(), glide.GetValue()) << "speed " << c.speed;
        Leave();
    }
}

TEST_F(VolumetricLightTest, ThePivotStretchesAlongTheShaftAndWidensAcrossItAboutTheSource)
{
    Ranges ranges;
    ranges.length[0] = 0.5f;
    ranges.length[1] = 2.0f;
    ranges.animateLength = ranges.animateWidth = true;
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    Shaft& shaft = First();
    ASSERT_NE(nullptr, shaft.GetPivot());
    // The resource now answers with the pivot, and the node it had before hangs below it.
    EXPECT_EQ(shaft.GetPivot(), m_Shaft->GetNode()) << "the pivot stands for the shaft";
    EXPECT_EQ(shaft.GetPivot(), m_ShaftNode->GetFather());
    EXPECT_EQ(oxa::Vector3(10, 0, 0), shaft.GetSource());
    EXPECT_EQ(oxa::Vector3(11, 1, 0), shaft.GetTip());
    // From source to tip is (1, 1, 0), hence pi/4.
    EXPECT_NEAR(0.7853982f, shaft.GetAngle(), 1e-6f);
    EXPECT_EQ(nullptr, shaft.GetInterpolator(Shaft::Width)) << "a width of 1 to 1 does not glide";

    shaft.OnLength(1.5f);
    // Works although width has no interpolator: the pivot takes a width factor whether or not one
    // glides.
    shaft.OnWidth(0.5f);
    const oxa::Matrix44& pivot = *shaft.GetPivot()->GetLocalMatrix();
    // The point (half, -half) lies one unit from the source at a right angle to the direction (1,
    // 1), so the length factor leaves it alone and 0.5 brings it to about (10.354, -0.354).
    const float half = 0.70710678f;
    struct Case {
        oxa::Vector3 from, to;
    };
    const Case cases[] = {
        {{10, 0, 0}, {10, 0, 0}},                                     // the source stays
        {{11, 1, 0}, {11.5f, 1.5f, 0}},                               // the tip goes 1.5 times as far
        {{10, 0, 1}, {10, 0, 0.5f}},                                  // across: half as wide
        {{10 + half, -half, 0}, {10 + 0.5f * half, -0.5f * half, 0}}, // across, in the shaft's plane
    };
    for (const Case& c : cases) {
        oxa::Vector3 moved;
        pivot.TransformPoint(moved, c.from);
        EXPECT_NEAR(c.to.x, moved.x, 1e-5f);
        EXPECT_NEAR(c.to.y, moved.y, 1e-5f);
        EXPECT_NEAR(c.to.z, moved.z, 1e-5f);
    }
}

TEST_F(VolumetricLightTest, AVerticalShaftIsScaledWithoutATurn)
{
    // Replaces m_Shaft but not m_ShaftNode, so Colour() would still read the fixture's first mesh
    // in this test.
    m_Shaft = Mesh("upright", {{0, 3, 0}, {1, 1, 1}, {0, 1, 0}}, {0, 1, 2});
    Ranges ranges;
    ranges.length[0] = 0.5f;
    ranges.length[1] = 2.0f;
    ranges.animateLength = true;
    ranges.shaft = "global.upright";
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    Shaft& shaft = First();
    // An upright shaft has angle 0, so the angle is taken from the y axis; from the x axis it
    // would be pi/2.
    EXPECT_FLOAT_EQ(0.0f, shaft.GetAngle());
    shaft.OnLength(2.0f);
    oxa::Vector3 tip;
    // The tip's height above the source is 3 - 1 = 2; doubled it is 4, and 1 + 4 = 5.
    shaft.GetPivot()->GetLocalMatrix()->TransformPoint(tip, oxa::Vector3(10, 3, 0));
    EXPECT_NEAR(5.0f, tip.y, 1e-5f) << "twice as far above the source at height 1";
    EXPECT_TRUE(std::isfinite(shaft.GetPivot()->GetLocalMatrix()->m[0]));
}

TEST_F(VolumetricLightTest, IntensitySaturatesAtFullAndZeroBlacksOutEveryChannel)
{
    Ranges ranges;
    ranges.intensity[0] = 0.0f;
    ranges.intensity[1] = 2.0f;
    ranges.animateIntensity = true;
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    Shaft& shaft = First();
    ASSERT_NE(nullptr, shaft.GetInterpolator(Shaft::Intensity));
    EXPECT_EQ(nullptr, shaft.GetPivot()) << "neither length nor width asked for";
    struct Case {
        float intensity;
        oxa::ColorPacked first, second;
    };
    // Channels are capped at 255 (200 * 1.5 = 300) and fractions are cut off (255 * 0.5 = 127.5
    // gives 127). The order matters too: 0.5 following 0 must bring back half the modelled
    // colours, which fails if factors pile up on the current ones. NaN counts as 0.
    const Case cases[] = {
        {1.5f, oxa::ColorPacked(255, 150, 75, 255), oxa::ColorPacked(15, 30, 45, 60)},
        {0.0f, oxa::ColorPacked(0, 0, 0, 0), oxa::ColorPacked(0, 0, 0, 0)},
        {0.5f, oxa::ColorPacked(100, 50, 25, 127), oxa::ColorPacked(5, 10, 15, 20)},
        {NAN, oxa::ColorPacked(0, 0, 0, 0), oxa::ColorPacked(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        shaft.OnIntensity(c.intensity);
        EXPECT_EQ(c.first.GetValue(), Colour(0).GetValue()) << c.intensity;
        EXPECT_EQ(c.second.GetValue(), Colour(1).GetValue()) << c.intensity;
    }
}

TEST_F(VolumetricLightTest, WithoutItsPositionGeometryAShaftIsNeitherScaledNorBrightened)
{
    Ranges ranges;
    ranges.length[1] = 2.0f;
    ranges.intensity[1] = 2.0f;
    ranges.animateLength = ranges.animateIntensity = true;
    // Length and intensity both run from 1 to 2 with their switches on and would glide otherwise,
    // so the lack of a position alone accounts for the null interpolators.
    ranges.position = "NULL";
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    for (auto quantity : {Shaft::Length, Shaft::Width, Shaft::Intensity})
        EXPECT_EQ(nullptr, First().GetInterpolator(quantity));
    EXPECT_EQ(nullptr, First().GetPivot());
    Frame(100);
    EXPECT_EQ(oxa::ColorPacked(200, 100, 50, 255).GetValue(), Colour(0).GetValue());
}

TEST_F(VolumetricLightTest, DeactivationStopsTheGlidesAndKeepsTheLastScaleAndColours)
{
    Ranges ranges;
    ranges.length[1] = 2.0f;
    ranges.lengthSpeed[0] = ranges.lengthSpeed[1] = 1000.0f;
    ranges.intensity[1] = 2.0f;
    ranges.intensitySpeed[0] = ranges.intensitySpeed[1] = 1000.0f;
    ranges.animateLength = ranges.animateIntensity = true;
    AddLogic("AiVolumetricLight", "light", LightInit(ranges));
    Enter();
    Frame(100);
    Frame(100);
    // Copied by value, since the pivot's own matrix goes on changing after the light is activated
    // again.
    const oxa::Matrix44 pivot = *First().GetPivot()->GetLocalMatrix();
    const uint32_t colour = Colour(0).GetValue();
    Light().OnDesactivate();
    EXPECT_EQ(nullptr, First().GetInterpolator(Shaft::Length));
    EXPECT_EQ(nullptr, First().GetInterpolator(Shaft::Intensity));
    Frame(300);
    EXPECT_EQ(pivot, *First().GetPivot()->GetLocalMatrix());
    EXPECT_EQ(colour, Colour(0).GetValue());

    // Activated again, the same pivot moves the same shaft.
    nevra::Node* const kept = First().GetPivot();
    Light().OnActivate();
    ASSERT_NE(nullptr, First().GetInterpolator(Shaft::Length));
    EXPECT_NE(nullptr, First().GetInterpolator(Shaft::Intensity));
    EXPECT_EQ(kept, First().GetPivot());
    EXPECT_EQ(kept, m_ShaftNode->GetFather());
    EXPECT_EQ(kept, m_Shaft->GetNode());
    Frame(100);
    EXPECT_NE(pivot, *First().GetPivot()->GetLocalMatrix());
    // If the second activation had taken the current colours as its base, a shaft left at 1.2
    // would show a red of 240 here instead of 200.
    First().OnIntensity(1.0f);
    EXPECT_EQ(oxa::ColorPacked(200, 100, 50, 255).GetValue(), Colour(0).GetValue())
        << "the modelled colours, not the ones the last activation left";
}

} // namespace
} // namespace ai_logic_test
