#include <nevra/Node.h>

#include <nevra/NodeVisitor.h>
#include <nevra/Object.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/Matrix.h>

#include <utility>

namespace nevra {

Node* Node::Create()
{
    Node* node = new Node;
    if (node && !node->m_globalMatrix) {
        // The matrix resource could not be made: no half-built node.
        delete node;
        return nullptr;
    }
    return node;
}

Node::Node() : m_globalMatrix(orvo::Matrix::Create(oxa::Matrix44::Identity)) {}

Node::Node(const Node& source, orvo::EnumCloneType)
    : orvo::Resource(const_cast<Node*>(&source)),
      m_localMatrix(source.m_localMatrix),
      m_globalMatrix(orvo::Matrix::Create(*source.GetGlobalMatrix44())),
      m_matrixNeedsRefresh(source.m_matrixNeedsRefresh),
      m_bvNeedsRefresh(source.m_bvNeedsRefresh)
{
}

Node::~Node()
{
    for (oxa::RefPtr<Node>& child : m_children) {
        child->m_father = nullptr;
        child.Reset();
    }
    m_children.clear();
    m_globalMatrix.Reset();
    m_externalDataContainer.Reset();
    if (m_object) {
        m_object->SetNode(nullptr);
        m_object.Reset();
    }
}

Node* Node::Clone(orvo::EnumCloneType type)
{
    if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
        return nullptr;
    Node* clone = new Node(*this, type);
    if (!clone)
        return nullptr;
    if (!clone->m_globalMatrix) {
        delete clone;
        return nullptr;
    }
    if (m_object) {
        Object* object = m_object->Clone(type);
        if (object)
            clone->SetObject(object);
    }
    for (const oxa::RefPtr<Node>& child : m_children) {
        Node* childClone = child->Clone(type);
        if (childClone)
            clone->AddChild(childClone);
    }
    if (m_externalDataContainer)
        clone->m_externalDataContainer =
            static_cast<orvo::ExternalDataContainer*>(m_externalDataContainer->Clone(type));
    clone->m_name = m_name;
    return clone;
}

void Node::AddChild(Node* child, Node*& added, bool atFront)
{
    Node* node = child;
    if (child->m_father)
        node = child->Clone(orvo::CLONE_SHARED);
    added = node;
    if (!node)
        return;
    m_children.emplace_back(node);
    if (atFront) {
        for (size_t i = m_children.size() - 1; i > 0; --i)
            std::swap(m_children[i], m_children[i - 1]);
    }
    node->m_father = this;
    node->SetDirtyGlobalMatrix();
    SetDirtyHierarchicalBV();
}

void Node::AddChild(Node* child, Node** added, bool atFront)
{
    Node* node = nullptr;
    AddChild(child, node, atFront);
    if (added)
        *added = node;
}

void Node::RemoveChild(Node* child)
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].Get() != child)
            continue;
        child->m_father = nullptr;
        if (i + 1 != m_children.size())
            std::swap(m_children[i], m_children.back());
        m_children.pop_back();
        return;
    }
}

void Node::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    m_localMatrix = matrix;
    SetDirtyGlobalMatrix();
    SetDirtyHierarchicalBV();
}

const oxa::Matrix44* Node::GetGlobalMatrix44() const
{
    return m_globalMatrix->GetMatrix44();
}

void Node::RefreshMatrix()
{
    oxa::Matrix44* global = nullptr;
    m_globalMatrix->ModifyBegin(global);
    if (m_father)
        global->Multiply(*m_father->GetGlobalMatrix44(), m_localMatrix);
    else
        *global = m_localMatrix;
    m_globalMatrix->ModifyEnd();
    m_matrixNeedsRefresh = false;
    if (m_object)
        m_object->OnRefreshMatrix(*global);
}

void Node::SetObject(Object* object)
{
    if (m_object)
        m_object->SetNode(nullptr);
    if (object != m_object.Get())
        m_object = object;
    if (object)
        object->SetNode(this);
}

orvo::ExternalDataContainer* Node::GetExternalDataContainer() const
{
    return m_externalDataContainer.Get();
}

void Node::SetExternalDataContainer(orvo::ExternalDataContainer* container)
{
    m_externalDataContainer = container;
}

void Node::Accept(NodeVisitor* visitor)
{
    if (m_object)
        m_object->AcceptVisitor(this, visitor);
    else
        visitor->Visit(this);
}

void Node::ChildrenAccept(NodeVisitor* visitor)
{
    for (const oxa::RefPtr<Node>& child : m_children)
        child->Accept(visitor);
}

void Node::SetDirtyGlobalMatrix()
{
    m_matrixNeedsRefresh = true;
    for (const oxa::RefPtr<Node>& child : m_children)
        child->SetDirtyGlobalMatrix();
}

void Node::SetDirtyHierarchicalBV()
{
    for (Node* node = this; node; node = node->m_father)
        node->m_bvNeedsRefresh = true;
}

} // namespace nevra
