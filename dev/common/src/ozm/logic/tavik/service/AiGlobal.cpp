/*
 * Starts the command blocks of a context when that context is activated or deactivated, choosing
 * them by the end of their names. The two signal handlers differ only in the init flag they pass
 * on. StartCommandBlock turns the context's numbers into root resources, then searches each root
 * and its descendants for matching blocks.
 */
#include <ozm_ai_tavik/AiGlobal.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>

#include <ozm_tavik/Autoloader.h>

#include <cstring>

namespace ai {

namespace {
// The resource class of logic resources in the autoloader's list.
constexpr uint32_t kLogicResourceClass = 1;

bool EndsWith(const char* text, const char* suffix)
{
    const std::size_t length = std::strlen(text);
    const std::size_t suffixLength = std::strlen(suffix);
    // The length test comes first, as a shorter text would put the pointer before its start.
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}
} // namespace

Ai* AiGlobal::Create() { return CreateLogic<AiGlobal>(); }

void AiGlobal::OnActivate()
{
    // Contexts loaded without their logic have no blocks of their logic to
    // start either.
    if (!tavik::Autoloader::GetSingletonInstance()->IsEnabled(kLogicResourceClass))
        return;
    Connect(ContextGetSignalActivate(), this, &AiGlobal::OnActivateContext, 1);
    Connect(ContextGetSignalDeactivate(), this, &AiGlobal::OnDeactivateContext);
}

void AiGlobal::OnActivateContext(uint32_t world, uint32_t zone, uint32_t node)
{
    StartCommandBlock(world, zone, node, true);
}

void AiGlobal::OnDeactivateContext(uint32_t world, uint32_t zone, uint32_t node)
{
    StartCommandBlock(world, zone, node, false);
}

void AiGlobal::StartCommandBlock(uint32_t world, uint32_t zone, uint32_t node, bool init)
{
    // Context 0, 0, 0 stands for the global root alone; any other context runs the blocks of
    // "shared" first and then its own.
    if (world == 0 && zone == 0 && node == 0) {
        ResPtr global("global");
        StartCommandBlock(global, init);
        return;
    }
    ResPtr shared("shared");
    StartCommandBlock(shared, init);
    oxa::BasicString name;
    ContextGetName(name, world, zone, node);
    ResPtr root(name);
    StartCommandBlock(root, init);
}

void AiGlobal::StartCommandBlock(ResPtr& root, bool init)
{
    // A context that is not loaded has no blocks.
    if (!root.Exist())
        return;
    ResPtrList blocks;
    root.GetChildrenRecursive(blocks, CommandBlockClass());
    // The underscore keeps the two apart: "door_deinit" ends in "einit", so it does not match
    // "_init".
    const char* const suffix = init ? "_init" : "_deinit";
    for (ResPtr& block : blocks)
        if (EndsWith(block.GetName(), suffix))
            CommandBlockStart(block);
}

} // namespace ai
