#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/ResourceManager.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {
class Node;
}

namespace ai {

// A node's type as its description states it.
enum ContextNodeType : uint32_t { CONTEXT_NODE_NORMAL = 0, CONTEXT_NODE_SUB_NODE = 1 };

// The framework's context signals, each with the world, zone and node.
using ContextSignal = tavik::ResourceManager::ContextSignal;
using ContextSignal3 = tavik::ResourceManager::ContextSignal3;
using ContextChangeSignal = tavik::ResourceManager::ChangeVetoSignal;
using ContextResumeSignal = tavik::ResourceManager::ResumeVetoSignal;

// After a context was activated (start, change, pause, resume).
ContextSignal3& ContextGetSignalActivate();
// After the old context's resources were deactivated.
ContextSignal& ContextGetSignalDeactivate();
// Once a change request was allowed.
ContextSignal& ContextGetSignalRequested();
// When an allowed change request will not run after all: replaced by a later
// one, dropped by a resume, or refused when its step came.
ContextSignal& ContextGetSignalRequestWithdrawn();
// Before a change request does anything: (world, zone, node, allowed,
// update last node); a listener vetoes by clearing `allowed`.
ContextChangeSignal& ContextGetSignalRequestChange();
// Before the paused context is resumed; a listener vetoes by clearing
// `allowed`.
ContextResumeSignal& ContextGetSignalRequestResume();
// At the end of the resume of a paused context.
ContextSignal& ContextGetSignalRequestResumeEnd();
// After the old context was unloaded, before the new one loads.
ContextSignal& ContextGetSignalBeforeContextLoad();
// When the pause of the current context starts.
ContextSignal& ContextGetSignalPause();

const ozm_base::Class* ContextClass();
// The scene nodes of the current, shared and global contexts; raises
// oxa::Exception when that context does not exist.
tavik::Node& ContextGetCurrentNode();
tavik::Node& ContextSharedGetNode();
tavik::Node& ContextCommonGetNode();
// The folder of the context being loaded; null while none loads.
const char* ContextGetCurrentLoadingPath();
// The folder of the current context; empty without one.
const char* ContextGetPath();
bool ContextIsDeactivating();
// While a pause, a resume or a change is pending or under way.
bool ContextIsChangingContext();
void ContextPause();
// Asks the resume veto first.
void ContextResume();
void ContextLoadSaveGame();

// Whether the node number is not a multiple of 10 (world and zone unread).
bool ContextIsASubnode(const uint32_t& world, const uint32_t& zone, const uint32_t& node);
bool ContextIsCurrentASubnode();
// "global" for 0, 0, 0, else "w%01d_z%02d_n%03d".
void ContextGetName(oxa::BasicString& out, uint32_t world, uint32_t zone, uint32_t node);
// "global" gives 0, 0, 0; any other name is scanned as "w%d_z%d_n%d" and
// the outputs the scan does not reach keep their values.
void ContextGetWorldZoneNode(const oxa::BasicString& name, uint32_t& world, uint32_t& zone, uint32_t& node);
void ContextGetCurrent(uint32_t& world, uint32_t& zone, uint32_t& node);
void ContextGetCurrent(oxa::BasicString& out);
// Nothing changes while no context loads.
void ContextGetLoading(uint32_t& world, uint32_t& zone, uint32_t& node);
// The variable "global.state.game.last_node": its text, or its numbers
// (0, 0, 0 first, then scanned).
void ContextGetLastNode(oxa::BasicString& out);
void ContextGetLastNode(uint32_t& world, uint32_t& zone, uint32_t& node);

// Requests a change of context unless a listener of the change-request
// signal vetoes it; the first form records the context left as the last
// node.
void ContextChange(uint32_t world, uint32_t zone, uint32_t node);
void ContextChangeNoLastNodeUpdate(uint32_t world, uint32_t zone, uint32_t node);
// Queues the context with the first node prefetch strategy.
void ContextPrefetch(uint32_t world, uint32_t zone, uint32_t node);
void ContextPrefetchNow(uint32_t world, uint32_t zone, uint32_t node);
// True stops the automatic loading of logic resources for the contexts
// loaded afterwards; false lets it run again.
void SkipAutoLoadAi(bool skip);

// The named initial orientation of a context's node: true and its two
// angles, or false with the outputs untouched.
bool ContextGetNodeInitialOrientation(ResPtr& context, const char* origin, float& first, float& second);
ContextNodeType ContextGetNodeType(ResPtr& context);
float ContextGetNodeFov(ResPtr& context);

} // namespace ai
