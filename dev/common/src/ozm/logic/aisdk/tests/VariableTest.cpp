/*
 * Checks reading and writing of variables through typed functions, text forms and text commands.
 * The fixture adds one float variable to the game state before each test and connects a counting
 * handler to its value-changed signal, so a test can tell a store that signals from a silent one.
 * Helpers read back the held type and value as text, which lets one table cover all the types.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Variable.h>

#include <functional>

namespace ai_test {
namespace {

using ai::ResPtr;

// Counts the value-changed emissions of one variable.
class OnChanged : public tavik::VariableResource::ValueChangedSignal::Descriptor::Slot {
public:
    explicit OnChanged(std::function<void(tavik::Resource*)> function) : m_Function(std::move(function)) {}
    void Call(tavik::Resource* resource) override { m_Function(resource); }

private:
    std::function<void(tavik::Resource*)> m_Function;
};

class VariableTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        // Starts from a new command manager, so the commands registered next are not added to
        // those of an earlier test. TearDown destroys it again before the world goes.
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsVariable();
        auto* flag = new tavik::VariableResource();
        flag->SetName("flag");
        // Gives the variable its held type, f32, before the counter is connected; the tests build
        // on this 0.0f.
        flag->InitValue(ozm_base::Any(0.0f));
        ResPtr("global.state.game").Cast<tavik::ContainerResource>()->AddChild(flag);
        ai::VariableGetSignalValueChanged(m_Flag).Connect(m_Count);
    }
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }
    std::string Text()
    {
        oxa::BasicString text;
        ai::VariableToString(m_Flag, text);
        return text.c_str();
    }
    std::string Type()
    {
        oxa::BasicString type;
        ai::VariableTypeToString(m_Flag, type);
        return type.c_str();
    }

    // Built with the fixture, before SetUp adds the variable, so the handle must look up its name
    // on use and not on construction.
    ResPtr m_Flag{"global.state.game.flag"};
    uint32_t m_Changes = 0;
    OnChanged m_Count{[this](tavik::Resource* resource) {
        // The signal has to pass the very variable that changed.
        EXPECT_EQ(m_Flag.GetPtr(), resource);
        ++m_Changes;
    }};
};

TEST_F(VariableTest, StoringAValueReplacesTypeAndSignalsOnlyChanges)
{
    // An equal value of the held type changes nothing.
    ai::VariableF32Set(m_Flag, 0.0f);
    EXPECT_EQ(0u, m_Changes);
    // Another type is a change, even for an equal number.
    ai::VariableU32Set(m_Flag, 0);
    EXPECT_EQ(1u, m_Changes);
    EXPECT_EQ("u32", Type());

    struct Case {
        std::function<void()> set;
        const char* type;
        const char* text;
    };
    // The rows run in sequence on one variable, so each starts from the value of the row before.
    // Only the second vector3 row stores what is already held; the other eleven signal, which
    // takes the counter from 1 to 12.
    const Case cases[] = {
        {[&] { ai::VariableU8Set(m_Flag, 200); }, "u8", "200"},
        {[&] { ai::VariableU16Set(m_Flag, 60000); }, "u16", "60000"},
        {[&] { ai::VariableU32Set(m_Flag, 4000000000u); }, "u32", "4000000000"},
        {[&] { ai::VariableS8Set(m_Flag, -100); }, "s8", "-100"},
        {[&] { ai::VariableS16Set(m_Flag, -30000); }, "s16", "-30000"},
        {[&] { ai::VariableS32Set(m_Flag, -2000000000); }, "s32", "-2000000000"},
        {[&] { ai::VariableF32Set(m_Flag, 0.5f); }, "f32", "0.5"},
        {[&] { ai::VariableF64Set(m_Flag, 2.25); }, "f64", "2.25"},
        {[&] { ai::VariableBoolSet(m_Flag, true); }, "bool", "true"},
        {[&] { ai::VariableVector3Set(m_Flag, 1, 2, 3); }, "vector3", "1.00,2.00,3.00"},
        {[&] { ai::VariableSetValue(m_Flag, oxa::Vector3(1, 2, 3)); }, "vector3", "1.00,2.00,3.00"},
        {[&] { ai::VariableSetValue(m_Flag, int16_t(7)); }, "s16", "7"},
    };
    uint32_t expected = m_Changes;
    for (const Case& c : cases) {
        // Must be read before the setter runs. Vectors print with two decimals, so rows that
        // differ by less would wrongly look equal here.
        const bool sameAsBefore = Type() == c.type && Text() == c.text;
        c.set();
        expected += sameAsBefore ? 0 : 1;
        EXPECT_EQ(c.type, Type());
        EXPECT_EQ(c.text, Text());
        EXPECT_EQ(expected, m_Changes) << c.type;
    }
}

TEST_F(VariableTest, TypedReadsCopyOnlyTheExactTypeAndWarnOtherwise)
{
    ai::VariableU32Set(m_Flag, 42);
    uint32_t number = 0;
    ai::VariableGetValue(m_Flag, number);
    EXPECT_EQ(42u, number);
    // The untyped read returns the value holder, whose Get yields a pointer to the value for the
    // exact type asked for.
    EXPECT_EQ(42u, *ai::VariableGetValue(m_Flag).Get<uint32_t>());

    // No conversion between types: the output stays, one warning names both.
    int32_t other = -5;
    ai::VariableGetValue(m_Flag, other);
    EXPECT_EQ(-5, other);
    EXPECT_TRUE(m_Capture.Contains("type \"u32\", not \"s32\""));
    // The 42 held as u32 is not taken as true: a read of the wrong type gives false.
    EXPECT_FALSE(ai::VariableBoolGet(m_Flag));

    ai::VariableBoolSet(m_Flag, true);
    EXPECT_TRUE(ai::VariableBoolGet(m_Flag));
    oxa::Vector3 vector(9, 9, 9);
    ai::VariableGetValue(m_Flag, vector);
    EXPECT_EQ(9.0f, vector.x);
}

TEST_F(VariableTest, TextFormsReadIntoTheHeldTypeWithoutSignal)
{
    // The text is parsed as the held f32; it does not turn the variable into a text, and the
    // counter stays at 0.
    ai::VariableStringSet(m_Flag, "0.5");
    EXPECT_EQ("f32", Type());
    EXPECT_EQ("0.5", Text());
    EXPECT_EQ(0u, m_Changes);

    ai::VariableBoolSet(m_Flag, false);
    // The store above changed f32 to bool and was counted, so the count starts over here. In the
    // loop the first reset stores false over false and is silent, while the second and third
    // follow a true and signal, which makes 2.
    m_Changes = 0;
    for (const char* text : {"true", "1", "yes"}) {
        ai::VariableBoolSet(m_Flag, false);
        ai::VariableStringSet(m_Flag, text);
        EXPECT_TRUE(ai::VariableBoolGet(m_Flag)) << text;
    }
    ai::VariableStringSet(m_Flag, "false");
    EXPECT_FALSE(ai::VariableBoolGet(m_Flag));
    EXPECT_EQ(2u, m_Changes); // only the value form signals: the resets after a true

    // A held text is replaced, also by an equal one, and nothing is emitted.
    ResPtr lastNode("global.state.game.last_node");
    ai::VariableSetValue(lastNode, oxa::BasicString("w6"));
    ai::VariableSetValue(lastNode, oxa::BasicString("w6"));
    oxa::BasicString text;
    ai::VariableGetValue(lastNode, text);
    EXPECT_STREQ("w6", text.c_str());
}

TEST_F(VariableTest, AVariableWithoutValueHasEmptyTextForms)
{
    auto* empty = new tavik::VariableResource();
    empty->SetName("empty");
    // No InitValue was called, so the variable is in the tree but holds no value.
    ResPtr("global.state.game").Cast<tavik::ContainerResource>()->AddChild(empty);
    ResPtr handle("global.state.game.empty");
    // Filled beforehand, so an empty text afterwards proves that the function wrote to its output.
    oxa::BasicString text("unchanged");
    ai::VariableToString(handle, text);
    EXPECT_STREQ("", text.c_str());
    text = "unchanged";
    ai::VariableTypeToString(handle, text);
    EXPECT_STREQ("", text.c_str());
}

TEST_F(VariableTest, CommandsSetAndReadVariables)
{
    oxa::BasicString result;
    ai::CommandManager::Execute("VariableBoolSet(global.state.game.flag, true)", result);
    // A setter leaves the result text empty; a getter, as below, fills it with the value.
    EXPECT_STREQ("", result.c_str());
    ai::CommandManager::Execute("VariableBoolGet(global.state.game.flag)", result);
    EXPECT_STREQ("true", result.c_str());
    ai::CommandManager::Execute("VariableVector3Set(global.state.game.flag, 1, 2.5, -3)", result);
    EXPECT_EQ("1.00,2.50,-3.00", Text());
    ai::CommandManager::Execute("VariableStringSet(global.state.game.last_node, w7_z01)", result);
    oxa::BasicString text;
    ai::VariableGetValue(ResPtr("global.state.game.last_node"), text);
    EXPECT_STREQ("w7_z01", text.c_str());

    // A bad argument leaves the variable alone; a wrong name or class fails
    // in the handle.
    EXPECT_THROW(ai::CommandManager::Execute("VariableBoolSet(global.state.game.flag, maybe)", result),
                 ai::CommandException);
    // Still the vector from the command above: the argument was refused before anything was
    // stored.
    EXPECT_EQ("1.00,2.50,-3.00", Text());
    try {
        ai::CommandManager::Execute("VariableU8Set(global.state.game.none, 1)", result);
        FAIL();
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ("Resource not found: global.state.game.none", error.GetReason());
    }
    try {
        // This name exists but belongs to the container around the variable, so the lookup
        // succeeds and the cast fails.
        ai::CommandManager::Execute("VariableU8Set(global.state.game, 1)", result);
        FAIL();
    } catch (const oxa::Exception& error) {
        // A result of 0 from rfind means that the text begins with this prefix; what follows it is
        // left open.
        EXPECT_EQ(0, std::string(error.GetReason()).rfind("ResPtr::Cast Error: ", 0));
    }
}

} // namespace
} // namespace ai_test
