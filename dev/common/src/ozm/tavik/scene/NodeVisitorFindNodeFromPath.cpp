/*
 * Finds the first node whose name, cut after its last slash, equals the wanted one: "body/arm"
 * matches "arm".
 */
#include <ozm_tavik/NodeVisitorFindNodeFromPath.h>

#include <nevra/Node.h>

#include <string_view>

namespace tavik {

NodeVisitorFindNodeFromPath::NodeVisitorFindNodeFromPath(const char* name) : m_name(name ? name : "") {}

void NodeVisitorFindNodeFromPath::Visit(nevra::Node* node)
{
    if (m_node)
        return;
    std::string_view path = node->GetName();
    const std::string_view::size_type slash = path.rfind('/');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // The cut name holds no slash, so a wanted name containing one never matches.
    if (path == m_name) {
        m_node = node;
        return;
    }
    VisitChildren(node);
}

} // namespace tavik
