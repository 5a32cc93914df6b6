/*
 * Fills the global context with the cursors and services that a game test runs against.
 * MakeStandardGlobal first describes the menu pages and the new game's node, all backed by
 * BenchNode, then adds the cursors and at last the services. MenuManagerInit writes the menu
 * manager's fields so that they point at those same nodes. BenchNode does no more than note its
 * activation and deactivation in the current Journal, if there is one.
 */
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_testbench/Bench.h>

#include "world/GlobalServices.h"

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

namespace ai_bench {

void BenchNode::OnActivate()
{
    oxa::BasicString node;
    ai::ContextGetCurrent(node);
    // Kept for OnDesactivate, which notes this name without asking for the current context again.
    m_Node = node.c_str();
    if (Journal* journal = Journal::Current())
        journal->Note("node " + m_Node + " activate");
}

void BenchNode::OnDesactivate()
{
    if (Journal* journal = Journal::Current())
        journal->Note("node " + m_Node + " desactivate");
}

// Writes three lines for each node. A new game node parsed as world 1, zone 4, number 110 gives
// m_newGameNode.m_world(u32, 1), then m_zone with 4 and m_node with 110.
std::string MenuManagerInit(const std::string& newGameNode)
{
    std::string text;
    auto node = [&](const std::string& scope, const std::string& name) {
        uint8_t world = 0, zone = 0;
        uint16_t number = 0;
        // A name that doesn't parse fails the test but still gets its three lines, so the text
        // keeps its shape.
        if (!ContextTable::ParseNode(name, world, zone, number))
            ADD_FAILURE() << "\"" << name << "\" names no node";
        text += scope + ".m_world(u32, " + std::to_string(world) + ")\n" + scope + ".m_zone(u32, " +
                std::to_string(zone) + ")\n" + scope + ".m_node(u32, " + std::to_string(number) + ")\n";
    };
    // The index in the field name is the page's place in kMenuPages, so reordering that list
    // changes which page each m_MenuNode entry opens.
    for (size_t page = 0; page < std::size(kMenuPages); ++page)
        node("m_MenuNode[" + std::to_string(page) + "]", kMenuPages[page]);
    node("m_newGameNode", newGameNode);
    return text;
}

void MakeStandardGlobal(Bench& bench, const std::string& newGameNode)
{
    // The class is registered before the nodes that name it are described.
    ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
    for (const char* page : kMenuPages)
        bench.Describe(ContextTable(page).Add("page", "ai", {{"class", "BenchNode"}}));
    bench.Describe(ContextTable(newGameNode).Add("node", "ai", {{"class", "BenchNode"}}));

    tavik::Context* global = ai_test::World::Manager()->GetGlobalContext();
    auto* cursors = new tavik::CursorResource();
    cursors->SetName("cursor");
    global->AddResource(cursors);
    auto* hand = new tavik::CursorResource();
    hand->SetName("hand_cursor");
    // The hand cursor hangs under "cursor", not directly under the global context.
    cursors->AddResource(hand);

    using ai_logic_test::AddGlobalService;
    AddGlobalService(bench, ai::AiUserControls::Create(), "user_controls", "");
    // Its cross-fades end at the first frame.
    AddGlobalService(bench, ai::AiTransitionFade::Create(), "ai_transition_fade", "m_fadingTime(float, 0)\n");
    // Takes the same newGameNode that was described above, so the manager's target is a node that
    // the bench knows.
    AddGlobalService(bench, ai::AiMenuManager::Create(), "menu_manager", MenuManagerInit(newGameNode));
    AddGlobalService(bench, ai::AiZip::Create(), "zip", "");
    AddGlobalService(bench, ai::AiAmuletManager::Create(), "amulet_manager", "");
    AddGlobalService(bench, ai::AiJournal::Create(), "journal", ai_logic_test::JournalInit(2));
    AddGlobalService(bench, ai::AiSaveGame::Create(), "save_game", "");
    AddGlobalService(bench, ai::AiOptionsManager::Create(), "options_manager", "");
}

} // namespace ai_bench
