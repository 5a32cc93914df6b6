/*
 * Raises events for a test directly: a panel's frustum signals, the start and end of a flashback,
 * and a walk through a list of nodes. The panel functions emit on the resource that the path
 * names, with no view computed here.
 */
#include <ozm_ai_testbench/Injected.h>

#include <ozm_ai_testbench/Bench.h>

#include <ozm_ai_tavik/AiAmuletManager.h>

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

tavik::PanelResource* Panel(const std::string& path)
{
    ai::ResPtr handle(path.c_str());
    // A path that does not exist and a resource of another kind both end as null, so either one
    // fails the test and the caller emits nothing.
    auto* const panel = handle.Exist() ? dynamic_cast<tavik::PanelResource*>(handle.GetPtr()) : nullptr;
    if (!panel)
        ADD_FAILURE() << "\"" << path << "\" names no panel";
    return panel;
}

} // namespace

void PanelEntersView(const std::string& panel)
{
    if (tavik::PanelResource* const resource = Panel(panel))
        resource->GetSignalEnterFrustum().Emit(resource);
}

void PanelLeavesView(const std::string& panel)
{
    if (tavik::PanelResource* const resource = Panel(panel))
        resource->GetSignalLeaveFrustum().Emit(resource);
}

void PanelInsideView(const std::string& panel, bool inside)
{
    if (tavik::PanelResource* const resource = Panel(panel))
        resource->GetSignalInsideFrustum().Emit(resource, inside);
}

void StartFlashback() { ai::AiAmuletManager::GetInstance().ExecuteFlashback(); }

void EndFlashback() { ai::AiAmuletManager::GetInstance().EndFlashback(); }

bool Visit(Bench& bench, const std::vector<std::string>& nodes)
{
    for (const std::string& node : nodes) {
        bench.Enter(node);
        // Arrival is judged by the current node, not by Enter returning: if b is not reached in a,
        // b, c, then c is not entered.
        if (Bench::CurrentNode() != node) {
            ADD_FAILURE() << "the visit stopped before " << node << ", at " << Bench::CurrentNode();
            return false;
        }
    }
    return true;
}

} // namespace ai_bench
