#include <nevra/NodeVisitorRefresh.h>

#include <nevra/Camera.h>
#include <nevra/Light.h>
#include <nevra/Node.h>

#include <orvo/Light.h>
#include <orvo/Matrix.h>

namespace nevra {

bool NodeVisitorRefresh::RefreshMatrixIfNeeded(Node* node, bool& matrixRefreshed)
{
    matrixRefreshed = false;
    if (!node->NeedsRefresh())
        return false;
    if (node->MatrixNeedsRefresh()) {
        node->RefreshMatrix();
        matrixRefreshed = true;
    }
    return true;
}

void NodeVisitorRefresh::FinishNode(Node* node)
{
    VisitChildren(node);
    if (node->BVNeedsRefresh())
        node->RefreshBoundingVolumes();
}

void NodeVisitorRefresh::Visit(Node* node)
{
    bool refreshed = false;
    if (RefreshMatrixIfNeeded(node, refreshed))
        FinishNode(node);
}

void NodeVisitorRefresh::Visit(Node* node, GeometricInstance*)
{
    Visit(node);
}

void NodeVisitorRefresh::Visit(Node* node, Camera* camera)
{
    bool refreshed = false;
    if (!RefreshMatrixIfNeeded(node, refreshed))
        return;
    if (refreshed)
        camera->UpdateCameraMatrix();
    FinishNode(node);
}

void NodeVisitorRefresh::Visit(Node* node, Light* light)
{
    bool refreshed = false;
    if (!RefreshMatrixIfNeeded(node, refreshed))
        return;
    // A scene light without a core light has no matrix to receive.
    if (refreshed && light->GetLight())
        light->GetLight()->m_lightMatrix.Set(*node->GetGlobalMatrix44());
    FinishNode(node);
}

} // namespace nevra
