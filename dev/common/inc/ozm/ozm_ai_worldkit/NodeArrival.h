#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ContextServices.h>

#include <cstdint>

namespace ai {

// A node's arrival work, run when the context-activated signal names the
// node it belongs to (every activation of the context signal names some
// node: a start, a change, a pause's end). Connected through the owner's
// registry at the context level (1), so that the owner's pause holds it back
// and connecting again on the next activation makes no second connection;
// it stays connected after the node's deactivation, as the arrival work of
// an object that outlives its node must. A copy is unconnected.
class NodeArrival {
public:
    static constexpr uint32_t kContextLevel = 1;

    NodeArrival() = default;
    NodeArrival(const NodeArrival&) {}
    NodeArrival& operator=(const NodeArrival&) { return *this; }

    template <auto Arrive, class Owner>
    void Connect(Owner& owner, uint32_t world, uint32_t zone, uint32_t node)
    {
        m_Owner = &owner;
        m_World = world;
        m_Zone = zone;
        m_Node = node;
        m_Call = [](Ai& object) { (static_cast<Owner&>(object).*Arrive)(); };
        owner.Connect(ContextGetSignalActivate(), this, &NodeArrival::OnContextActivated, kContextLevel);
    }

    bool IsOwnNode(uint32_t world, uint32_t zone, uint32_t node) const
    {
        return world == m_World && zone == m_Zone && node == m_Node;
    }

private:
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
    {
        if (IsOwnNode(world, zone, node))
            m_Call(*m_Owner);
    }

    Ai* m_Owner = nullptr;
    void (*m_Call)(Ai&) = nullptr;
    uint32_t m_World = 0;
    uint32_t m_Zone = 0;
    uint32_t m_Node = 0;
};

} // namespace ai
