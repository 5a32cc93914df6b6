#pragma once

#include <nevra/NodeVisitor.h>

#include <string>

namespace tavik {

// Walks the whole subtree of the node that accepts it and keeps the node
// whose instance name equals the searched one; when several do, the last one
// in pre-order stays.
class NodeVisitorFindNodeFromInstanceName : public nevra::NodeVisitorAll {
public:
    explicit NodeVisitorFindNodeFromInstanceName(const char* name);

    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node) override;

    // Null until a node matched.
    nevra::Node* GetNode() const { return m_node; }
    // Forgets the node found, for a walk of another subtree with the same
    // name.
    void Forget() { m_node = nullptr; }

private:
    std::string m_name;
    nevra::Node* m_node = nullptr;
};

} // namespace tavik
