#pragma once

// The standard global context of the bench: the framework's services as
// logic objects of the global context (user controls, transition fade, menu
// manager, zip travel, amulet manager, journal, save game, options), the
// cursor resources, and the menu manager's pages 0 to 7 as bench nodes: node
// contexts of world 6, zone 6 that hold one BenchNode, which notes its
// activation in the journal.

#include <ozm_aisdk/Ai.h>

#include <string>

namespace ai_bench {

class Bench;

// The node of each menu page, by page number.
constexpr const char* kMenuPages[] = {"w6_z06_n011", "w6_z06_n021", "w6_z06_n031", "w6_z06_n041",
                                      "w6_z06_n051", "w6_z06_n061", "w6_z06_n071", "w6_z06_n091"};

// A node's stand-in logic: "node <context> activate" and "... desactivate"
// in the journal.
class BenchNode : public ai::Ai {
public:
    static ai::Ai* Create() { return new BenchNode(); }
    void OnActivate() override;
    void OnDesactivate() override;

private:
    std::string m_Node;
};

// The menu manager's init file: pages 0 to 7 at kMenuPages, a new game at
// `newGameNode`.
std::string MenuManagerInit(const std::string& newGameNode);

// Makes the standard global context in the bench's running world and
// writes the menu nodes and the new-game node as bench nodes.
void MakeStandardGlobal(Bench& bench, const std::string& newGameNode);

} // namespace ai_bench
