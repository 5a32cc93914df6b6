#pragma once

#include <nevra/NodeVisitor.h>

#include <string>

namespace tavik {

// Finds the first node, in pre-order from the node that accepts it, whose
// name matches the searched one. Node names are paths; only the part after
// their last "/" is compared, so a node is found by its own name wherever its
// file placed it. Nothing is walked once a node is found.
class NodeVisitorFindNodeFromPath : public nevra::NodeVisitorAll {
public:
    explicit NodeVisitorFindNodeFromPath(const char* name);

    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node) override;

    // Null when no node matched.
    nevra::Node* GetNode() const { return m_node; }

private:
    std::string m_name;
    nevra::Node* m_node = nullptr;
};

} // namespace tavik
