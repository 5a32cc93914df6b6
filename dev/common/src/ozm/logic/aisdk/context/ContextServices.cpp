/*
 * Gives logic code its view of contexts: the current, loading, shared and global ones, their
 * signals and nodes, and requests to change or prefetch. Nearly everything is forwarded to the
 * resource manager singleton, and no state is kept here. A context is addressed by world, zone and
 * node numbers or by a name such as "w4_z06_n060", and two functions convert between the forms. A
 * change request passes the listeners' veto first, then may record the node being left, and only
 * then reaches the manager.
 */
#include <ozm_aisdk/ContextServices.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/Prefetch.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>

#include <base/Exception.h>

#include <cstdio>
#include <cstring>

namespace ai {

namespace {

// Stands for the numbers 0, 0, 0 in both directions of the name conversion.
constexpr const char* kGlobalName = "global";
constexpr const char* kLastNodeVariable = "global.state.game.last_node";

tavik::ResourceManager& Manager()
{
    return *tavik::ResourceManager::GetSingletonInstance();
}

// Returns a reference, so a missing context and a context without a node both end in an exception;
// `which` only words its message.
tavik::Node& NodeOf(const tavik::Context* context, const char* which)
{
    tavik::Node* node = context ? context->GetNode() : nullptr;
    if (!node) {
        char message[128];
        std::snprintf(message, sizeof message, "There is no %s context with a scene node.", which);
        throw oxa::Exception(message);
    }
    return *node;
}

tavik::Node& NodeOf(ResPtr& context)
{
    return NodeOf(context.Cast<tavik::Context>(), "named");
}

// Without a context the three numbers stay as the caller set them, so a caller that needs a
// defined answer must initialise them first.
void NumbersOf(const tavik::Context* context, uint32_t& world, uint32_t& zone, uint32_t& node)
{
    if (context)
        ContextGetWorldZoneNode(oxa::BasicString(context->GetName()), world, zone, node);
}

// World and zone must fit 8 bits and node 16, because the final request narrows them: the
// listeners would see zone 256, but the manager would be asked for zone 0.
void RequestChange(uint32_t world, uint32_t zone, uint32_t node, bool updateLastNode)
{
    // Every listener runs, also after one has refused.
    bool allowed = true;
    Manager().GetChangeVetoSignal().Emit(world, zone, node, allowed, updateLastNode);
    // A refusal ends here, before the last-node variable is touched, so a refused change leaves no
    // trace in it.
    if (!allowed)
        return;
    // Stores the name of the context that is current now, the one being left, not the one
    // requested. Without a current context, or when the variable is missing or of another type,
    // the step is skipped and the change still goes on.
    if (updateLastNode) {
        const tavik::Context* current = Manager().GetCurrentContext();
        auto* variable = current ? tavik::Resource::GetResource(kLastNodeVariable) : nullptr;
        if (variable && variable->IsInstanceOf(tavik::VariableResource::GetStaticType()))
            static_cast<tavik::VariableResource*>(variable)->SetValue(
                ozm_base::Any(oxa::BasicString(current->GetName())));
    }
    // The manager's request emits the change-requested signal.
    Manager().ContextChange(tavik::ContextIdentifier(static_cast<uint8_t>(world), static_cast<uint8_t>(zone),
                                                     static_cast<uint16_t>(node)));
}

} // namespace

ContextSignal3& ContextGetSignalActivate()
{
    return Manager().GetActivatedSignal();
}

ContextSignal& ContextGetSignalDeactivate()
{
    return Manager().GetDeactivatedSignal();
}

ContextSignal& ContextGetSignalRequested()
{
    return Manager().GetChangeRequestedSignal();
}

ContextSignal& ContextGetSignalRequestWithdrawn()
{
    return Manager().GetChangeWithdrawnSignal();
}

// RequestChange emits this signal before it does anything else; a listener refuses the change by
// clearing the flag it is handed.
ContextChangeSignal& ContextGetSignalRequestChange()
{
    return Manager().GetChangeVetoSignal();
}

ContextResumeSignal& ContextGetSignalRequestResume()
{
    return Manager().GetResumeVetoSignal();
}

ContextSignal& ContextGetSignalRequestResumeEnd()
{
    return Manager().GetResumedSignal();
}

// The manager's unloaded signal serves as the moment before a load.
ContextSignal& ContextGetSignalBeforeContextLoad()
{
    return Manager().GetUnloadedSignal();
}

ContextSignal& ContextGetSignalPause()
{
    return Manager().GetPauseStartingSignal();
}

const ozm_base::Class* ContextClass()
{
    return tavik::Context::GetStaticType();
}

tavik::Node& ContextGetCurrentNode()
{
    return NodeOf(Manager().GetCurrentContext(), "current");
}

tavik::Node& ContextSharedGetNode()
{
    return NodeOf(Manager().GetSharedContext(), "shared");
}

tavik::Node& ContextCommonGetNode()
{
    return NodeOf(Manager().GetGlobalContext(), "global");
}

const char* ContextGetCurrentLoadingPath()
{
    const tavik::Context* loading = Manager().GetLoadingContext();
    // Null tells that nothing is loading, whereas ContextGetPath answers an empty string when
    // there is no current context.
    return loading ? loading->GetPath() : nullptr;
}

const char* ContextGetPath()
{
    const tavik::Context* current = Manager().GetCurrentContext();
    return current ? current->GetPath() : "";
}

bool ContextIsDeactivating()
{
    return Manager().IsDeactivating();
}

bool ContextIsChangingContext()
{
    return Manager().IsChangingContext();
}

void ContextPause()
{
    Manager().ContextPause();
}

void ContextResume()
{
    Manager().ContextResume();
}

void ContextLoadSaveGame()
{
    Manager().ContextLoadSaveGame();
}

bool ContextIsASubnode(const uint32_t&, const uint32_t&, const uint32_t& node)
{
    // Only the node number counts: 60 is a main node, 61 to 69 are its subnodes, and 0 is no
    // subnode.
    return node % 10 != 0;
}

bool ContextIsCurrentASubnode()
{
    // The zeros matter: without a current context they stay as they are, and the answer is false.
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetCurrent(world, zone, node);
    return ContextIsASubnode(world, zone, node);
}

void ContextGetName(oxa::BasicString& out, uint32_t world, uint32_t zone, uint32_t node)
{
    if (world == 0 && zone == 0 && node == 0) {
        out = kGlobalName;
        return;
    }
    char name[256];
    // The widths are minimums: 4, 6, 60 gives "w4_z06_n060", while a zone of 123 is written in
    // full as "z123".
    std::snprintf(name, sizeof name, "w%01u_z%02u_n%03u", world, zone, node);
    out = name;
}

void ContextGetWorldZoneNode(const oxa::BasicString& name, uint32_t& world, uint32_t& zone, uint32_t& node)
{
    if (name == kGlobalName) {
        world = zone = node = 0;
        return;
    }
    // Each number is stored as the scan reaches it, so the ones it does not
    // reach keep their values.
    int values[3];
    // %d reads decimal despite leading zeros, so "w4_z06_n060" gives 4, 6 and 60. "w4_z06" stores
    // only world and zone, and an empty name makes sscanf return a negative count, so the loop
    // below stores nothing.
    const int scanned = std::sscanf(name.c_str(), "w%d_z%d_n%d", &values[0], &values[1], &values[2]);
    uint32_t* outputs[] = {&world, &zone, &node};
    for (int i = 0; i < scanned && i < 3; ++i)
        *outputs[i] = static_cast<uint32_t>(values[i]);
}

void ContextGetCurrent(uint32_t& world, uint32_t& zone, uint32_t& node)
{
    NumbersOf(Manager().GetCurrentContext(), world, zone, node);
}

void ContextGetCurrent(oxa::BasicString& out)
{
    const tavik::Context* current = Manager().GetCurrentContext();
    // Empty text when there is no current context; the overload with numbers leaves its arguments
    // alone instead.
    out = current ? current->GetName() : "";
}

void ContextGetLoading(uint32_t& world, uint32_t& zone, uint32_t& node)
{
    NumbersOf(Manager().GetLoadingContext(), world, zone, node);
}

void ContextGetLastNode(oxa::BasicString& out)
{
    ResPtr variable(kLastNodeVariable);
    variable.Cast<tavik::VariableResource>()->ToString(out);
}

void ContextGetLastNode(uint32_t& world, uint32_t& zone, uint32_t& node)
{
    // Cleared first because the name conversion leaves the numbers it cannot read: a stored
    // "w4_z06" then gives 4, 6, 0, and an empty name 0, 0, 0, the same as the global context.
    world = zone = node = 0;
    oxa::BasicString name;
    ContextGetLastNode(name);
    ContextGetWorldZoneNode(name, world, zone, node);
}

void ContextChange(uint32_t world, uint32_t zone, uint32_t node)
{
    RequestChange(world, zone, node, true);
}

void ContextChangeNoLastNodeUpdate(uint32_t world, uint32_t zone, uint32_t node)
{
    RequestChange(world, zone, node, false);
}

void ContextPrefetch(uint32_t world, uint32_t zone, uint32_t node)
{
    // A copy of the list: a strategy may change it.
    const auto& strategies = tavik::LoaderManager::GetSingletonInstance()->GetPrefetchManager().GetStrategies();
    // Holds plain pointers only; the strategies still belong to the prefetch manager's list.
    oxa::Vector<tavik::prefetch::Strategy*> copy;
    for (const auto& strategy : strategies)
        copy.push_back(strategy.get());
    for (tavik::prefetch::Strategy* strategy : copy) {
        // The first node strategy takes the request and ends the search; when the list holds none,
        // the request is dropped silently.
        if (strategy && strategy->GetType()->IsInstanceOf(tavik::prefetch::NodePrefetchStrategy::GetStaticType())) {
            static_cast<tavik::prefetch::NodePrefetchStrategy*>(strategy)->AddRequestContext(world, zone, node);
            return;
        }
    }
}

void ContextPrefetchNow(uint32_t, uint32_t, uint32_t) {}

void SkipAutoLoadAi(bool skip)
{
    tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kAiClass, !skip);
}

bool ContextGetNodeInitialOrientation(ResPtr& context, const char* origin, float& first, float& second)
{
    // A null origin is looked up as an empty name. A context without a node throws, so false can
    // only come from the origin search itself.
    return NodeOf(context).FindOrigin(origin ? origin : "", first, second);
}

ContextNodeType ContextGetNodeType(ResPtr& context)
{
    // Read from the node's own type, not from its number as ContextIsASubnode does; any type other
    // than the subnode one is reported as normal.
    return NodeOf(context).GetNodeType() == tavik::Node::NODE_TYPE_SUB_NODE ? CONTEXT_NODE_SUB_NODE
                                                                            : CONTEXT_NODE_NORMAL;
}

float ContextGetNodeFov(ResPtr& context)
{
    // A context without a node throws here; no default angle is returned.
    return NodeOf(context).GetFOV();
}

} // namespace ai
