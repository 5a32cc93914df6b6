#include <nevra/Node.h>

#include <nevra/GeometricInstance.h>
#include <nevra/NodeVisitor.h>
#include <nevra/Object.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/Matrix.h>

#include <algorithm>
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
      m_refreshedGeneration(source.MatrixNeedsRefresh() ? 0 : m_markedGeneration),
      m_bvNeedsRefresh(source.m_bvNeedsRefresh),
      m_localMatrix(source.m_localMatrix),
      m_globalMatrix(orvo::Matrix::Create(*source.GetGlobalMatrix44()))
{
}

Node::~Node()
{
    for (oxa::RefPtr<Node>& child : m_children) {
        child->Detach();
        child.Reset();
    }
    m_children.clear();
    m_globalMatrix.Reset();
    m_externalDataContainer.Reset();
    if (m_object) {
        m_object->SetNode(nullptr);
        m_geometricInstance = nullptr;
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
    // The added subtree was a tree of its own: the counter goes on from the
    // newer of the two, so that the new mark is newer than any stamp below.
    Node* root = SetDirtyHierarchicalBV();
    root->m_treeGeneration = std::max(root->m_treeGeneration, node->m_treeGeneration);
    node->SetDirtyGlobalMatrix(root);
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
        child->Detach();
        if (i + 1 != m_children.size())
            std::swap(m_children[i], m_children.back());
        m_children.pop_back();
        return;
    }
}

const oxa::Matrix44* Node::GetGlobalMatrix44() const
{
    return m_globalMatrix->GetMatrix44();
}

void Node::RefreshMatrix()
{
    RefreshMatrix(PathGeneration());
}

void Node::RefreshMatrix(uint64_t pathGeneration)
{
    oxa::Matrix44* global = nullptr;
    m_globalMatrix->ModifyBegin(global);
    if (m_father)
        global->Multiply(*m_father->GetGlobalMatrix44(), m_localMatrix);
    else
        *global = m_localMatrix;
    m_globalMatrix->ModifyEnd();
    m_refreshedGeneration = pathGeneration;
    if (m_object)
        m_object->OnRefreshMatrix(*global);
}

void Node::SetObject(Object* object)
{
    if (m_object)
        m_object->SetNode(nullptr);
    if (object != m_object.Get())
        m_object = object;
    m_geometricInstance = object ? object->GetGeometricInstance() : nullptr;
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

// The double dispatch of Accept, written once for the walk over children to
// take inline. A geometric instance, the most common object by far, is
// handed over directly: its class is final, so its AcceptVisitor is this
// very call.
inline void Node::Dispatch(NodeVisitor* visitor)
{
    if (m_geometricInstance)
        visitor->Visit(this, m_geometricInstance);
    else if (m_object)
        m_object->AcceptVisitor(this, visitor);
    else
        visitor->Visit(this);
}

void Node::Accept(NodeVisitor* visitor)
{
    Dispatch(visitor);
}

void Node::AcceptChildren(NodeVisitor* visitor)
{
    // A visit waits on reads of objects that lie far apart in memory (a
    // task's primitive above all), so the reads of the child kReadAhead
    // places on start while this one is visited.
    const oxa::RefPtr<Node>* children = m_children.data();
    const size_t count = m_children.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kReadAhead < count) {
            if (const GeometricInstance* ahead = children[i + kReadAhead]->m_geometricInstance)
                ahead->ReadAhead();
        }
        children[i]->Dispatch(visitor);
    }
}

uint64_t Node::InheritedGeneration(const Node*& root) const
{
    uint64_t generation = 0;
    const Node* node = this;
    for (const Node* father = m_father; father; father = father->m_father) {
        generation = std::max(generation, father->m_markedGeneration);
        node = father;
    }
    root = node;
    return generation;
}

uint64_t Node::PathGeneration() const
{
    const Node* root = nullptr;
    return std::max(InheritedGeneration(root), m_markedGeneration);
}

void Node::Detach()
{
    if (!m_father)
        return;
    // The marks above this node become its own, and the counter of the old
    // tree, never below any of them, becomes this tree's.
    const Node* root = nullptr;
    m_markedGeneration = std::max(m_markedGeneration, InheritedGeneration(root));
    m_treeGeneration = root->m_treeGeneration;
    m_father = nullptr;
    ++ms_changeCount;
}

} // namespace nevra
