/*
 * Checks AiGeometryFader, which sets a geometry's alpha from the angle between the camera's view
 * and a target direction or object, and its colour from a constant intensity multiplied by a
 * driven one. Camera and target signals update a target alpha. Each frame then moves the real
 * alpha toward it, at separate speeds up and down, and writes it to the geometry. Tests therefore
 * change something, run a frame and read the fields of BlendGeometry. Console commands reach a
 * fader by its node and object name, and the enable switch and its ignore flag are shared by the
 * whole class.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/ConsolePage.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <base/Vector4.h>

#include <cmath>

namespace ai_logic_test {
namespace {

using ai::AiGeometryFader;

// The fader's init file: the panel, looking 17.5 degrees to the side of the
// camera's start, with the given further lines after the defaults' keys.
std::string FaderInit(const std::string& geometry, const std::string& target = "NULL",
                      const std::string& interpolator = "NULL", const std::string& intensity = "0, 0, 0")
{
    // The angles run backwards: 30 degrees or more gives the lowest alpha, 5 or less the highest.
    // With the target at yaw 17.5 and the camera at 0, the share is (30 - 17.5) / (30 - 5) = 0.5,
    // the alpha many tests start from.
    return "m_destinationGeometryResName(string, " + geometry + ")\n"
           "m_targetPitch(f32, 0)\n"
           "m_targetYaw(f32, 17.5)\n"
           "m_targetObjectResName(string, " + target + ")\n"
           "m_angleMin(f32, 30)\n"
           "m_angleMax(f32, 5)\n"
           "m_speedIn(f32, 1)\n"
           "m_speedOut(f32, 2)\n"
           "m_exponent(f32, 1)\n"
           "m_constantIntensity(vector3, " + intensity + ")\n"
           "m_interpolatorResName(string, " + interpolator + ")\n"
           "m_blendModeSrc(u32, 5)\n"
           "m_blendModeDest(u32, 2)\n"
           "m_alphaMin(f32, 0)\n"
           "m_alphaMax(f32, 1)\n";
}

class GeometryFaderTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::Ai::RegisterCreator("AiGeometryFader", &AiGeometryFader::Create);
        ai::RegisterCommandsGeometryFader();
        m_Panel = Square("panel");
        m_Other = Square("other");
        // The page is made active and emptied, so the text read back later comes from the running
        // test.
        ai::ConsoleActivatePage("test");
        ai::ConsoleClear();
    }
    AiGeometryFader& Fader(const char* name = "fader") { return Object<AiGeometryFader>(name); }
    // Turns the camera, and tells its listeners as its next rebuild would.
    static void Look(float pitch, float yaw)
    {
        tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
        camera->SetPitch(pitch);
        camera->SetYaw(yaw);
        // Setting pitch and yaw alone would not reach the fader within the test, as it follows
        // this signal.
        camera->SignalOrientationChanged.Emit(pitch, yaw);
    }
    static std::string ConsoleText()
    {
        const tavik::ConsolePage* page = tavik::Console::GetSingletonInstance()->GetPage(ai::ConsoleGetActivePage());
        std::string text;
        for (auto line = page->GetText().Begin(); page && line != page->GetText().End(); ++line) {
            std::string shown(line->c_str());
            // Lines come back padded with spaces. For a line of spaces only, the search gives
            // npos, and adding 1 wraps to 0, so the whole line is erased and stays as an empty
            // one.
            shown.erase(shown.find_last_not_of(' ') + 1);
            text += shown + "\n";
        }
        return text;
    }

    BlendGeometry* m_Panel = nullptr;
    BlendGeometry* m_Other = nullptr;
};

TEST_F(GeometryFaderTest, TheAngleRuleBetweenItsTwoAngles)
{
    struct Case {
        float angle, angleMin, angleMax, exponent, alpha;
    };
    // The share is (angleMin - angle) / (angleMin - angleMax), limited to 0..1 and raised to the
    // exponent: at 17.5 it is 0.5, and 0.25 with exponent 2. Equal angles would divide by zero, so
    // they act as a step: up to and including 10 gives 1, and 11 gives 0.
    const Case cases[] = {
        {17.5f, 30, 5, 1, 0.5f}, {30, 30, 5, 1, 0.0f},  {5, 30, 5, 1, 1.0f},   {31, 30, 5, 1, 0.0f},
        {4, 30, 5, 1, 1.0f},     {17.5f, 30, 5, 2, 0.25f}, {10, 10, 10, 1, 1.0f}, {9, 10, 10, 1, 1.0f},
        {11, 10, 10, 1, 0.0f},
    };
    for (const Case& c : cases) {
        // With alpha limits 0 and 1 the result is the bare share. With 0.2 and 0.8, as in the
        // check after the loop, half way is 0.2 + 0.5 * 0.6 = 0.5.
        const float alpha = AiGeometryFader::AlphaForAngle(c.angle, c.angleMin, c.angleMax, 0.0f, 1.0f, c.exponent);
        EXPECT_NEAR(c.alpha, alpha, 1e-6f) << c.angle << " in " << c.angleMin << ".." << c.angleMax;
    }
    // Between other alphas.
    EXPECT_FLOAT_EQ(0.5f, AiGeometryFader::AlphaForAngle(17.5f, 30, 5, 0.2f, 0.8f, 1));
}

TEST_F(GeometryFaderTest, TheAlphaStartsAtItsTargetThenEasesAtEachSpeed)
{
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel"));
    Enter();
    EXPECT_EQ(4, m_Panel->m_Source) << "blend mode 5 is the rendering engine's 4";
    // The init value 2 is lowered by one in the same way.
    EXPECT_EQ(1, m_Panel->m_Destination);
    // On the first frame there is no earlier alpha to ease from. Without the jump, 100 ms at 1 per
    // second could not reach 0.5 from 0.
    Frame(100);
    EXPECT_NEAR(0.5f, m_Panel->m_Alpha, 1e-5f) << "the first frame takes the target at once";
    EXPECT_EQ(oxa::Vector3(0, 0, 0), m_Panel->m_Colour) << "the default constant intensity is black";

    // Toward the target: up at 1 per second, down at 2.
    Look(0.0f, 17.5f);
    // The camera now looks straight at the target, so the target alpha is 1 and each 100 ms adds
    // 0.1.
    Frame(100);
    EXPECT_NEAR(0.6f, m_Panel->m_Alpha, 1e-5f);
    Frame(100);
    EXPECT_NEAR(0.7f, m_Panel->m_Alpha, 1e-5f);
    // Yaw -40 is 57.5 degrees away from 17.5, beyond 30, so the target alpha is 0 and each 100 ms
    // takes off 0.2.
    Look(0.0f, -40.0f);
    Frame(100);
    EXPECT_NEAR(0.5f, m_Panel->m_Alpha, 1e-5f);
    // From 0.5 the steps give 0.3 and 0.1. The third would reach -0.1 and has to stop at 0.
    Frame(100);
    Frame(100);
    Frame(100);
    EXPECT_NEAR(0.0f, m_Panel->m_Alpha, 1e-5f) << "it stops at the target";
    EXPECT_FLOAT_EQ(0.0f, Fader().GetTargetAlpha());
}

TEST_F(GeometryFaderTest, TheClassWideSwitchActsOnlyOnceTheIgnoreFlagIsOff)
{
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel"));
    Enter();
    Frame(100);
    // The switch is off from here on, but the frame below still eases the alpha from 0.5 to 0.6.
    AiGeometryFader::Enable(false);
    Look(0.0f, 17.5f);
    Frame(100);
    EXPECT_NEAR(0.6f, m_Panel->m_Alpha, 1e-5f) << "ignored while the ignore flag is set";

    // The command is addressed to one fader, but the flag it clears is read through a static
    // function.
    RunCommand("GeometryFaderIgnoreEnable(w6_z01_n021.fader, false)");
    EXPECT_FALSE(AiGeometryFader::IsIgnoringEnable());
    // Now the switch counts: the target is still 1, yet the alpha holds at 0.6 until the class is
    // enabled again.
    Frame(100);
    EXPECT_NEAR(0.6f, m_Panel->m_Alpha, 1e-5f);
    AiGeometryFader::Enable(true);
    Frame(100);
    EXPECT_NEAR(0.7f, m_Panel->m_Alpha, 1e-5f);
}

TEST_F(GeometryFaderTest, AMovingTargetObjectLeadsTheAlphaWithoutTheCamera)
{
    auto* marker = Add(new tavik::NevraNodeResource(), "marker");
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    marker->Set(node.Get());
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel", "global.marker"));
    Enter();
    // (0, 1, 0) moved by (-1, 0, 0): 45 degrees of yaw.
    oxa::Matrix44 place = oxa::Matrix44::Identity;
    place.m[3] = -1.0f;
    marker->SetLocalMatrix(place);
    // The camera looks straight at the marker, so the angle is 0 and the first frame jumps to
    // alpha 1.
    Look(0.0f, 45.0f);
    Frame(100);
    EXPECT_NEAR(1.0f, Fader().GetTargetAlpha(), 1e-5f);
    // Back at (0, 1, 0) the marker lies at yaw 0. The camera sends no signal here, so the new
    // target alpha can only come from the marker's own matrix change.
    place.m[3] = 0.0f;
    marker->SetLocalMatrix(place);
    Frame(100);
    EXPECT_NEAR(0.0f, Fader().GetTargetAlpha(), 1e-5f) << "45 degrees off now";
    EXPECT_NEAR(0.8f, m_Panel->m_Alpha, 1e-5f) << "down at 2 per second from the first frame's 1";
}

TEST_F(GeometryFaderTest, InterpolatorsAndLightSetsDriveTheIntensity)
{
    auto* ramp = Add(new tavik::InterpolatorLinear<float>(0.25f, 1.0f, 1000), "ramp");
    auto* lights = Add(new tavik::LightsetResource(), "lights");
    lights->SetIntensity(oxa::Vector3(0.5f, 0.25f, 1.0f));
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel", "NULL", "global.ramp", "1, 1, 2"));
    Enter();
    EXPECT_EQ(oxa::Vector3(0.25f, 0.25f, 0.25f), Fader().GetDrivenIntensity()) << "its value now, at once";

    // One value for each accepted type, then one that is not accepted: a float fills all three
    // channels, a Vector3 is taken as it is, a Vector4 loses its fourth component, and the
    // unsigned integer is ignored, leaving the previous colour.
    const ozm_base::Any values[] = {ozm_base::Any(0.5f), ozm_base::Any(oxa::Vector3(0.1f, 0.2f, 0.3f)),
                                    ozm_base::Any(oxa::Vector4(0.4f, 0.5f, 0.6f, 0.7f)), ozm_base::Any(7u)};
    const oxa::Vector3 expected[] = {{0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.4f, 0.5f, 0.6f}};
    for (size_t i = 0; i < std::size(values); ++i) {
        ozm_base::Any value = values[i];
        ramp->ForceValue(value);
        EXPECT_EQ(expected[i], Fader().GetDrivenIntensity()) << i;
    }
    // The frame multiplies the driven intensity by the constant one: (0.4, 0.5, 0.6) times (1, 1,
    // 2) is (0.4, 0.5, 1.2).
    Frame(100);
    EXPECT_EQ(oxa::Vector3(0.4f, 0.5f, 1.2f), m_Panel->m_Colour);

    // A light set: its intensity now, then the bytes of its packed colour.
    RunCommand("GeometryFaderSetInterpolator(w6_z01_n021.fader, global.lights)");
    EXPECT_EQ(oxa::Vector3(0.5f, 0.25f, 1.0f), Fader().GetDrivenIntensity());
    // The fader must have disconnected from the ramp when it took the light set, or this 0.9 would
    // overwrite the light set's colour.
    ozm_base::Any value(0.9f);
    ramp->ForceValue(value);
    EXPECT_EQ(oxa::Vector3(0.5f, 0.25f, 1.0f), Fader().GetDrivenIntensity()) << "the interpolator was left";
    // From the top byte down, 0x33, 0x66 and 0x99 are 51, 102 and 153, which over 255 give 0.2,
    // 0.4 and 0.6. The lowest byte is not used.
    lights->GetSignalIntensityChanged().Emit(lights, 0x336699FFu, 0u);
    EXPECT_EQ(oxa::Vector3(0.2f, 0.4f, 0.6f), Fader().GetDrivenIntensity());

    // None: back to white.
    RunCommand("GeometryFaderSetInterpolator(w6_z01_n021.fader, NULL)");
    EXPECT_EQ(oxa::Vector3(1, 1, 1), Fader().GetDrivenIntensity());
    // A packed 0 would turn the colour black if the light set were still connected.
    lights->GetSignalIntensityChanged().Emit(lights, 0u, 0u);
    EXPECT_EQ(oxa::Vector3(1, 1, 1), Fader().GetDrivenIntensity());
}

TEST_F(GeometryFaderTest, RebindingAndDeactivationGiveTheGeometryBack)
{
    ai::ResPtr panel("global.panel");
    // Hidden before the logic starts. Activation shows the panel, and letting go of it has to hide
    // it again.
    ai::GeometrySetVisibility(panel, false);
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel"));
    Enter();
    Frame(100);
    EXPECT_TRUE(ai::GeometryIsVisible(panel));

    RunCommand("GeometryFaderSetDestination(w6_z01_n021.fader, global.other)");
    EXPECT_FALSE(ai::GeometryIsVisible(panel));
    // Letting go writes fixed values, source 4, destination 5 and alpha 1, and not the alpha of
    // 0.25 the geometry had before the fader took it.
    EXPECT_EQ(4, m_Panel->m_Source);
    EXPECT_EQ(5, m_Panel->m_Destination);
    EXPECT_FLOAT_EQ(1.0f, m_Panel->m_Alpha);
    Frame(100);
    EXPECT_NEAR(0.5f, m_Other->m_Alpha, 1e-5f) << "a new geometry starts at its target";
    EXPECT_FLOAT_EQ(1.0f, m_Panel->m_Alpha);

    // A name that is no geometry changes nothing.
    RunCommand("GeometryFaderSetDestination(w6_z01_n021.fader, global.lives)");
    EXPECT_STREQ("global.other", Fader().Destination().GetName());

    // Leaving the node deactivates the logic, which must release the geometry just as rebinding
    // does.
    Leave();
    EXPECT_FLOAT_EQ(1.0f, m_Other->m_Alpha);
    EXPECT_EQ(5, m_Other->m_Destination);
    Frame(100);
    EXPECT_FLOAT_EQ(1.0f, m_Other->m_Alpha) << "deactivated: no more frames";
}

TEST_F(GeometryFaderTest, AMissingGeometryPrintsWhyTheFaderCannotStart)
{
    AddLogic("AiGeometryFader", "fader", FaderInit("global.nothing"));
    Enter();
    EXPECT_NE(std::string::npos, ConsoleText().find("The AI 'fader' of type AiGeometryFader cannot start\n"
                                                    "because geometry resource 'global.nothing' is invalid.\n"))
        << ConsoleText();
    Frame(100);
    // A fader that did not start touches nothing: 0.25 is the alpha the panel was created with.
    EXPECT_FLOAT_EQ(0.25f, m_Panel->m_Alpha);
}

TEST_F(GeometryFaderTest, AFailingFrameIsReportedAndTheRunGoesOn)
{
    // The target names a resource the fader cannot take a position from, so its frame handler
    // fails. The second fader shows that the failure stays within one object.
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel", "global.lives"));
    AddLogic("AiGeometryFader", "sound_fader", FaderInit("global.other"));
    Enter();
    Frame(100);
    EXPECT_TRUE(m_Capture.Contains("A handler of the logic class \"AiGeometryFader\" failed"));
    EXPECT_NEAR(0.5f, m_Other->m_Alpha, 1e-5f);
}

TEST_F(GeometryFaderTest, TheSixteenCommandsAndTheirArgumentErrors)
{
    AddLogic("AiGeometryFader", "fader", FaderInit("global.panel"));
    AddLogic("TestLogic", "stranger", "");
    Enter();
    AiGeometryFader& fader = Fader();
    const std::string f = "w6_z01_n021.fader, ";
    // Fourteen of the commands run here. GeometryFaderIgnoreEnable and GeometryFaderSetDestination
    // are exercised in the tests above. A target name that does not exist is accepted without an
    // error.
    for (const std::string& line :
         {"GeometryFaderSetTargetYaw(" + f + "90)", "GeometryFaderSetTargetPitch(" + f + "-10)",
          "GeometryFaderSetAngleMin(" + f + "40)", "GeometryFaderSetAngleMax(" + f + "3)",
          "GeometryFaderSetSpeedIn(" + f + "0.5)", "GeometryFaderSetSpeedOut(" + f + "4)",
          "GeometryFaderSetExponent(" + f + "3)", "GeometryFaderSetIntensity(" + f + "0.1, 0.2, 0.3)",
          "GeometryFaderSetSourceBlend(" + f + "2)", "GeometryFaderSetDestBlend(" + f + "7)",
          "GeometryFaderSetAlphaMin(" + f + "0.1)", "GeometryFaderSetAlphaMax(" + f + "0.9)",
          "GeometryFaderSetTarget(" + f + "global.nothing)", "GeometryFaderSetInterpolator(" + f + "NULL)"})
        EXPECT_EQ("", CommandError(line)) << line;
    EXPECT_NEAR(90.0f, fader.TargetYaw(), 1e-4f);
    EXPECT_NEAR(-10.0f, fader.TargetPitch(), 1e-4f);
    EXPECT_FLOAT_EQ(40.0f, fader.AngleMin());
    EXPECT_FLOAT_EQ(3.0f, fader.AngleMax());
    EXPECT_FLOAT_EQ(0.5f, fader.SpeedIn());
    EXPECT_FLOAT_EQ(4.0f, fader.SpeedOut());
    EXPECT_FLOAT_EQ(3.0f, fader.Exponent());
    EXPECT_EQ(oxa::Vector3(0.1f, 0.2f, 0.3f), fader.Intensity());
    EXPECT_EQ(2u, fader.SourceBlend());
    EXPECT_EQ(7u, fader.DestBlend());
    // No frame has run since the commands, so the setters themselves wrote these values, each
    // lowered by one.
    EXPECT_EQ(1, m_Panel->m_Source);
    EXPECT_EQ(6, m_Panel->m_Destination) << "the blend mode reaches the geometry at once";
    EXPECT_FLOAT_EQ(0.1f, fader.AlphaMin());
    EXPECT_FLOAT_EQ(0.9f, fader.AlphaMax());

    // The exponent alone leaves the target until something else moves.
    Frame(100);
    const float target = fader.GetTargetAlpha();
    RunCommand("GeometryFaderSetExponent(" + f + "1)");
    Frame(100);
    EXPECT_FLOAT_EQ(target, fader.GetTargetAlpha());

    struct Bad {
        std::string line;
        const char* error;
    };
    // The first three lines fail while an argument is converted, the other two because the named
    // object is of another class. Neither kind may change any state, which the checks after the
    // loop confirm.
    const Bad bad[] = {
        {"GeometryFaderSetAngleMin(" + f + "wide)", "Argument error, cannot assign 'wide' to type oxaF32"},
        {"GeometryFaderSetSourceBlend(" + f + "x)", "Argument error, cannot assign 'x' to type oxaU32"},
        {"GeometryFaderIgnoreEnable(" + f + "yes)", "oxaBool string convertion error, should be 'true' or 'false'"},
        {"GeometryFaderSetAlphaMax(w6_z01_n021.stranger, 1)", "is not of the class AiGeometryFader"},
        {"GeometryFaderIgnoreEnable(w6_z01_n021.stranger, false)", "is not of the class AiGeometryFader"},
    };
    for (const Bad& b : bad)
        EXPECT_NE(std::string::npos, CommandError(b.line).find(b.error)) << b.line << ": " << CommandError(b.line);
    EXPECT_FLOAT_EQ(0.9f, fader.AlphaMax());
    EXPECT_TRUE(AiGeometryFader::IsIgnoringEnable());
    EXPECT_EQ(1.0f, Object<TestLogic>("stranger").m_speed) << "the other object is untouched";
}

} // namespace
} // namespace ai_logic_test
