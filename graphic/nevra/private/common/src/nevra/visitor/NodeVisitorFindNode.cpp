/*
 * Searches for a node by name, parents before children, passing over a given number of matches
 * first.
 */
#include <nevra/NodeVisitorFindNode.h>

#include <nevra/Node.h>

namespace nevra {

NodeVisitorFindNode::NodeVisitorFindNode(const char* name, uint16_t occurrence)
    : m_occurrencesToSkip(occurrence), m_name(name ? name : "")
{
}

void NodeVisitorFindNode::Visit(Node* node)
{
    if (node->GetName() == m_name) {
        if (m_occurrencesToSkip == 0) {
            // The walk still reaches siblings after a hit, so a later match must not replace the
            // first. With an occurrence of 1, the first match only lowers the count to 0 and the
            // second is kept.
            if (!m_node)
                m_node = node;
            return;
        }
        --m_occurrencesToSkip;
    }
    VisitChildren(node);
}

} // namespace nevra
