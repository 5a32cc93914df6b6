/*
 * Runs ai::AiRipple inside a logic world: init text becomes a list of tavik::rippleModifier
 * objects, and the tests then change that list by direct calls or by script commands that name the
 * object. The fixture creates the geometry and an interpolator before it enters the node, so that
 * the names in the init text have something to resolve to. Results are read back through the
 * object's getters and from the modifiers themselves. Time passes through Frame while the ripple
 * runs, or through a direct call of DoRipple.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiRipple.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/RippleModifier.h>

#include <ozm_base/Any.h>

#include <test_support/DebuggerCapture.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiRipple;
using ai::ResPtr;

// Two modifiers: the first with every key and an amplitude interpolator,
// the second with its flags and normal left out.
const char* const kTwoModifiers = "m_numModifier(u32, 2)\n"
                                  "m_geometryToRipple(string, global.pond)\n"
                                  "isPlanar[0](bool, true)\n"
                                  "amplitude[0](f32, 0.5)\n"
                                  "amplitudeInterpolator[0](string, global.swell)\n"
                                  "factor[0](f32, 0.25)\n"
                                  "factorInterpolator[0](string, )\n"
                                  "frequency[0](f32, 12)\n"
                                  "frequencyInterpolator[0](string, global.nothing)\n"
                                  "invertAlpha[0](bool, true)\n"
                                  "useVertexWeight[0](bool, false)\n"
                                  "vectorNormalToPlane[0](vector3, 1, 0, 0)\n"
                                  "isPlanar[1](bool, false)\n"
                                  "amplitude[1](f32, 0.1)\n"
                                  "amplitudeInterpolator[1](string, )\n"
                                  "factor[1](f32, 0.01)\n"
                                  "factorInterpolator[1](string, )\n"
                                  "frequency[1](f32, 3)\n"
                                  "frequencyInterpolator[1](string, )\n";

// The ripple "w6_z01_n021.ripple" over the square "global.pond", with the
// interpolator "global.swell" and a logic object of another class,
// "w6_z01_n021.other".
class RippleTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_tavik();
        Square("pond");
        m_Swell = Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000), "swell");
    }
    // Both objects are added before Enter and the ripple is looked up after it, so the reference
    // returned is to an object that has read its init text. That text holds one key per line, in
    // the form name(type, value).
    AiRipple& Start(const std::string& init)
    {
        AddLogic("AiRipple", "ripple", init);
        AddLogic("AiPickParticle", "other", "");
        Enter();
        return Object<AiRipple>("ripple");
    }
    // Collects the modifiers' addresses in list order. Comparing two such lists shows moves and
    // removals by identity, which equal settings in two modifiers would hide. Addresses kept
    // across a removal are compared, not followed.
    static std::vector<tavik::rippleModifier*> Order(AiRipple& ripple)
    {
        std::vector<tavik::rippleModifier*> order;
        uint32_t count = 0;
        ripple.GetNumModifiers(count);
        for (uint32_t i = 0; i < count; ++i)
            order.push_back(ripple.GetModifier(i));
        return order;
    }

    tavik::InterpolatorLinear<float>* m_Swell = nullptr;
};

TEST_F(RippleTest, TheInitFileBuildsEachModifierFromItsIndexedKeys)
{
    AiRipple& ripple = Start(kTwoModifiers);
    uint32_t count = 0;
    ripple.GetNumModifiers(count);
    ASSERT_EQ(2u, count);
    ResPtr geometry;
    ripple.GetGeometryToRipple(geometry);
    EXPECT_STREQ("global.pond", geometry.GetName());

    const tavik::rippleModifier* first = ripple.GetModifier(0);
    EXPECT_TRUE(first->IsPlanar());
    EXPECT_FLOAT_EQ(0.5f, first->GetAmplitude());
    EXPECT_FLOAT_EQ(0.25f, first->GetFactor());
    EXPECT_FLOAT_EQ(12.0f, first->GetFrequency());
    EXPECT_TRUE(first->IsVertexWeightInverted());
    EXPECT_FALSE(first->UseVertexWeight());
    EXPECT_EQ(oxa::Vector3(1, 0, 0), first->GetVectorNormalToPlane());
    // A name that resolves drives the modifier and plays; others leave none.
    EXPECT_EQ(m_Swell, first->GetAmplitudeInterpolator());
    EXPECT_TRUE(m_Swell->Playing());
    EXPECT_EQ(nullptr, first->GetFactorInterpolator());
    // global.nothing names no resource, and that leaves the modifier without a driver rather than
    // failing the init.
    EXPECT_EQ(nullptr, first->GetFrequencyInterpolator());

    // The keys left out take their defaults; a read modifier's weight is not
    // inverted, unlike one that AddModifier makes.
    const tavik::rippleModifier* second = ripple.GetModifier(1);
    EXPECT_FLOAT_EQ(0.1f, second->GetAmplitude());
    EXPECT_FALSE(second->IsVertexWeightInverted());
    EXPECT_TRUE(second->UseVertexWeight());
    EXPECT_EQ(oxa::Vector3(0, -1, 0), second->GetVectorNormalToPlane());
    ripple.AddModifier();
    EXPECT_TRUE(ripple.GetModifier(2)->IsVertexWeightInverted());
    EXPECT_FLOAT_EQ(0.02f, ripple.GetModifier(2)->GetAmplitude());
    EXPECT_FLOAT_EQ(25.0f, ripple.GetModifier(2)->GetFrequency());
}

TEST_F(RippleTest, ACountOfNoneReadsNoModifierKey)
{
    std::vector<std::string> keys;
    // The hook belongs to no single object, and Start also enters the object "other", so the keys
    // after the first two may be that object's. Hence the order is checked for two keys only, and
    // the rest just for an index bracket.
    ai::InitStruct::SetKeyHook([&](const char* key, bool) { keys.emplace_back(key); });
    AiRipple& ripple = Start("m_numModifier(u32, 0)\nm_geometryToRipple(string, global.pond)\n"
                             "isPlanar[0](bool, true)\n");
    // Removed as soon as the node is entered, because the hook holds a reference to the local
    // keys.
    ai::InitStruct::SetKeyHook(nullptr);
    ASSERT_LE(2u, keys.size());
    EXPECT_EQ((std::vector<std::string>{"m_numModifier", "m_geometryToRipple"}),
              std::vector<std::string>(keys.begin(), keys.begin() + 2));
    for (const std::string& key : keys)
        EXPECT_EQ(std::string::npos, key.find('[')) << key;
    // Starts at 7 so that a getter that left the argument alone would not pass for a count of 0.
    uint32_t count = 7;
    ripple.GetNumModifiers(count);
    EXPECT_EQ(0u, count);
    ripple.DoRipple(16); // nothing to apply: no harm
}

TEST_F(RippleTest, ACountPastTheEntriesOfTheFileBuildsOnlyWhatTheEntriesCanHold)
{
    oxa::test::DebuggerCapture reports;
    AiRipple& ripple = Start("m_numModifier(u32, 4000000000)\nm_geometryToRipple(string, global.pond)\n"
                             "isPlanar[0](bool, true)\namplitude[0](f32, 0.3)\n");
    uint32_t count = 0;
    ripple.GetNumModifiers(count);
    // The text has four entries, two of them indexed, and both of those name position 0. Still two
    // modifiers are built, so the bound comes from the entries and not from the highest index.
    // GetNumModifierRead keeps the count as it was written; 4000000000 fits in 32 unsigned bits
    // but would turn negative as a signed value.
    EXPECT_EQ(2u, count);
    EXPECT_EQ(4000000000u, ripple.GetNumModifierRead());
    EXPECT_TRUE(ripple.GetModifier(0)->IsPlanar());
    EXPECT_FLOAT_EQ(0.3f, ripple.GetModifier(0)->GetAmplitude());
    EXPECT_GT(reports.MessageCount(), 0u);
}

TEST_F(RippleTest, ModifiersAreAddedRemovedAndSwitchedByPositionAndTheReadCountStays)
{
    AiRipple& ripple = Start(kTwoModifiers);
    RunCommand("AiRippleAddModifier(w6_z01_n021.ripple)");
    RunCommand("AiRippleAddModifier(w6_z01_n021.ripple)");
    const std::vector<tavik::rippleModifier*> built = Order(ripple);
    ASSERT_EQ(4u, built.size());
    EXPECT_EQ(2u, ripple.GetNumModifierRead());

    RunCommand("AiRippleSwitchModifiers(w6_z01_n021.ripple, 1, 1)");
    EXPECT_EQ(built, Order(ripple));
    RunCommand("AiRippleSwitchModifiers(w6_z01_n021.ripple, 0, 2)");
    // With the four modifiers called a, b, c, d, switching 0 and 2 gives c, b, a, d, and removing
    // position 1 then gives c, a, d. Positions after the removed one move down, so index 3 is now
    // past the end and GetModifier returns null for it.
    EXPECT_EQ((std::vector<tavik::rippleModifier*>{built[2], built[1], built[0], built[3]}), Order(ripple));
    RunCommand("AiRippleRemoveModifier(w6_z01_n021.ripple, 1)");
    EXPECT_EQ((std::vector<tavik::rippleModifier*>{built[2], built[0], built[3]}), Order(ripple));
    EXPECT_EQ(nullptr, ripple.GetModifier(3));
    ripple.Clear();
    EXPECT_TRUE(Order(ripple).empty());
}

TEST_F(RippleTest, IndicesPastTheListChangeNothingAndLeaveOutArgumentsAsTheyWere)
{
    AiRipple& ripple = Start(kTwoModifiers);
    const std::vector<tavik::rippleModifier*> before = Order(ripple);
    // The list has the indices 0 and 1, so 2 is the first one past it, the case that a check wrong
    // by one would let through.
    const uint32_t past = 2;
    ripple.RemoveModifier(past);
    ripple.SwitchModifiers(0, past);
    ripple.SetAmplitude(past, 9.0f);
    ripple.SetIsPlanar(past, true);
    ripple.SetVectorNormalToPlane(past, 1.0f, 2.0f, 3.0f);
    ResPtr swell("global.swell");
    ripple.SetFactorInterpolator(past, swell);
    EXPECT_EQ(before, Order(ripple));
    // No modifier here has a negative amplitude, factor or frequency, so -1 still in place shows
    // that none of the three getters wrote to it.
    float value = -1.0f;
    bool flag = true;
    float x = -1.0f, y = -2.0f, z = -3.0f;
    ripple.GetAmplitude(past, value);
    ripple.GetFactor(past, value);
    ripple.GetFrequency(past, value);
    ripple.GetIsPlanar(past, flag);
    ripple.GetUseVertexWeight(past, flag);
    ripple.GetIsVertexWeightInverted(past, flag);
    ripple.GetVectorNormalToPlane(past, x, y, z);
    EXPECT_EQ(-1.0f, value);
    EXPECT_TRUE(flag);
    EXPECT_EQ(oxa::Vector3(-1, -2, -3), oxa::Vector3(x, y, z));
}

TEST_F(RippleTest, TheCommandsSetWhatTheOperationsReadBack)
{
    AiRipple& ripple = Start(kTwoModifiers);
    // A command line is built from the command's name, this middle part and the value, aimed at
    // modifier 1. The values differ from those kTwoModifiers gives it, so a command that did
    // nothing would leave an old value to be read.
    const std::string object = "(w6_z01_n021.ripple, 1, ";
    RunCommand("AiRippleSetAmplitude" + object + "0.75)");
    RunCommand("AiRippleSetFactor" + object + "0.5)");
    RunCommand("AiRippleSetFrequency" + object + "40)");
    RunCommand("AiRippleSetIsVertexWeightInverted" + object + "true)");
    RunCommand("AiRippleSetUseVertexWeight" + object + "false)");
    RunCommand("AiRippleSetIsPlanar" + object + "true)");
    RunCommand("AiRippleSetVectorNormalToPlane" + object + "0, 0, 1)");
    RunCommand("AiRippleSetFrequencyInterpolator" + object + "global.swell)");
    float value = 0.0f;
    ripple.GetAmplitude(1, value);
    EXPECT_FLOAT_EQ(0.75f, value);
    EXPECT_FLOAT_EQ(0.75f, ripple.GetModifier(1)->GetCurrentAmplitude());
    ripple.GetFactor(1, value);
    EXPECT_FLOAT_EQ(0.5f, value);
    ripple.GetFrequency(1, value);
    EXPECT_FLOAT_EQ(40.0f, value);
    // The flags expected below run true, false, true from a start of false, so each getter has to
    // write for its check to hold.
    bool flag = false;
    ripple.GetIsVertexWeightInverted(1, flag);
    EXPECT_TRUE(flag);
    ripple.GetUseVertexWeight(1, flag);
    EXPECT_FALSE(flag);
    ripple.GetIsPlanar(1, flag);
    EXPECT_TRUE(flag);
    float x = 0, y = 0, z = 0;
    ripple.GetVectorNormalToPlane(1, x, y, z);
    EXPECT_EQ(oxa::Vector3(0, 0, 1), oxa::Vector3(x, y, z));
    EXPECT_TRUE(ripple.GetModifier(1)->IsDirty());
    EXPECT_EQ(m_Swell, ripple.GetModifier(1)->GetFrequencyInterpolator());

    // A name that resolves to no interpolator is ignored; one that names
    // nothing removes the driver.
    RunCommand("AiRippleSetFrequencyInterpolator" + object + "global.pond)");
    EXPECT_EQ(m_Swell, ripple.GetModifier(1)->GetFrequencyInterpolator());
    RunCommand("AiRippleSetFrequencyInterpolator" + object + "global.nothing)");
    EXPECT_EQ(nullptr, ripple.GetModifier(1)->GetFrequencyInterpolator());
    // One interpolator may drive several values at once, here the amplitude and the factor of the
    // same modifier.
    RunCommand("AiRippleSetAmplitudeInterpolator" + object + "global.swell)");
    RunCommand("AiRippleSetFactorInterpolator" + object + "global.swell)");
    EXPECT_EQ(m_Swell, ripple.GetModifier(1)->GetAmplitudeInterpolator());
    EXPECT_EQ(m_Swell, ripple.GetModifier(1)->GetFactorInterpolator());
}

TEST_F(RippleTest, CommandsRefuseBadArgumentsIndicesPastTheListAndOtherClasses)
{
    AiRipple& ripple = Start(kTwoModifiers);
    const std::vector<tavik::rippleModifier*> before = Order(ripple);
    struct Case {
        std::string command;
        std::string reason; // a part of the error
    };
    // The table covers three kinds of refusal: text that does not parse as the argument's type, an
    // index past the two modifiers, and an object that is of another class or does not exist. Each
    // reason is a fragment searched for in the error, so the rest of the wording may change.
    const Case cases[] = {
        {"AiRippleSetAmplitude(w6_z01_n021.ripple, one, 0.5)", "oxaU32"},
        {"AiRippleSetFactor(w6_z01_n021.ripple, 0, much)", "oxaF32"},
        {"AiRippleSetIsPlanar(w6_z01_n021.ripple, 0, yes)", "'true' or 'false'"},
        {"AiRippleSetAmplitude(w6_z01_n021.ripple, 2, 0.5)", "no modifier 2"},
        {"AiRippleRemoveModifier(w6_z01_n021.ripple, 5)", "no modifier 5"},
        {"AiRippleSwitchModifiers(w6_z01_n021.ripple, 0, 9)", "no modifier 9"},
        {"AiRippleSetVectorNormalToPlane(w6_z01_n021.ripple, 3, 0, 0, 1)", "no modifier 3"},
        {"AiRippleAddModifier(w6_z01_n021.other)", "not of the class AiRipple"},
        {"AiRippleAddModifier(w6_z01_n021.nobody)", "Resource not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string error = CommandError(c.command);
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    }
    EXPECT_EQ(before, Order(ripple));
    float amplitude = 0.0f;
    ripple.GetAmplitude(0, amplitude);
    EXPECT_FLOAT_EQ(0.5f, amplitude);
}

TEST_F(RippleTest, RipplesRunEachFrameFromActivationUntilStoppedAndActivatingAgainAddsNoSecondRun)
{
    AiRipple detached;
    detached.Stop(); // never connected: nothing to do
    detached.Start();

    AiRipple& ripple = Start(kTwoModifiers);
    const tavik::rippleModifier* second = ripple.GetModifier(1);
    Frame(100);
    const float step = second->GetAngle();
    // The angle grows by the factor times the milliseconds: 0.01 * 100 = 1.0 for this frame.
    EXPECT_NEAR(0.01f * 100.0f, step, 1e-4f);
    ripple.Stop();
    Frame(100);
    EXPECT_FLOAT_EQ(step, second->GetAngle());
    // OnActivate comes on top of a ripple that Start has already set running. A second connection
    // would advance the angle twice in the next frame, to 3.0 instead of 2.0.
    ripple.Start();
    ripple.OnActivate();
    Frame(100);
    EXPECT_NEAR(2.0f * step, second->GetAngle(), 1e-4f);
    // DoRipple advances the angle by hand, without a frame, and adds one more step: 3.0 in all.
    ripple.DoRipple(100);
    EXPECT_NEAR(3.0f * step, second->GetAngle(), 1e-4f);
}

TEST_F(RippleTest, SettingTheAmplitudeUnderAPlayingInterpolatorScalesItsNextValue)
{
    AiRipple& ripple = Start(kTwoModifiers);
    // The base amplitude and the current one part ways here. Setting 2.0 while the interpolator
    // plays shows in both at once; the interpolator's next value, 0.5, then gives a current
    // amplitude of 2.0 * 0.5 = 1.0 and leaves the base at 2.0.
    ripple.SetAmplitude(0, 2.0f);
    float value = 0.0f;
    ripple.GetAmplitude(0, value);
    EXPECT_FLOAT_EQ(2.0f, value);
    EXPECT_FLOAT_EQ(2.0f, ripple.GetModifier(0)->GetCurrentAmplitude());
    ozm_base::Any half(0.5f);
    m_Swell->ForceValue(half);
    EXPECT_FLOAT_EQ(1.0f, ripple.GetModifier(0)->GetCurrentAmplitude());
    EXPECT_FLOAT_EQ(2.0f, ripple.GetModifier(0)->GetAmplitude());
}

} // namespace
} // namespace ai_logic_test
