#pragma once

#include <ozm_tavik/ContextIdentifier.h>

#include <ozm_base/Object.h>

#include <base/ContainerAllocator.h>

#include <memory>

namespace tavik::prefetch {

// A way of guessing what the game will load next. Requests are only queued:
// nothing is read ahead yet.
class Strategy : public ozm_base::Object {
public:
    static const ozm_base::Class ms_class;
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
};

// Queues the contexts the logic says may come next.
class NodePrefetchStrategy : public Strategy {
public:
    static const ozm_base::Class ms_class;
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    void AddRequestContext(uint32_t world, uint32_t zone, uint32_t node);
    const oxa::Vector<ContextIdentifier>& GetRequests() const { return m_Requests; }
    void ClearRequests() { m_Requests.clear(); }

private:
    oxa::Vector<ContextIdentifier> m_Requests;
};

// The loader manager's list of strategies.
class PrefetchManager {
public:
    PrefetchManager();
    using StrategyList = oxa::Vector<std::unique_ptr<Strategy>>;
    const StrategyList& GetStrategies() const { return m_Strategies; }
    NodePrefetchStrategy& GetNodeStrategy() { return *m_NodeStrategy; }

private:
    StrategyList m_Strategies;
    NodePrefetchStrategy* m_NodeStrategy;
};

} // namespace tavik::prefetch
