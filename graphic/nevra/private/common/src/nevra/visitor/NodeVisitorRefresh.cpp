#include <nevra/NodeVisitorRefresh.h>

#include <nevra/Camera.h>
#include <nevra/Light.h>
#include <nevra/Node.h>

#include <orvo/Light.h>
#include <orvo/Matrix.h>

#include <algorithm>

namespace nevra {

NodeVisitorRefresh::Path NodeVisitorRefresh::PathFromRoot(const Node* node)
{
    Path path;
    path.node = node;
    path.generation = std::max(node->InheritedGeneration(path.root), node->m_markedGeneration);
    path.treeGeneration = path.root->m_treeGeneration;
    return path;
}

template <class Refreshed>
void NodeVisitorRefresh::Refresh(Node* node, const Refreshed& refreshed)
{
    // The fields are copied one by one: the children read them right after
    // they are written.
    Path path;
    if (PathHolds() && node->GetFather() == m_path.node) {
        path.node = node;
        path.generation = std::max(m_path.generation, node->m_markedGeneration);
        path.root = m_path.root;
        path.treeGeneration = m_path.treeGeneration;
    } else {
        path = PathFromRoot(node);
    }
    const bool matrix = path.generation > node->m_refreshedGeneration;
    if (!matrix && !node->BVNeedsRefresh())
        return;
    if (matrix) {
        node->RefreshMatrix(path.generation);
        refreshed();
    }
    // Should the object told of the refresh have moved a node of the path,
    // the children find that this path no longer holds.
    const Path fathers = m_path;
    m_path = path;
    try {
        VisitStaleChildren(node);
    } catch (...) {
        m_path = fathers;
        throw;
    }
    m_path = fathers;
    if (node->BVNeedsRefresh())
        node->RefreshBoundingVolumes();
}

bool NodeVisitorRefresh::PathHolds() const
{
    return m_path.node && !m_path.root->GetFather() && m_path.root->m_treeGeneration == m_path.treeGeneration;
}

bool NodeVisitorRefresh::IsUpToDate(const Node* node, bool pathHolds) const
{
    // The test Refresh makes first, without the double dispatch of a visit
    // that would stop at it. A child of the node being visited takes the
    // path carried down while it holds; any other node walks up.
    if (node->m_bvNeedsRefresh)
        return false;
    uint64_t generation = node->m_markedGeneration;
    if (pathHolds && node->GetFather() == m_path.node)
        generation = std::max(m_path.generation, generation);
    else if (node->GetFather())
        generation = PathFromRoot(node).generation;
    return generation <= node->m_refreshedGeneration;
}

void NodeVisitorRefresh::VisitIfStale(Node* node)
{
    if (!IsUpToDate(node, PathHolds()))
        node->Accept(this);
}

void NodeVisitorRefresh::VisitStaleChildren(Node* node)
{
    // Most children of a flagged node are up to date (a change flags the
    // bounding volumes all the way up). Passing over one runs nothing that
    // could move a node: whether the path holds is asked again, and the
    // count read again, only after a visit.
    bool pathHolds = PathHolds();
    for (uint32_t i = 0; i < node->GetChildrenCount(); ++i) {
        Node* child = node->GetChild(i);
        if (IsUpToDate(child, pathHolds))
            continue;
        child->Accept(this);
        pathHolds = PathHolds();
    }
}

void NodeVisitorRefresh::Visit(Node* node)
{
    Refresh(node, [] {});
}

void NodeVisitorRefresh::Visit(Node* node, GeometricInstance*)
{
    Visit(node);
}

void NodeVisitorRefresh::Visit(Node* node, Camera* camera)
{
    Refresh(node, [camera] { camera->UpdateCameraMatrix(); });
}

void NodeVisitorRefresh::Visit(Node* node, Light* light)
{
    // A scene light without a core light has no matrix to receive.
    Refresh(node, [node, light] {
        if (light->GetLight())
            light->GetLight()->m_lightMatrix.Set(*node->GetGlobalMatrix44());
    });
}

} // namespace nevra
