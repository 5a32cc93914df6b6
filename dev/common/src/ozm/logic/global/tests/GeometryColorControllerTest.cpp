/*
 * Checks which interpolator's values reach which channel of a geometry through a colour controller
 * built from init text. Controller() writes that text, adds the controller under the name
 * "colours" and enters the node, which activates it. A test then steps the controller, forces a
 * value on a named state and reads what the leaf geometry recorded. The leaf and the states are
 * made once in SetUp and shared with the controller by their global names. The last test does the
 * same over a particle system's sprite renderer instead of the recording geometry.
 */
#include "world/LogicWorld.h"
#include "world/ParticleWorld.h"

#include <ozm_ai_global/AiGeometryColorController.h>
#include <ozm_ai_global/Init.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/ParticleSystem.h>

#include <ozm_aisdk/ParticleSystem.h>

#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <ozm_base/Any.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

// A geometry that keeps the last value of each channel it was given.
class ColourGeometry : public tavik::GeometryResource {
public:
    void SetBlendAlpha(float alpha) override { m_Blend = alpha; }
    void SetVertexDiffuseAlpha(float alpha) override { m_Vertex = alpha; }
    void ModulateVertexDiffuseAlpha(float alpha) override { m_Modulated = alpha; }
    void SetBlendColor(float red, float green, float blue) override { m_Diffuse = oxa::Vector3(red, green, blue); }
    void SetEmittedBlendColor(float red, float green, float blue) override
    {
        m_Emitted = oxa::Vector3(red, green, blue);
    }

    // The tests send values from 0 to 1, so a channel still at -1 was not written since it was
    // last reset.
    float m_Blend = -1.0f;
    float m_Vertex = -1.0f;
    float m_Modulated = -1.0f;
    oxa::Vector3 m_Diffuse{-1.0f, -1.0f, -1.0f};
    oxa::Vector3 m_Emitted{-1.0f, -1.0f, -1.0f};
};

using Linear = tavik::InterpolatorLinear<float>;

class GeometryColorControllerTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        Start();
        m_Leaf = Add(new ColourGeometry(), "leaf");
        // The controller finds the states by these names with "global." in front, while State()
        // looks them up by the bare name.
        for (const char* name : {"alphaA", "alphaB", "grey", "glow"})
            m_States.push_back(Add(new Linear(0.0f, 1.0f, 10000), name));
    }

    // A controller "colours" of the class over global.leaf (unless told
    // otherwise) with the states named, the node entered.
    ai::AiGeometryColorController& Controller(const std::vector<std::string>& alpha,
                                              const std::vector<std::string>& diffuse,
                                              const std::vector<std::string>& emitted,
                                              const std::string& className = "AiGeometryColorController",
                                              const std::string& geometry = "global.leaf")
    {
        std::string init = "m_geometry(string, " + geometry + ")\n";
        // Writes a count line and then one line per name. For {"alphaA", "alphaB"} the alpha list
        // becomes numAlphaInterpolatorState(u32, 2), alphaInterpolatorState[0](string,
        // global.alphaA) and alphaInterpolatorState[1](string, global.alphaB). An empty list still
        // writes its count, as 0.
        const auto list = [&init](const char* count, const char* key, const std::vector<std::string>& names) {
            init += std::string(count) + "(u32, " + std::to_string(names.size()) + ")\n";
            for (size_t i = 0; i < names.size(); ++i)
                init += std::string(key) + "[" + std::to_string(i) + "](string, global." + names[i] + ")\n";
        };
        list("numAlphaInterpolatorState", "alphaInterpolatorState", alpha);
        list("numDiffuseColorInterpolatorState", "diffuseColorInterpolatorState", diffuse);
        list("numEmittedColorInterpolatorState", "emittedColorInterpolatorState", emitted);
        // The node is entered only after the logic is added, so the controller is already
        // activated when the reference is returned and its first states are in place.
        AddLogic(className, "colours", init);
        Enter();
        return Object<ai::AiGeometryColorController>("colours");
    }

    Linear& State(const char* name)
    {
        for (Linear* state : m_States)
            if (std::string(state->GetName()) == name)
                return *state;
        // An unknown name ends the test with the name as the message, so a mistyped state cannot
        // pass for one that reaches nothing.
        throw std::logic_error(name);
    }

    // The state sends `value`; true when it reached the leaf's blend alpha.
    bool ReachesAlpha(const char* state, float value)
    {
        // The reset makes the answer depend on this call alone: without it, an equal value left by
        // an earlier call would count as an arrival.
        m_Leaf->m_Blend = -1.0f;
        ozm_base::Any any(value);
        State(state).ForceValue(any);
        // The comparison is exact because the controller is expected to hand the float on
        // unchanged.
        return m_Leaf->m_Blend == value;
    }
    bool ReachesDiffuse(const char* state, float value)
    {
        // The state sends a single float and the controller spreads it over red, green and blue,
        // so 0.6 must arrive as (0.6, 0.6, 0.6).
        m_Leaf->m_Diffuse = oxa::Vector3(-1.0f, -1.0f, -1.0f);
        ozm_base::Any any(value);
        State(state).ForceValue(any);
        return m_Leaf->m_Diffuse == oxa::Vector3(value, value, value);
    }

    ColourGeometry* m_Leaf = nullptr;
    std::vector<Linear*> m_States;
};

TEST_F(GeometryColorControllerTest, EachListCyclesThroughItsStatesAndOneEmptyStepOnItsOwn)
{
    ai::AiGeometryColorController& controller = Controller({"alphaA", "alphaB"}, {"grey"}, {});
    // Activation plays the first state of every list.
    EXPECT_TRUE(State("alphaA").Playing());
    EXPECT_TRUE(State("grey").Playing());
    EXPECT_STREQ("global.alphaA", controller.GetCurrentAlphaInterpolator().GetName());
    EXPECT_TRUE(ReachesAlpha("alphaA", 0.3f));
    EXPECT_TRUE(ReachesDiffuse("grey", 0.6f));

    struct Step {
        const char* alpha; // null: the empty step
        bool grey;
    };
    // Two alpha states and the empty step make a cycle of three, one diffuse state and the empty
    // step a cycle of two. From alphaA with grey at activation, the four switches give alphaB with
    // empty, empty with grey, alphaA with empty, and alphaB with grey, so the lists are seen to
    // advance independently.
    const Step steps[] = {{"alphaB", false}, {nullptr, true}, {"alphaA", false}, {"alphaB", true}};
    for (const Step& step : steps) {
        controller.SwitchToNextState(false);
        const std::string where = step.alpha ? step.alpha : "empty";
        // Both alpha states are forced at every step, so the test also catches a state that stays
        // connected after the controller has moved on.
        EXPECT_EQ(step.alpha != nullptr && std::string(step.alpha) == "alphaA", ReachesAlpha("alphaA", 0.2f)) << where;
        EXPECT_EQ(step.alpha != nullptr && std::string(step.alpha) == "alphaB", ReachesAlpha("alphaB", 0.7f)) << where;
        EXPECT_EQ(step.grey, ReachesDiffuse("grey", 0.4f)) << where;
        // At the empty step the call still returns a reference, to a handle whose name is "NULL"
        // and which refers to no resource.
        ai::ResPtr& current = controller.GetCurrentAlphaInterpolator();
        if (step.alpha) {
            EXPECT_EQ("global." + std::string(step.alpha), current.GetName());
        } else {
            EXPECT_STREQ("NULL", current.GetName());
            EXPECT_FALSE(current.Exist());
        }
    }
    // The emitted channel has no state: nothing ever reached it.
    EXPECT_EQ(oxa::Vector3(-1.0f, -1.0f, -1.0f), m_Leaf->m_Emitted);
}

TEST_F(GeometryColorControllerTest, AResetDropsThePlayingStatesWhichRunOnWithoutReachingTheGeometry)
{
    ai::AiGeometryColorController& controller = Controller({"alphaA", "alphaB"}, {}, {"glow"});
    // One step puts the alpha list at alphaB, and the emitted list, which has only glow, at its
    // empty step.
    controller.SwitchToNextState(false);
    ASSERT_TRUE(ReachesAlpha("alphaB", 0.5f));
    // With true the lists go back to their first states instead of one step on. A plain step from
    // alphaB would have led to the empty step, and alphaA would not reach the leaf.
    controller.SwitchToNextState(true);
    EXPECT_TRUE(State("alphaB").Playing());
    EXPECT_FALSE(ReachesAlpha("alphaB", 0.5f));
    EXPECT_TRUE(ReachesAlpha("alphaA", 0.5f));
    // The emitted list, at its empty step before, is back at its state.
    ozm_base::Any value(0.75f);
    State("glow").ForceValue(value);
    EXPECT_EQ(oxa::Vector3(0.75f, 0.75f, 0.75f), m_Leaf->m_Emitted);

    // Leaving drops the connections too; the positions stay.
    Leave();
    EXPECT_FALSE(ReachesAlpha("alphaA", 0.5f));
}

TEST_F(GeometryColorControllerTest, ValuesOtherThanFloatOrDoubleDriveTheChannelsToOne)
{
    Controller({"alphaA"}, {"grey"}, {"glow"});
    struct Case {
        ozm_base::Any value;
        float expected;
    };
    // A float passes as it is and a double is converted, while the unsigned 7 and the vector both
    // arrive as 1. The fractions 0.25 and 0.5 are exact in binary, so they can be compared for
    // equality even after the conversion.
    const Case cases[] = {{ozm_base::Any(0.25f), 0.25f},
                          {ozm_base::Any(0.5), 0.5f},
                          {ozm_base::Any(7u), 1.0f},
                          {ozm_base::Any(oxa::Vector3(0.1f, 0.2f, 0.3f)), 1.0f}};
    for (const Case& c : cases) {
        for (const char* state : {"alphaA", "grey", "glow"}) {
            // The cases are const, so each state is given its own copy to send.
            ozm_base::Any value = c.value;
            State(state).ForceValue(value);
        }
        EXPECT_EQ(c.expected, m_Leaf->m_Blend);
        EXPECT_EQ(oxa::Vector3(c.expected, c.expected, c.expected), m_Leaf->m_Diffuse);
        EXPECT_EQ(oxa::Vector3(c.expected, c.expected, c.expected), m_Leaf->m_Emitted);
    }
}

TEST_F(GeometryColorControllerTest, EachVariantSendsTheAlphaToItsOwnTarget)
{
    struct Case {
        const char* className;
        // A pointer to member lets one loop check that the target took the value and that the
        // other two channels did not.
        float ColourGeometry::*target;
    };
    const Case cases[] = {{"AiGeometryColorController", &ColourGeometry::m_Blend},
                          {"AiGeometryColorControllerVertexAlpha", &ColourGeometry::m_Vertex},
                          {"AiGeometryColorControllerModulateVertexAlpha", &ColourGeometry::m_Modulated}};
    for (const Case& c : cases) {
        // Every round adds its controller under the same name, "colours", so the one of the round
        // before is left and dropped first. Otherwise it could still pass alphaA's values to its
        // own channel.
        Leave();
        m_Logic.clear();
        // The leaf outlives the rounds, so the value of the last variant has to be wiped before
        // the next one is judged.
        m_Leaf->m_Blend = m_Leaf->m_Vertex = m_Leaf->m_Modulated = -1.0f;
        Controller({"alphaA"}, {}, {}, c.className);
        ozm_base::Any value(0.375f);
        State("alphaA").ForceValue(value);
        for (float ColourGeometry::*channel :
             {&ColourGeometry::m_Blend, &ColourGeometry::m_Vertex, &ColourGeometry::m_Modulated})
            EXPECT_EQ(channel == c.target ? 0.375f : -1.0f, m_Leaf->*channel) << c.className;
    }
}

TEST_F(GeometryColorControllerTest, WithoutItsGeometryNothingPlaysUntilOneIsSet)
{
    // The geometry named "NULL" leaves the controller without a target, so entering the node
    // starts no state.
    ai::AiGeometryColorController& controller = Controller({"alphaA"}, {}, {}, "AiGeometryColorController", "NULL");
    EXPECT_FALSE(State("alphaA").Playing());
    // Appending a state leaves the positions alone: the next step is the
    // first state.
    controller.AddAlphaInterpolator(ai::ResPtr("global.alphaB"));
    EXPECT_STREQ("NULL", controller.GetCurrentAlphaInterpolator().GetName());
    ai::ResPtr leaf("global.leaf");
    // Setting the geometry does not start a state by itself; the switch that follows does. It
    // lands on alphaA because the position had not advanced, and the second switch lands on the
    // appended alphaB.
    controller.SetGeometry(leaf);
    controller.SwitchToNextState(false);
    EXPECT_TRUE(ReachesAlpha("alphaA", 0.5f));
    controller.SwitchToNextState(false);
    EXPECT_TRUE(ReachesAlpha("alphaB", 0.5f));
}

TEST_F(GeometryColorControllerTest, StatesThatNameNoInterpolatorArePassedOverWithAWarning)
{
    // A count far beyond the file's entries reads only what is there.
    AddLogic("AiGeometryColorController", "colours",
             "m_geometry(string, global.leaf)\n"
             "numAlphaInterpolatorState(u32, 4000000000)\n"
             "alphaInterpolatorState[0](string, NULL)\n"
             "alphaInterpolatorState[1](string, global.leaf)\n"
             "alphaInterpolatorState[2](string, global.alphaA)\n");
    // The three entries cover a missing name, an existing resource that is no interpolator, and a
    // real state. The count still fits in a u32, so it is read as written and the number of
    // entries must limit the loop.
    Enter();
    EXPECT_TRUE(m_Capture.Contains("no interpolator"));
    auto& controller = Object<ai::AiGeometryColorController>("colours");
    controller.SwitchToNextState(false);
    controller.SwitchToNextState(false);
    EXPECT_TRUE(ReachesAlpha("alphaA", 0.5f));
    // The plain controller sends its alpha to the blend alpha, so the vertex alpha keeps its start
    // value.
    EXPECT_EQ(-1.0f, m_Leaf->m_Vertex);
}

class SpriteColorControllerTest : public ParticleWorld {};

TEST_F(SpriteColorControllerTest, TheSpriteVariantSendsTheAlphaToTheSpriteRenderer)
{
    ai::InitAi_global();
    tavik::SpriteParticleSystem* sparks = System("sparks", 4);
    ai::ResPtr sparksHandle(sparks);
    // Started, the renderer makes the effect that takes the alpha.
    ai::ParticleSystemStart(sparksHandle);
    Add(new Linear(0.0f, 1.0f, 10000), "alphaA");
    // The controller takes its target by name, so the renderer is looked up inside the particle
    // system to learn the name it goes by.
    ai::ResPtr renderer(sparks->FindResourceInHolder("renderer"));
    AddLogic("AiGeometryColorControllerPSSprite", "colours",
             std::string("m_geometry(string, ") + renderer.GetName() + ")\n"
             "numAlphaInterpolatorState(u32, 1)\n"
             "alphaInterpolatorState[0](string, global.alphaA)\n");
    Enter();
    auto* sprite = static_cast<selk_renderer::RendererOrvoSprite*>(sparks->GetSelkBaseParticleSystem()->GetRenderer());
    // Shows that the alpha is not 63 beforehand; otherwise the check after the value is sent would
    // prove nothing.
    ASSERT_NE(63u, sprite->GetBlendingAlpha());
    ozm_base::Any value(0.25f);
    static_cast<Linear*>(tavik::Resource::GetResource("global.alphaA"))->ForceValue(value);
    // The renderer keeps the alpha as a whole number up to 255: 0.25 * 255 is 63.75, and the
    // fraction is cut off.
    EXPECT_EQ(63u, sprite->GetBlendingAlpha());
}

} // namespace
} // namespace ai_logic_test
