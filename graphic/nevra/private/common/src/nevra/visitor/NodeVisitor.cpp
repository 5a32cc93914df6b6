/*
 * Forwards the visits for instances, cameras and lights to the plain node visit, which sends the
 * visitor on to the children.
 */
#include <nevra/NodeVisitor.h>

#include <nevra/Node.h>

namespace nevra {

void NodeVisitorAll::Visit(Node* node)
{
    node->ChildrenAccept(this);
}

void NodeVisitorAll::Visit(Node* node, GeometricInstance*)
{
    Visit(node);
}

void NodeVisitorAll::Visit(Node* node, Camera*)
{
    Visit(node);
}

void NodeVisitorAll::Visit(Node* node, Light*)
{
    Visit(node);
}

bool NodeVisitorAll::MustProcessThisSubtree(Node*) const
{
    return true;
}

} // namespace nevra
