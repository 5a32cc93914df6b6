#pragma once

#include <cstdint>

namespace tavik {

class Context;

// Names a context: world (byte 0), zone (byte 1) and node (bytes 2 and 3).
// 0/0/0 is the global context, 255/255/255 the shared one, and any part
// equal to 160 marks an invalid identifier.
class ContextIdentifier {
public:
    static constexpr uint8_t kInvalidPart = 160;

    constexpr ContextIdentifier() = default;
    constexpr ContextIdentifier(uint8_t world, uint8_t zone, uint16_t node) : m_World(world), m_Zone(zone), m_Node(node)
    {
    }
    // The identifier of a context: its world, zone and node.
    explicit ContextIdentifier(const Context& context);

    static constexpr ContextIdentifier InvalidIdentifier()
    {
        return ContextIdentifier(kInvalidPart, kInvalidPart, kInvalidPart);
    }

    constexpr bool IsValid() const
    {
        return m_World != kInvalidPart && m_Zone != kInvalidPart && m_Node != kInvalidPart;
    }
    constexpr bool IsGlobal() const { return m_World == 0 && m_Zone == 0 && m_Node == 0; }
    constexpr bool IsShared() const { return m_World == 255 && m_Zone == 255 && m_Node == 255; }
    constexpr bool IsAWorldIdentifier() const { return m_World != 0 && m_Zone == 0 && m_Node == 0; }
    constexpr bool IsAZoneIdentifier() const { return m_World != 0 && m_Zone != 0 && m_Node == 0; }
    constexpr bool IsANodeIdentifier() const { return m_World != 0 && m_Zone != 0 && m_Node != 0; }

    constexpr uint8_t GetWorld() const { return m_World; }
    constexpr uint8_t GetZone() const { return m_Zone; }
    constexpr uint16_t GetNode() const { return m_Node; }
    // world + 256 zone + 65536 node.
    constexpr uint32_t GetHash() const
    {
        return uint32_t(m_World) | (uint32_t(m_Zone) << 8) | (uint32_t(m_Node) << 16);
    }

    void Set(uint8_t world, uint8_t zone, uint16_t node)
    {
        m_World = world;
        m_Zone = zone;
        m_Node = node;
    }
    void Set(const ContextIdentifier& other) { *this = other; }

    // The mount where the context's data is found: "/common/" for the global
    // context, "/shared/" for the shared one, "/node/" for every other.
    const char* Alias() const;

    constexpr bool operator<(const ContextIdentifier& other) const { return GetHash() < other.GetHash(); }
    constexpr bool operator==(const ContextIdentifier& other) const { return GetHash() == other.GetHash(); }
    constexpr bool operator!=(const ContextIdentifier& other) const { return GetHash() != other.GetHash(); }

private:
    uint8_t m_World = 0;
    uint8_t m_Zone = 0;
    uint16_t m_Node = 0;
};

static_assert(sizeof(ContextIdentifier) == 4, "a context identifier is four bytes");

} // namespace tavik
