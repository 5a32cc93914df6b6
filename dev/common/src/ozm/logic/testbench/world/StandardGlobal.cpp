#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_testbench/Bench.h>

#include "world/GlobalServices.h"
#include "world/HandWorld.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/ContextServices.h>

#include <ozm_tavik/CursorResource.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace ai_bench {

void BenchNode::OnActivate()
{
    oxa::BasicString node;
    ai::ContextGetCurrent(node);
    m_Node = node.c_str();
    if (Journal* journal = Journal::Current())
        journal->Note("node " + m_Node + " activate");
}

void BenchNode::OnDesactivate()
{
    if (Journal* journal = Journal::Current())
        journal->Note("node " + m_Node + " desactivate");
}

std::string MenuManagerInit(const std::string& newGameNode)
{
    std::string text;
    auto node = [&](const std::string& scope, const std::string& name) {
        uint8_t world = 0, zone = 0;
        uint16_t number = 0;
        if (!ContextTable::ParseNode(name, world, zone, number))
            ADD_FAILURE() << "\"" << name << "\" names no node";
        text += scope + ".m_world(u32, " + std::to_string(world) + ")\n" + scope + ".m_zone(u32, " +
                std::to_string(zone) + ")\n" + scope + ".m_node(u32, " + std::to_string(number) + ")\n";
    };
    for (size_t page = 0; page < std::size(kMenuPages); ++page)
        node("m_MenuNode[" + std::to_string(page) + "]", kMenuPages[page]);
    node("m_newGameNode", newGameNode);
    return text;
}

namespace {

// The hand where the game keeps it: the model "global.cursor.hand", whose
// clips are the hand's animations, its actor "global.cursor.hand_a", shown as
// the 3D cursor of "global.cursor.hand_cursor".
void MakeHand()
{
    tavik::Context& global = *ai_test::World::Manager()->GetGlobalContext();
    oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
    volmactortest::MakeFigure(*figure);
    auto* model = new tavik::VolmModel();
    model->SetActorModel(figure.Get());
    Bench::Place(global, "cursor.hand", model);
    for (const char* name : {"leave2", "enter5", "to5", "to7", "press", "miss", "activate", "idle"}) {
        oxa::RefPtr<VOLM::Animation> animation =
            volmtest::MakeAnimation(0.5f, {volmtest::Walk("displacement", 0.5f, 1.0f)});
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), false));
        model->AddClip(name, clip.Get())->GetClip()->SetTransitionIn(0.0f);
    }
    auto* actor = new tavik::VolmActor();
    actor->SetModel(model);
    if (!actor->CreateActor())
        ADD_FAILURE() << "The hand's actor was not made";
    Bench::Place(global, "cursor.hand_a", actor);
    Bench::Place(global, "cursor.hand_cursor", new tavik::CursorResource());
    ai::CursorSet3D(ai::ResPtr("global.cursor.hand_cursor"), ai::ResPtr("global.cursor.hand_a"));
    ai::CursorSetDefaultAlpha(ai::ResPtr("global.cursor.hand_cursor"), 0.8f);
    ai::Cursor3DSetAlpha(0.8f);
}

// The user controls' init file of the logic tests' hand, with the hand's
// resources where the game keeps them.
std::string ControlsInit()
{
    // The hand plays "press" for a click (action 1) and "miss" (action 3).
    const std::vector<ai_logic_test::Anim> actions = {{0, 0, "NULL"}, {0, 0, "press"}, {0, 0, "NULL"},
                                                      {0, 0, "miss"}, {0, 0, "NULL"},  {0, 0, "NULL"}};
    std::string text = ai_logic_test::ControlsInit({}, actions);
    const std::pair<std::string, std::string> moves[] = {{"global.hand_cursor)", "global.cursor.hand_cursor)"},
                                                         {"global.hand)", "global.cursor.hand_a)"},
                                                         {"global.figure.", "global.cursor.hand."}};
    for (const auto& [from, to] : moves)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

} // namespace

void MakeStandardGlobal(Bench& bench, const std::string& newGameNode)
{
    ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
    for (const char* page : kMenuPages)
        bench.Describe(ContextTable(page).Add("page", "ai", {{"class", "BenchNode"}}));
    bench.Describe(ContextTable(newGameNode).Add("node", "ai", {{"class", "BenchNode"}}));

    bench.Describe(ContextTable("global")
                       .Add("state.game.last_pitch", "variable", {{"type", "f32"}})
                       .Add("state.game.last_yaw", "variable", {{"type", "f32"}})
                       .Add("state.game.can_orient_after_subnode", "variable", {{"type", "bool"}}));
    MakeHand();

    using ai_logic_test::AddGlobalService;
    AddGlobalService(bench, ai::AiUserControls::Create(), "user_controls", ControlsInit());
    // Its cross-fades end at the first frame.
    AddGlobalService(bench, ai::AiTransitionFade::Create(), "ai_transition_fade", "m_fadingTime(float, 0)\n");
    AddGlobalService(bench, ai::AiMenuManager::Create(), "menu_manager", MenuManagerInit(newGameNode));
    AddGlobalService(bench, ai::AiZip::Create(), "zip", "");
    AddGlobalService(bench, ai::AiAmuletManager::Create(), "amulet_manager", "");
    AddGlobalService(bench, ai::AiJournal::Create(), "journal", ai_logic_test::JournalInit(2));
    AddGlobalService(bench, ai::AiSaveGame::Create(), "save_game", "");
    AddGlobalService(bench, ai::AiOptionsManager::Create(), "options_manager", "");
}

} // namespace ai_bench
