#pragma once

// The entry point of a logic plug-in: the one symbol a plug-in module
// exports. The framework finds the module by name, loads it and calls the
// entry once, after the SDK's own entry (ai::Init); the entry registers the
// library's creators and commands. Every other symbol of a plug-in is hidden.

#define OXA_LOGIC_PLUGIN_EXPORT __attribute__((visibility("default")))

namespace ai {

OXA_LOGIC_PLUGIN_EXPORT void InitAi();

} // namespace ai
