/*
 * Checks how AiHandLines turns the scores and the type stored under global.state.personality_test
 * into visible line geometries, an emitted colour and an ambiance sound. The fixture fills the
 * global context with the resources that the init text names, and then adds the logic objects.
 * Where a test sets variables it does so before entering the node, and reads the outcome off the
 * geometries and sounds the fixture holds pointers to. The last test drives mouse, key and
 * sub-node signals instead, and checks the way back to the journal's node.
 */
#include "world/Listener.h"
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiHandLines.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Input.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_snd/Sound.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiHandLines;

// Paired by index with the member names in HandLinesInit, so both arrays must keep the same order.
// SetUp creates one variable for each of these names.
const char* const kLineVariables[] = {"head", "fate", "life", "offspring", "heart", "health"};

std::string Geometry(uint32_t line, uint32_t variant)
{
    return "hl_" + std::to_string(line) + "_" + std::to_string(variant);
}

// Every entry of the init file, in its order, over the test's variables,
// geometries and ambiances.
std::string HandLinesInit()
{
    const std::string variables = "global.state.personality_test.";
    std::string text = "m_player_personality_testDone_variable(string, " + variables + "done)\n"
                       "m_player_personality_type(string, " + variables + "type)\n"
                       "m_handWidget(string, NULL)\n";
    // Index 3 yields m_testPersonalityOffspringLine(string,
    // global.state.personality_test.offspring).
    const char* const members[] = {"Head", "Fate", "Life", "Offspring", "Heart", "Health"};
    for (int i = 0; i < 6; ++i)
        text += std::string("m_testPersonality") + members[i] + "Line(string, " + variables + kLineVariables[i] + ")\n";
    text += "m_handline_background(string, global.hl_background)\nm_handline_glow(string, global.hl_glow)\n";
    // Adds 24 entries, such as m_handline[2][3](string, global.hl_2_3).
    for (uint32_t line = 0; line < 6; ++line)
        for (uint32_t variant = 0; variant < 4; ++variant)
            text += "m_handline[" + std::to_string(line) + "][" + std::to_string(variant) + "](string, global." +
                    Geometry(line, variant) + ")\n";
    return text + "m_waterAmbiance(string, global.water)\nm_fireAmbiance(string, global.fire)\n"
                  "m_windAmbiance(string, global.wind)\n";
}

// The node of the hand lines with the user controls beside it, the menu
// manager in the global context, and the test's scores.
class HandLinesTest : public LogicWorld {
protected:
    void SetUp() override
    {
        // The base world comes first, since everything below adds to its contexts. The two
        // creators are registered before AddLogic asks for their classes by name at the end.
        LogicWorld::SetUp();
        ai::Ai::RegisterCreator("AiUserControls", &ai::AiUserControls::Create);
        ai::Ai::RegisterCreator("AiHandLines", &AiHandLines::Create);
        auto* cursors = Add(new tavik::CursorResource(), "cursor");
        auto* hand = new tavik::CursorResource();
        hand->SetName("hand_cursor");
        cursors->AddResource(hand);
        // Create hands back a base pointer and the static_cast is unchecked, so it relies on this
        // creator making an AiMenuManager. The AiResource takes the object, while m_Menu stays a
        // plain pointer for reading its state.
        m_Menu = static_cast<ai::AiMenuManager*>(ai::AiMenuManager::Create());
        Add(new ai::AiResource(m_Menu), "menu_manager");
        m_Background = Square("hl_background");
        m_Glow = Square("hl_glow");
        for (uint32_t line = 0; line < 6; ++line)
            for (uint32_t variant = 0; variant < 4; ++variant)
                m_Lines[line][variant] = Square(Geometry(line, variant).c_str());
        tavik::ContainerResource* test = tavik::ContainerResource::Create();
        test->SetName("personality_test");
        // The container must hang under global.state before a test runs, because Set finds each
        // variable through its full path.
        ai::ResPtr("global.state").Cast<tavik::ContainerResource>()->AddChild(test);
        Variable(test, "done", ozm_base::Any(true));
        // The personality type is stored as int8_t and the scores as uint8_t. The tests wrap their
        // values in the same types when they call Set.
        Variable(test, "type", ozm_base::Any(int8_t(0)));
        for (const char* name : kLineVariables)
            Variable(test, name, ozm_base::Any(uint8_t(0)));
        // The data leaves every line hidden until the test's scores show it.
        for (auto& line : m_Lines)
            for (BlendGeometry* variant : line)
                variant->Visible(false);
        // The engine knows every sound's event.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        for (const char* name : {"water", "fire", "wind"}) {
            m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
            m_Sounds.back()->Init();
            Add(new tavik::SoundResource(name, m_Sounds.back().get()), name);
        }
        // The journal's node, where the hand lines lead back to.
        WriteNode(6, 6, 111, "journal", "node_type(normal)\nfov(60)\n", "{orientations\n}\n");
        // Logic is added last, when the resources named in the init text are already in the global
        // context.
        AddLogic("AiUserControls", "user_controls", "");
        AddLogic("AiHandLines", "hand_lines", HandLinesInit());
    }
    void TearDown() override
    {
        LogicWorld::TearDown();
        // The resources went with the world; their sounds go after them.
        m_Sounds.clear();
    }
    // Puts a named variable with its starting value under the parent. The name is set before
    // AddChild, so the child is never in the container unnamed.
    static void Variable(tavik::ContainerResource* parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent->AddChild(variable);
    }
    // Takes the bare name, such as life, and completes the path itself. The variable must be one
    // that SetUp created.
    static void Set(const char* name, const ozm_base::Any& value)
    {
        ai::ResPtr(("global.state.personality_test." + std::string(name)).c_str())
            .Cast<tavik::VariableResource>()
            ->SetValue(value);
    }
    // The lines drawn: for each, the variant shown, -1 for none.
    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (const auto& line : m_Lines) {
            int variant = -1;
            // A second visible variant turns the result into 9, which is no valid index, so a line
            // drawn twice fails the comparison instead of passing for one of its variants.
            for (int v = 0; v < 4; ++v)
                if (line[v]->IsVisible())
                    variant = variant == -1 ? v : 9; // 9: more than one
            shown.push_back(variant);
        }
        return shown;
    }

    // Owns the sounds, while the SoundResources hold raw pointers to them. Each sound sits in its
    // own allocation, so growing the vector does not move it.
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    ai::AiMenuManager* m_Menu = nullptr;
    BlendGeometry* m_Background = nullptr;
    BlendGeometry* m_Glow = nullptr;
    // Indexed by line and then by variant, as in the m_handline entries. The pointers are for
    // inspection only.
    BlendGeometry* m_Lines[6][4] = {};
};

TEST_F(HandLinesTest, EachLineShowsTheVariantOfItsScoreInTheColourOfThePersonality)
{
    // Line 0 is drawn from the offspring score, then life, fate, health,
    // head and heart.
    Set("type", ozm_base::Any(int8_t(1)));
    Set("offspring", ozm_base::Any(uint8_t(1)));
    Set("life", ozm_base::Any(uint8_t(5)));
    Set("fate", ozm_base::Any(uint8_t(2)));
    Set("health", ozm_base::Any(uint8_t(6)));
    Set("head", ozm_base::Any(uint8_t(3)));
    Set("heart", ozm_base::Any(uint8_t(0)));
    // A line scored above 5 is left as it stands.
    m_Lines[3][2]->Visible(true);
    Enter();
    AiHandLines& lines = Object<AiHandLines>("hand_lines");
    EXPECT_TRUE(lines.IsTestDone());
    EXPECT_EQ(1, lines.GetPersonalityType());
    EXPECT_EQ((std::vector<int>{-1, 0, 3, 2, 2, -1}), Shown());
    // Right after entry the geometries are visible but still at alpha 0; the fade then needs
    // frames to run.
    EXPECT_FLOAT_EQ(0.0f, m_Lines[1][0]->m_Alpha);
    EXPECT_FLOAT_EQ(0.0f, m_Background->m_Alpha);
    EXPECT_TRUE(m_Background->IsVisible() && m_Glow->IsVisible());
    // 80 frames of 16 add up to 1280, enough for every fade checked below to reach full alpha.
    for (int i = 0; i < 80; ++i)
        Frame(16);
    for (BlendGeometry* faded : {m_Background, m_Glow, m_Lines[1][0], m_Lines[2][3], m_Lines[4][2]})
        EXPECT_FLOAT_EQ(1.0f, faded->m_Alpha);
    for (BlendGeometry* coloured : {m_Lines[1][0], m_Lines[2][3], m_Lines[4][2]}) {
        EXPECT_FLOAT_EQ(0.0f, coloured->m_Emitted.x);
        EXPECT_FLOAT_EQ(0.5f, coloured->m_Emitted.y);
        EXPECT_FLOAT_EQ(1.0f, coloured->m_Emitted.z);
    }

    struct Colour {
        int8_t type;
        float red, green, blue;
    };
    for (const Colour& colour : {Colour{0, 0.75f, 0.75f, 0.0f}, Colour{2, 1.0f, 0.0f, 0.0f}}) {
        Leave();
        Set("type", ozm_base::Any(colour.type));
        Enter();
        EXPECT_FLOAT_EQ(colour.red, m_Lines[1][0]->m_Emitted.x) << int(colour.type);
        EXPECT_FLOAT_EQ(colour.green, m_Lines[1][0]->m_Emitted.y) << int(colour.type);
        EXPECT_FLOAT_EQ(colour.blue, m_Lines[1][0]->m_Emitted.z) << int(colour.type);
    }
}

TEST_F(HandLinesTest, TheAmbianceOfThePersonalityPlaysWhileTheNodeIsShown)
{
    // The sound loader is enabled before the first entry, because this test looks at sounds that
    // really play.
    tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
    auto playing = [this] {
        std::vector<std::string> names;
        for (const auto& sound : m_Sounds)
            if (sound->IsPlaying())
                names.emplace_back(sound->GetName());
        return names;
    };
    const std::pair<int8_t, const char*> types[] = {{0, "wind"}, {1, "water"}, {2, "fire"}};
    for (const auto& [type, ambiance] : types) {
        Set("type", ozm_base::Any(type));
        Enter();
        // Comparing the whole list proves that the expected ambiance plays and that the other two
        // are silent.
        EXPECT_EQ(std::vector<std::string>{ambiance}, playing()) << int(type);
        Leave();
        EXPECT_EQ(std::vector<std::string>{}, playing()) << int(type);
    }
    // Another type has no ambiance.
    Set("type", ozm_base::Any(int8_t(3)));
    Enter();
    EXPECT_EQ(std::vector<std::string>{}, playing());
}

TEST_F(HandLinesTest, EscapeAndTheSecondButtonGoBackToTheJournalAndTheSubnodeExitIsRefused)
{
    Enter();
    // Entering the node disables the menu manager; the end of the test checks that leaving enables
    // it again.
    EXPECT_FALSE(m_Menu->Enabled());
    std::vector<std::string> requested;
    ai_test::FunctionListener<uint32_t, uint32_t, uint32_t> listener([&](uint32_t w, uint32_t z, uint32_t n) {
        requested.push_back(std::to_string(w) + "/" + std::to_string(z) + "/" + std::to_string(n));
    });
    ai::ContextGetSignalRequested().Connect(listener);
    // Emits straight into the mouse signal, so a case is just a button and a state.
    auto press = [](uint32_t button, uint32_t state) {
        tavik::MouseEvent event;
        event.m_Button = button;
        event.m_State = state;
        ai::InputGetSignalMouse(ai::INPUT_CATEGORY_ALWAYS).Emit(event);
    };
    // None of these may request a node: the wrong button, the right button on release, and a key
    // other than 72.
    press(tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_PRESSED);
    press(tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_RELEASED);
    tavik::KeyEvent key;
    key.m_Key = 71;
    ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS).Emit(key);
    EXPECT_TRUE(requested.empty());
    press(tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    key.m_Key = 72;
    ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS).Emit(key);
    // One request from the right button's press and one from key 72, both for the node written in
    // SetUp as world 6, zone 6, node 111.
    EXPECT_EQ((std::vector<std::string>{"6/6/111", "6/6/111"}), requested);
    // The journal's node is not last visited from here.
    oxa::BasicString lastNode;
    ai::ContextGetLastNode(lastNode);
    EXPECT_STREQ("", lastNode.c_str());

    // These are variables because the signal's handlers can write to them. A refusal shows as the
    // counter going from 0 to 1, with the target node left at 20.
    uint32_t world = 6, zone = 1, node = 20, refusals = 0;
    ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(1u, refusals);
    EXPECT_EQ(20u, node);
    // The listener's lambda refers to a local vector, so it is cut off before the node is left.
    listener.Disconnect();

    Leave();
    EXPECT_TRUE(m_Menu->Enabled());
}

} // namespace
} // namespace ai_logic_test
