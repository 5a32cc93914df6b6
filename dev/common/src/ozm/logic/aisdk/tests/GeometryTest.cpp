/*
 * Exercises the script-facing geometry and hotspot functions against resources held in the global
 * context, partly through command text and partly through direct calls. A recording geometry named
 * "door" stands in where a headless one would show no effect, so tests read its call list, while
 * picking is checked through the collision manager. Wait commands are tested inside real script
 * blocks, advanced frame by frame and observed through their log lines. Wrong input follows three
 * patterns: it raises, it is reported in the message capture, or it is silently ignored, and the
 * tests pin down which one applies.
 */
#include "world/BlockWorld.h"
#include "world/Listener.h"

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/HotspotResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/RippleModifier.h>
#include <ozm_tavik/Widget2D.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using tavik::Node;

// A geometry that records what reaches its rendering operations, which a
// headless geometry without render tasks would drop.
class RecordingGeometry : public tavik::GeometryResource {
public:
    void SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) override
    {
        // Only records the pair and does not call the base, so the list shows exactly which
        // translated values arrived.
        m_Calls.push_back("blend mode " + std::to_string(src) + " " + std::to_string(dst));
    }
    void SetBlendAlpha(float alpha) override
    {
        m_Alpha = alpha;
        m_Calls.push_back("alpha");
    }
    // Answers with the stored value and records nothing, so reading alpha back does not disturb
    // the list of calls.
    float GetBlendAlpha() override { return m_Alpha; }
    void SetBlendColor(float red, float green, float blue) override
    {
        m_Calls.push_back("color " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    void VertexPosChanged() override
    {
        m_Calls.push_back("vertices moved");
        // The base call has to stay: it is what emits the vertex signal that the ripple test
        // counts.
        GeometryResource::VertexPosChanged();
    }

    std::vector<std::string> m_Calls;
    float m_Alpha = 0.5f;
};

// Counts the emissions of a cursor signal.
class CursorCount : public tavik::GeometryResource::CursorSignal::Descriptor::Slot {
public:
    // The resource is ignored, as the tests need only a number. The same slot type also fits the
    // vertex signal, which the ripple test relies on.
    void Call(tavik::Resource*) override { ++m_Count; }
    uint32_t m_Count = 0;
};

class GeometryTest : public BlockWorld {
protected:
    void SetUp() override
    {
        Node::Init();
        BlockWorld::SetUp();
        ai::RegisterCommandsGeometry();
        ai::RegisterCommandsHotspot();
        m_Global = Manager()->GetGlobalContext();
        m_Recording = new RecordingGeometry();
        Add(m_Recording, "door");
        // The first hotspot has a navigation name. The next ones each miss it by one trait: one
        // character too many, a capital first letter, and a fitting name on a plain geometry.
        Add(new tavik::HotspotResource(), "h_to_w2_z03_n104");
        Add(new tavik::HotspotResource(), "h_to_w2_z03_n1040");
        Add(new tavik::HotspotResource(), "H_to_w2_z03_n104");
        Add(new tavik::GeometryResource(), "h_to_w2_z03_n105");
        Add(new tavik::LightResource(), "lamp");
        Add(new tavik::Widget2D(), "button");
        Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000), "ramp");
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        // Destroying the manager drops its registrations, so the next test starts with a fresh
        // one. This happens after the world is gone and before nodes are shut down.
        tavik::CCollisionManager::DestroySingletonInstance();
        Node::DeInit();
    }
    void Add(tavik::Resource* resource, const char* name)
    {
        resource->SetName(name);
        m_Global->AddResource(resource);
    }
    std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    tavik::GeometryResource* Geometry(const char* name)
    {
        return ResPtr(name).Cast<tavik::GeometryResource>();
    }
    static bool Registered(tavik::GeometryResource* geometry)
    {
        return tavik::CCollisionManager::GetSingletonInstance()->IsRegistered(geometry);
    }

    tavik::Context* m_Global = nullptr;
    // The same object that m_Door names, kept as its own type to reach the call list. The test
    // never deletes it after handing it to the context.
    RecordingGeometry* m_Recording = nullptr;
    // Handles are built from names before SetUp has added the resources, so the lookup can succeed
    // only when they are used later.
    ResPtr m_Door{"global.door"};
    ResPtr m_Hotspot{"global.h_to_w2_z03_n104"};
};

TEST_F(GeometryTest, CursorSignalGettersSwitchPickingOnAndDisablingLeavesFirst)
{
    using Getter = std::function<void()>;
    // The returned signals are dropped on purpose: what counts here is the side effect of asking
    // for them.
    const Getter getters[] = {
        [&] { ai::GeometryGetSignalCursorEnter(m_Door); },
        [&] { ai::GeometryGetSignalCursorLeave(m_Door); },
        [&] { ai::GeometryGetSignalCursorClick(m_Door); },
    };
    for (const Getter& getter : getters) {
        // Picking is switched off again for each getter, since the previous one has just switched
        // it on.
        Run("GeometryEnable(global.door, false)");
        ASSERT_FALSE(ai::GeometryIsEnable(m_Door));
        ASSERT_FALSE(Registered(m_Recording));
        getter();
        EXPECT_TRUE(ai::GeometryIsEnable(m_Door));
        EXPECT_TRUE(Registered(m_Recording));
    }
    Run("GeometryEnable(global.door, false)");
    ai::GeometryGetSignalVertexPosChanged(m_Door);
    EXPECT_FALSE(ai::GeometryIsEnable(m_Door)) << "the vertex signal leaves picking alone";

    // Switched off under the cursor: the leave comes first, once.
    CursorCount leaves;
    // Going through the getter also switches picking back on, which the next steps need: a
    // geometry that is already off has no cursor to lose.
    ai::GeometryGetSignalCursorLeave(m_Door).Connect(leaves);
    m_Recording->IsIntersected(true);
    Run("HotspotEnable(global.door, false)");
    EXPECT_EQ(1u, leaves.m_Count);
    EXPECT_FALSE(ai::GeometryIsIntersected(m_Door));
    EXPECT_FALSE(ai::HotstopIsEnable(m_Door));
    EXPECT_FALSE(Registered(m_Recording));
    // The geometry is no longer under the cursor, so disabling it a second time sends no further
    // leave.
    Run("GeometryEnable(global.door, false)");
    EXPECT_EQ(1u, leaves.m_Count);

    // "HotspotEnable" takes any geometry, as "GeometryEnable" does.
    Run("HotspotEnable(global.door, true)");
    EXPECT_TRUE(Registered(m_Recording));
    // The shared command still requires a geometry; a light is refused with an exception.
    EXPECT_THROW(Run("HotspotEnable(global.lamp, true)"), oxa::Exception);
}

TEST_F(GeometryTest, WaitCommandsHoldARunningBlockUntilTheCursorSignal)
{
    struct Case {
        const char* wait;
        std::function<void(tavik::GeometryResource&)> emit;
    };
    const Case cases[] = {
        {"GeometryWaitSignalCursorEnter", [](tavik::GeometryResource& g) { g.CursorEnter(); }},
        {"GeometryWaitSignalCursorLeave", [](tavik::GeometryResource& g) { g.CursorLeave(); }},
        {"GeometryWaitSignalCursorClick",
         [](tavik::GeometryResource& g) {
             bool handled = false;
             bool stop = false;
             g.CursorClick(handled, stop);
         }},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "wait" + std::to_string(index++);
        // Picking starts off, so finding it on after Start proves that the wait command did it.
        ai::GeometryEnable(m_Door, false);
        ai::CommandBlock* block =
            Script(name, "Log(before)\r\n" + std::string(c.wait) + "(global.door)\r\nLog(after)\r\n");
        block->Start();
        // Checked before any frame has run, so the block must reach its wait within Start itself.
        EXPECT_TRUE(ai::GeometryIsEnable(m_Door)) << c.wait << " switches picking on";
        // Two frames pass to show that the wait holds the block over time and does not merely
        // delay it by one frame.
        Frame(10);
        Frame(10);
        EXPECT_EQ((Lines{"before"}), TakeLog()) << c.wait;
        // Another cursor signal does not end this wait.
        if (std::string(c.wait) != "GeometryWaitSignalCursorEnter")
            m_Recording->CursorEnter();
        else
            m_Recording->CursorLeave();
        // Gives a block that was wrongly released the chance to run on and log "after".
        Frame(10);
        EXPECT_TRUE(TakeLog().empty()) << c.wait;
        c.emit(*m_Recording);
        Frame(10);
        EXPECT_EQ((Lines{"after"}), TakeLog()) << c.wait;
        // The wait let go of the signal: a second emission reaches nothing.
        c.emit(*m_Recording);
    }

    // Outside a block the wait fails, picking already switched on.
    ai::GeometryEnable(m_Door, false);
    // Written as try and catch because the reason is inspected too; ADD_FAILURE covers the case
    // where nothing is raised.
    try {
        Run("GeometryWaitSignalCursorClick(global.door)");
        ADD_FAILURE();
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string::npos,
                  std::string(error.GetReason()).find("Cannot use a Wait outside the scope of a command block"));
    }
    EXPECT_TRUE(ai::GeometryIsEnable(m_Door));
}

TEST_F(GeometryTest, NavigationHotspotsAreRecognisedByName)
{
    struct Case {
        const char* name;
        bool navigation;
    };
    // The accepted shape has 16 characters: "h_to_w", one free character, "_z", two free, "_n",
    // three free. So "h_to_w2_z03_n104" fits with 2, 03 and 104 in the free places.
    const Case cases[] = {
        {"global.h_to_w2_z03_n104", true},
        {"global.h_to_w2_z03_n1040", false},  // 17 characters
        {"global.H_to_w2_z03_n104", false},   // capital first letter
        {"global.h_to_w2_z03_n105", false},   // a geometry, not a hotspot
        {"global.lamp", false},
    };
    for (const Case& c : cases) {
        ResPtr handle(c.name);
        EXPECT_EQ(c.navigation, ai::HotspotIsNavigationHotspot(handle)) << c.name;
    }
    auto* free = new tavik::HotspotResource();
    Add(free, "h_to_wx_zyy_nzzz");
    ResPtr anything("global.h_to_wx_zyy_nzzz");
    EXPECT_TRUE(ai::HotspotIsNavigationHotspot(anything)) << "any characters in the free places";
    // A wrong class or name answers false, but a handle that names nothing raises, so callers
    // cannot treat the two alike.
    ResPtr missing("global.none");
    EXPECT_THROW(ai::HotspotIsNavigationHotspot(missing), oxa::Exception);

    EXPECT_EQ(&m_Hotspot.Cast<tavik::HotspotResource>()->GetQuerySignal(),
              &ai::HotspotGetSignalBeforeChangeContext(m_Hotspot));
    // Unlike HotspotEnable, this getter needs a real hotspot, so the door is refused although it
    // is a geometry.
    EXPECT_THROW(ai::HotspotGetSignalBeforeChangeContext(m_Door), oxa::Exception);
    EXPECT_EQ(tavik::HotspotResource::GetStaticType(), ai::HotSpotClass());
}

TEST_F(GeometryTest, TheContextualSignalsAreSharedByEveryHotspot)
{
    EXPECT_EQ(&tavik::HotspotResource::SignalContextualSet, &ai::HotspotGetSignalContextualSet());
    EXPECT_EQ(&tavik::HotspotResource::SignalContextualRemove, &ai::HotspotGetSignalContextualRemove());
    // The addresses must also differ from one another, which catches a getter that returns a
    // neighbouring signal of the same type.
    EXPECT_NE(&ai::HotspotGetSignalContextualSet(), &ai::HotspotGetSignalContextualRemove());
    EXPECT_NE(&ai::HotspotGetSignalContextualSet(), &ai::GeometryGetSignalPostActivate());

    // A listener hears each hotspot it is emitted with, on its own signal.
    std::vector<std::string> heard;
    FunctionListener<tavik::Resource*> set(
        [&](tavik::Resource* r) { heard.push_back(std::string("set ") + r->GetName()); });
    FunctionListener<tavik::Resource*> removed(
        [&](tavik::Resource* r) { heard.push_back(std::string("remove ") + r->GetName()); });
    ai::HotspotGetSignalContextualSet().Connect(set);
    ai::HotspotGetSignalContextualRemove().Connect(removed);
    tavik::HotspotResource* first = m_Hotspot.Cast<tavik::HotspotResource>();
    tavik::HotspotResource* second = ResPtr("global.H_to_w2_z03_n104").Cast<tavik::HotspotResource>();
    tavik::HotspotResource::SignalContextualSet.Emit(first);
    tavik::HotspotResource::SignalContextualSet.Emit(second);
    tavik::HotspotResource::SignalContextualRemove.Emit(first);
    EXPECT_EQ(heard, (std::vector<std::string>{"set h_to_w2_z03_n104", "set H_to_w2_z03_n104",
                                               "remove h_to_w2_z03_n104"}));
}

TEST_F(GeometryTest, PickingSettingsPassThrough)
{
    Run("GeometryCollisionPrecision(global.door, 2)");
    // The command passes a plain number, and 2 has to arrive as the texel precision of the
    // enumeration.
    EXPECT_EQ(tavik::GeometryResource::COLLISION_PRECISION_TEXEL, ai::GeometryGetCollisionPrecision(m_Door));
    Run("GeometrySetCollisionAlphaTestValue(global.door, 0.25)");
    EXPECT_FLOAT_EQ(0.25f, ai::GeometryGetCollisionAlphaTestValue(m_Door));
    ai::GeometrySetCollisionPriority(m_Door, 3);
    EXPECT_EQ(3u, ai::GeometryGetCollisionPriority(m_Door));
    ai::GeometrySetCollisionIsSound(m_Door, true);
    EXPECT_TRUE(ai::GeometryGetCollisionIsSound(m_Door));
    // The distance is written on the geometry itself and only read through the function under
    // test.
    m_Recording->CollisionSquaredDistance(4.5f);
    EXPECT_FLOAT_EQ(4.5f, ai::GeometryGetCollisionSquaredDistance(m_Door));

    Run("GeometryRenderWireframe(global.door, true)");
    EXPECT_TRUE(ai::GeometryIsRenderingWireframe(m_Door));
    Run("GeometryWriteToColor(global.door, false)");
    EXPECT_FALSE(ai::GeometryIsWritingToColor(m_Door));
    ai::GeometrySortUsingTransparency(m_Door, true);
    // The two names differ: sorting by transparency shows up as the geometry's sorted-by-priority
    // flag.
    EXPECT_TRUE(m_Recording->IsSortedUsingPriority());
    Run("GeometrySetVisibility(global.door, false)");
    // A command's answer comes back as text, hence the comparison with the word and not with a
    // bool.
    EXPECT_EQ("false", Run("GeometryIsVisible(global.door)"));
    // The node's own object only: the geometry's flag stays.
    Run("GeometrySetVisibilityNotRecursive(global.door, true)");
    EXPECT_FALSE(ai::GeometryIsVisible(m_Door));

    // Only geometries: a light raises the cast error before anything.
    EXPECT_THROW(Run("GeometrySetVisibility(global.lamp, false)"), oxa::Exception);
    EXPECT_THROW(Run("GeometrySetVisibility(global.none, false)"), oxa::Exception);
}

TEST_F(GeometryTest, BlendModesCountFromOneAndRefuseNumbersOutsideTheTable)
{
    // Numbers are positions in a table counted from one: 6 gives INVSRCALPHA and 5 gives SRCALPHA.
    // An offset of one would record the neighbouring entries.
    Run("GeometrySetBlendMode(global.door, 6, 5)");
    // Takes both ends of the table, 1 for ZERO and 15 for INVBLENDFACTOR, which must still be
    // accepted.
    ai::GeometrySetBlendMode(m_Door, 1, 15);
    EXPECT_EQ((Lines{"blend mode " + std::to_string(orvo::OUTPUTBLENDARG_INVSRCALPHA) + " " +
                         std::to_string(orvo::OUTPUTBLENDARG_SRCALPHA),
                     "blend mode " + std::to_string(orvo::OUTPUTBLENDARG_ZERO) + " " +
                         std::to_string(orvo::OUTPUTBLENDARG_INVBLENDFACTOR)}),
              m_Recording->m_Calls);

    // One number of each pair is valid, so source and destination are both shown to be checked.
    // The values lie just outside the table on either side, below zero, and at the largest
    // int32_t.
    const std::pair<int32_t, int32_t> refused[] = {{0, 5}, {5, 16}, {-1, 1}, {2147483647, 2}};
    for (const auto& [source, destination] : refused) {
        m_Capture.Clear();
        ai::GeometrySetBlendMode(m_Door, source, destination);
        EXPECT_EQ(1u, m_Capture.MessageCount()) << source << " " << destination;
        EXPECT_TRUE(m_Capture.Contains("is not one of 1 to 15"));
    }
    // Still the two accepted calls: a pair with one good number is dropped whole and nothing of it
    // reaches the geometry.
    EXPECT_EQ(2u, m_Recording->m_Calls.size());
}

TEST_F(GeometryTest, LayerRolesOfGeometriesAndBareNodes)
{
    struct Case {
        const char* command;
        Node::LayerNodeType type;
        uint32_t layer;
    };
    // The roles share layer 4 except the sky, which uses layer 0. The index is therefore checked
    // along with the type.
    const Case cases[] = {
        {"GeometrySetAsZPlane", Node::LAYER_NODE_ZPLANES, 4},
        {"GeometrySetAsVolumetricLight", Node::LAYER_NODE_OVERLAY, 4},
        {"GeometrySetAsVolumetricLightInWorld", Node::LAYER_NODE_OVERLAY_WORLD, 4},
        {"GeometrySetAsSky", Node::LAYER_NODE_PROJECTOR, 0},
    };
    for (const Case& c : cases) {
        Run(std::string(c.command) + "(global.door)");
        EXPECT_EQ(c.type, ai::NevraNodeGetLayerNodeType(m_Door)) << c.command;
        EXPECT_EQ(c.layer, ai::NevraNodeGetLayerIndex(m_Door)) << c.command;
    }
    // The sky's layer index comes before its type, so the hanging node
    // ends on the sky layer itself.
    ai::GeometrySetLayerNodeType(m_Door, Node::LAYER_NODE_GEOMETRY);
    // Starts the door on another layer and type, attached to its parent, so becoming the sky has
    // to move a hanging node from layer 3 of the geometry type to layer 0 of the projector type.
    ai::NevraNodeSetLayerIndex(m_Door, 3);
    m_Recording->AttachToParent();
    ai::GeometrySetAsSky(m_Door);
    EXPECT_EQ(m_Global->GetNode()->GetLayerNode(0, Node::LAYER_NODE_PROJECTOR),
              ai::NevraNodeGetNode(m_Door)->GetFather());

    // Bare nodes go to the current context's layers; without one, nowhere.
    oxa::RefPtr<nevra::Node> beam(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> picture(nevra::Node::Create());
    ai::GeometrySetNodeAsVolumetricLight(beam.Get(), 2);
    // No context is current yet, so the node stays without a father and nothing is raised.
    EXPECT_EQ(nullptr, beam->GetFather());
    ChangeTo(6, 1, 21);
    tavik::Node* root = Manager()->GetCurrentContext()->GetNode();
    ai::GeometrySetNodeAsVolumetricLight(beam.Get(), 2);
    // This function takes no layer number; the node goes to layer 0 of the geometry type.
    ai::GeometrySetAsGraphic(picture.Get());
    EXPECT_EQ(root->GetLayerNode(2, Node::LAYER_NODE_OVERLAY), beam->GetFather());
    EXPECT_EQ(root->GetLayerNode(0, Node::LAYER_NODE_GEOMETRY), picture->GetFather());
    // Detaches the nodes by hand, so the context's tree no longer contains them when the world is
    // torn down.
    beam->GetFather()->RemoveChild(beam.Get());
    picture->GetFather()->RemoveChild(picture.Get());
}

TEST_F(GeometryTest, PixelEffectsByIndexInLoadOrder)
{
    std::vector<tavik::PixelEffectResource*> effects;
    for (const char* name : {"fx_a", "fx_b", "fx_c"}) {
        auto* effect = new tavik::PixelEffectResource(name, nullptr);
        Add(effect, name);
        // Filling the list directly fixes the order that the index refers to: 0 is fx_a and 2 is
        // fx_c.
        m_Recording->GetPixelEffectList().push_back(effect);
        effects.push_back(effect);
    }
    for (uint32_t index = 0; index < effects.size(); ++index) {
        ResPtr effect = ai::GeometryGetPixelEffect(m_Door, index);
        EXPECT_EQ(effects[index], effect.GetPtr()) << index;
    }
    // With three effects, 3 is the first index past the end. 4000000000 does not fit a signed
    // 32-bit integer, so a signed comparison could take it for a negative number and let it
    // through.
    for (const uint32_t past : {3u, 4000000000u}) {
        m_Capture.Clear();
        // An index past the end is reported once and yields an unresolved handle. The exception
        // comes later, when that handle is asked for its resource.
        ResPtr none = ai::GeometryGetPixelEffect(m_Door, past);
        EXPECT_FALSE(none.IsResolved()) << past;
        EXPECT_EQ(1u, m_Capture.MessageCount()) << past;
        EXPECT_THROW(none.GetPtr(), oxa::Exception);
    }
}

TEST_F(GeometryTest, RippleDriversBindFromHandles)
{
    using Setter = void (*)(ResPtr&, tavik::rippleModifier*);
    using Getter = void (*)(tavik::rippleModifier*, ResPtr&);
    using Reader = tavik::Interpolator* (tavik::rippleModifier::*)() const;
    // The three drivers obey the same rules, so one loop runs them all through pointers to their
    // setter, getter and member reader.
    struct Case {
        Setter set;
        Getter get;
        Reader read;
    };
    const Case cases[] = {
        {&ai::SetRippleModifierAmplitudeInterpolator, &ai::GetRippleModifierAmplitudeInterpolator,
         &tavik::rippleModifier::GetAmplitudeInterpolator},
        {&ai::SetRippleModifierFactorInterpolator, &ai::GetRippleModifierFactorInterpolator,
         &tavik::rippleModifier::GetFactorInterpolator},
        {&ai::SetRippleModifierFrequencyInterpolator, &ai::GetRippleModifierFrequencyInterpolator,
         &tavik::rippleModifier::GetFrequencyInterpolator},
    };
    ResPtr ramp("global.ramp");
    tavik::Interpolator* const driver = ramp.Cast<tavik::Interpolator>();
    for (const Case& c : cases) {
        tavik::rippleModifier ripple;
        // Without a driver the output handle keeps its name.
        ResPtr out("global.lamp");
        c.get(&ripple, out);
        EXPECT_STREQ("global.lamp", out.GetName());

        c.set(ramp, &ripple);
        // Reads the driver straight from the modifier, so a setter and getter that share the same
        // mistake cannot hide it.
        EXPECT_EQ(driver, (ripple.*c.read)());
        c.get(&ripple, out);
        EXPECT_TRUE(out.IsResolved());
        EXPECT_EQ(driver, out.GetPtr());

        // Not an interpolator: unchanged; naming nothing: cleared.
        c.set(m_Door, &ripple);
        EXPECT_EQ(driver, (ripple.*c.read)());
        ResPtr nothing("global.none");
        c.set(nothing, &ripple);
        EXPECT_EQ(nullptr, (ripple.*c.read)());
    }

    // Applying ripples announces the moved vertices.
    CursorCount moved;
    ai::GeometryGetSignalVertexPosChanged(m_Door).Connect(moved);
    oxa::List<tavik::rippleModifier*> ripples;
    // The list is empty, yet the move is still announced exactly once, both to the listener and in
    // the recorded calls.
    ai::GeometryApplyRippleModifiers(m_Door, ripples, 16);
    EXPECT_EQ(1u, moved.m_Count);
    EXPECT_EQ((Lines{"vertices moved"}), m_Recording->m_Calls);
}

TEST_F(GeometryTest, BlendFunctionsReachWidgetsAndGeometriesOnly)
{
    ResPtr button("global.button");
    ai::BlendSetAlpha(button, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, ai::BlendGetAlpha(button));
    // Reads the widget directly as well, since a matching setter and getter alone would not prove
    // that the value reached it.
    EXPECT_FLOAT_EQ(0.25f, button.Cast<tavik::Widget>()->GetBlendAlpha());

    ai::BlendSetAlpha(m_Door, 0.75f);
    ai::BlendSetColor(m_Door, 1.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(0.75f, ai::BlendGetAlpha(m_Door));
    // The exact list shows that each setter reached the geometry once and that reading alpha left
    // no entry.
    EXPECT_EQ((Lines{"alpha", "color 1.000000 0.500000 0.000000"}), m_Recording->m_Calls);

    // Anything else is left alone and answers 1.
    for (const char* other : {"global.lamp", "global.ramp", "global.state"}) {
        ResPtr handle(other);
        ai::BlendSetAlpha(handle, 0.1f);
        ai::BlendSetColor(handle, 0.1f, 0.2f, 0.3f);
        // The answer is 1 and not the 0.1 just set, so the value was dropped and not stored
        // somewhere else.
        EXPECT_FLOAT_EQ(1.0f, ai::BlendGetAlpha(handle)) << other;
    }
    ResPtr missing("global.none");
    // A resource that cannot blend is tolerated, but a name without a resource still raises.
    EXPECT_THROW(ai::BlendGetAlpha(missing), oxa::Exception);
    EXPECT_FALSE(ai::IsPerPixelProjectionSupported()) << "no rendering engine here";
}

} // namespace
} // namespace ai_test
