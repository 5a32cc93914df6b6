/*
 * Walks the whole tree comparing instance names; it does not stop at a match, so the last matching
 * node visited is the one kept.
 */
#include <ozm_tavik/NodeVisitorFindNodeFromInstanceName.h>

#include <nevra/Node.h>

namespace tavik {

NodeVisitorFindNodeFromInstanceName::NodeVisitorFindNodeFromInstanceName(const char* name) : m_name(name ? name : "")
{
}

void NodeVisitorFindNodeFromInstanceName::Visit(nevra::Node* node)
{
    const char* instanceName = node->GetInstanceName();
    if (instanceName && m_name == instanceName)
        m_node = node;
    VisitChildren(node);
}

} // namespace tavik
