#pragma once

#include <selk/PSInterface.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk {

// The indices of the particles that died in the current update, ascending
// and distinct, with the system's death-of-particle signal. Solvers that walk
// their particles in ascending order call Begin once and AddIndex per death,
// which merges their deaths into the list in one walk.
class IDeathList final : public PSInterface {
public:
    static constexpr uint32_t ClassInterfaceID = 0x45700658;

    // Emitted once per dead particle with its index and previous position.
    using DeathSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, const oxa::Vector3&>, 1>;

    IDeathList() : m_Cursor(m_List.end()) {}

    bool Initialize(uint32_t maxCount) override;
    void Shutdown() override;
    uint32_t InterfaceID() const override { return ClassInterfaceID; }

    // Puts the cursor on the first index, for a pass in ascending order.
    void Begin() { m_Cursor = m_List.begin(); }
    void Clear();
    // Ordered insertion from the cursor. An index not above the one before
    // the cursor (a pass that did not start with Begin, or not ascending)
    // takes the unordered path, so the list stays ascending and distinct
    // whatever the caller does.
    void AddIndex(uint32_t index);
    // Insertion anywhere; an index already listed changes nothing.
    void AddIndexUnordered(uint32_t index);
    // Forgets the indices at or above `count` (no longer live particles).
    void RemoveIndicesFrom(uint32_t count);

    const oxa::List<uint32_t>& GetList() const { return m_List; }
    uint32_t Count() const { return static_cast<uint32_t>(m_List.size()); }
    DeathSignal& GetSignal() { return m_Signal; }

private:
    DeathSignal m_Signal;
    oxa::List<uint32_t> m_List;
    oxa::List<uint32_t>::iterator m_Cursor;
};

} // namespace selk
