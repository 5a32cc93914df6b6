/*
 * Collects context identifiers in a strategy that the manager creates and owns.
 */
#include <ozm_tavik/Prefetch.h>

namespace tavik::prefetch {

const ozm_base::Class Strategy::ms_class("Strategy", &ozm_base::Object::ms_class, 0, nullptr);
const ozm_base::Class NodePrefetchStrategy::ms_class("NodePrefetchStrategy", &Strategy::ms_class, 0, nullptr);

void NodePrefetchStrategy::AddRequestContext(uint32_t world, uint32_t zone, uint32_t node)
{
    // World and zone must fit in 8 bits and node in 16, as the casts drop higher bits.
    m_Requests.push_back(
        ContextIdentifier(static_cast<uint8_t>(world), static_cast<uint8_t>(zone), static_cast<uint16_t>(node)));
}

PrefetchManager::PrefetchManager()
{
    auto node = std::make_unique<NodePrefetchStrategy>();
    // Taken before the move, which leaves the local pointer empty.
    m_NodeStrategy = node.get();
    m_Strategies.push_back(std::move(node));
}

} // namespace tavik::prefetch
