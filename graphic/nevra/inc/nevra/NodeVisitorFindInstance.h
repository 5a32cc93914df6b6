#pragma once

#include <nevra/NodeVisitor.h>

namespace orvo {
class Resource;
} // namespace orvo

namespace nevra {

// Reports every rendering resource of a subtree whose instance name, class
// name or both match: the nodes, their objects, the effects of every level's
// tasks and the textures those effects reference. What to do with a match is
// the subclass's business. The names are not copied.
class NodeVisitorFindInstance : public NodeVisitorAll {
public:
    explicit NodeVisitorFindInstance(const char* instanceName = nullptr, const char* className = nullptr)
        : m_instanceName(instanceName), m_className(className)
    {
    }
    void SetInstanceToFind(const char* instanceName, const char* className)
    {
        m_instanceName = instanceName;
        m_className = className;
    }

    using NodeVisitorAll::Visit;
    void Visit(Node* node) override;
    void Visit(Node* node, GeometricInstance* instance) override;
    void Visit(Node* node, Camera* camera) override;
    void Visit(Node* node, Light* light) override;

    virtual void OnResourceFound(Node* node, orvo::Resource* resource) = 0;

private:
    bool Matches(orvo::Resource* resource) const;
    void CallbackIfResourceFound(Node* node, orvo::Resource* resource);

    const char* m_instanceName;
    const char* m_className;
};

} // namespace nevra
