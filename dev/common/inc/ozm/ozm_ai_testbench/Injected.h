#pragma once

// Signals a test gives the logic as the framework would emit them: a panel
// entering, leaving or lying inside the view (as the panel optimizer tells
// its panels), and the start and end of an amulet flashback (as the amulet
// manager of the standard global context raises them).

#include <string>
#include <vector>

namespace ai_bench {

class Bench;

// The panel at the dotted path, which must be a panel.
void PanelEntersView(const std::string& panel);
void PanelLeavesView(const std::string& panel);
void PanelInsideView(const std::string& panel, bool inside);

void StartFlashback();
void EndFlashback();

// Enters the nodes one after the other as the player walks them: each
// change unloads the node left (its logic objects go) and loads the next,
// over the same global variables, with the node left as the last node.
// False, and a test failure, when a node is not the current one after its
// change.
bool Visit(Bench& bench, const std::vector<std::string>& nodes);

} // namespace ai_bench
