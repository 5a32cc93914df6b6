#pragma once

namespace ai {

// The SDK's entry point, run once by start-up before any logic library's:
// the commands, the timer manager, then the logic loader.
void Init();

// Registers every command of the SDK with the command manager.
void RegisterCommandsAll();

} // namespace ai
