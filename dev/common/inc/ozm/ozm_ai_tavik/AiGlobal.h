#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Starts the command blocks that set a context up and take it down: on its
// activation every block whose name ends in "_init", on its deactivation
// every one ending in "_deinit". The global context's blocks answer the
// context (0, 0, 0); a node's are those of the shared context, then its own.
class AiGlobal : public Ai {
public:
    static Ai* Create();

    AiGlobal() = default;
    AiGlobal(const AiGlobal&) = delete;
    AiGlobal& operator=(const AiGlobal&) = delete;
    ~AiGlobal() override = default;

    void OnActivate() override;
    void OnDesactivate() override {}

    // The blocks of the context's roots, in the order they are started.
    static void StartCommandBlock(uint32_t world, uint32_t zone, uint32_t node, bool init);
    static void StartCommandBlock(ResPtr& root, bool init);

private:
    void OnActivateContext(uint32_t world, uint32_t zone, uint32_t node);
    void OnDeactivateContext(uint32_t world, uint32_t zone, uint32_t node);
};

} // namespace ai
