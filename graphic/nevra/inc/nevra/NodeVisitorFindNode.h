#pragma once

#include <nevra/NodeVisitor.h>

#include <cstdint>
#include <string>

namespace nevra {

// Finds the (occurrence + 1)-th node in pre-order whose name equals the
// searched one (byte for byte). Nothing below a match is visited, and a
// later walk keeps what an earlier one found.
class NodeVisitorFindNode : public NodeVisitorAll {
public:
    NodeVisitorFindNode(const char* name, uint16_t occurrence);

    using NodeVisitorAll::Visit;
    void Visit(Node* node) override;

    Node* GetNode() const { return m_node; }

private:
    uint16_t m_occurrencesToSkip;
    std::string m_name;
    Node* m_node = nullptr;
};

} // namespace nevra
