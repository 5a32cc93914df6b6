#pragma once

#include <cstdint>
#include <string>

namespace snd {

// Where the player is, as the sound layer keys its settings: world (8 bits),
// zone (8 bits) and node (16 bits). (0, 0, 0) is no node.
class Context {
public:
    Context() = default;
    Context(uint32_t world, uint32_t zone, uint32_t node) { Set(world, zone, node); }

    void Set(uint32_t world, uint32_t zone, uint32_t node)
    {
        m_World = static_cast<uint8_t>(world);
        m_Zone = static_cast<uint8_t>(zone);
        m_Node = static_cast<uint16_t>(node);
    }

    uint32_t GetWorld() const { return m_World; }
    uint32_t GetZone() const { return m_Zone; }
    uint32_t GetNode() const { return m_Node; }
    uint32_t GetHash() const { return m_World + m_Zone * 256u + m_Node * 65536u; }
    bool IsNoNode() const { return GetHash() == 0; }

    // "w%1d_z%02d_n%03d".
    void GetName(std::string& name) const;

    bool operator==(const Context& other) const { return GetHash() == other.GetHash(); }
    bool operator!=(const Context& other) const { return GetHash() != other.GetHash(); }
    bool operator<(const Context& other) const { return GetHash() < other.GetHash(); }

private:
    uint8_t m_World = 0;
    uint8_t m_Zone = 0;
    uint16_t m_Node = 0;
};

static_assert(sizeof(Context) == 4, "a context packs into four bytes");

} // namespace snd
