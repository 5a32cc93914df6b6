#pragma once

#include <ozm_aisdk/Ai.h>

namespace ai {

// Makes the save game's in-memory save point current, so that a game saved
// while paused holds the state variables as they are now; nothing without
// a save game service.
void TakeSavePoint();

// The pause most nodes share: the connections are held back, then the save
// point taken.
void PauseWithSavePoint(Ai& node);

// A node that keeps its game state in state variables: it reads them into
// its fields when it activates and writes them back when it deactivates and
// when it pauses. A pause writes before it takes the save point, so that a
// save made while the game is paused (in the menus) holds the writes.
// Derived nodes override ReadState and WriteState and, when they override
// the activation, deactivation or pause too, call these first.
class WorldNode : public Ai {
public:
    void OnActivate() override { ReadState(); }
    void OnDesactivate() override { WriteState(); }
    void ResPause() override;

protected:
    virtual void ReadState() {}
    virtual void WriteState() {}
};

} // namespace ai
