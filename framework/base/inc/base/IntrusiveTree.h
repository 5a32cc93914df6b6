#pragma once

#include <base/PageRange.h>

#include <cstdint>

namespace oxa {

// Intrusive balanced (AVL) search trees with 32-bit keys. The node lives in
// the object it indexes (a free chunk, a metapage record, a packed run
// header), so indexing never allocates. Keys may repeat: a new node is placed
// before every node with an equal key, so a lower bound finds the one
// inserted last.
//
// The links are a policy: nodes inside the page range link to each other by
// 32-bit offsets, which keeps a node at 20 bytes and a free chunk's two nodes
// at 40 bytes; nodes in native memory use plain pointers. The root has no
// parent; the tree object itself is the head.

struct RangeTreeNode {
    uint32_t parent;
    uint32_t left;
    uint32_t right;
    uint32_t key;
    int8_t balance;    // height of the right subtree minus that of the left
    uint8_t direction; // kept for the layout; descents here climb the parent links instead
};
static_assert(sizeof(RangeTreeNode) == 20, "a free chunk's two nodes take 40 bytes");

struct RangeTreeLinks {
    using Node = RangeTreeNode;
    using Link = uint32_t;
    static Node* Get(Link link) { return PageRange::FromOffset<Node>(link); }
    static Link Of(const Node* node) { return PageRange::ToOffset(node); }
};

struct NativeTreeNode {
    NativeTreeNode* parent;
    NativeTreeNode* left;
    NativeTreeNode* right;
    uint32_t key;
    int8_t balance;
    uint8_t direction;
};

struct NativeTreeLinks {
    using Node = NativeTreeNode;
    using Link = NativeTreeNode*;
    static Node* Get(Link link) { return link; }
    static Link Of(Node* node) { return node; }
};

template <class Links>
class IntrusiveTree {
public:
    using Node = typename Links::Node;
    using Link = typename Links::Link;

    Node* GetRoot() const { return Links::Get(m_Root); }
    Node* GetFirst() const { return Links::Get(m_First); }
    Node* GetLast() const { return Links::Get(m_Last); }
    uint32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }

    void Clear()
    {
        m_Root = m_First = m_Last = Link();
        m_Count = 0;
    }

    void Insert(Node* node, uint32_t key)
    {
        node->key = key;
        node->left = node->right = Link();
        node->balance = 0;
        node->direction = 0;
        Node* current = GetRoot();
        if (!current) {
            node->parent = Link();
            m_Root = m_First = m_Last = Links::Of(node);
            m_Count = 1;
            return;
        }
        // The descent only reads the nodes it passes: writing a scratch field
        // in each would dirty a cache line per level.
        bool right;
        for (;;) {
            right = current->key < key;
            const Link next = right ? current->right : current->left;
            if (!next)
                break;
            current = Links::Get(next);
        }
        (right ? current->right : current->left) = Links::Of(node);
        node->parent = Links::Of(current);
        if (!right && current == GetFirst())
            m_First = Links::Of(node);
        if (right && current == GetLast())
            m_Last = Links::Of(node);
        ++m_Count;

        // Walk up while the subtree grew; one rotation restores the height.
        Node* child = node;
        for (Node* parent = current; parent;) {
            parent->balance += (Links::Get(parent->left) == child) ? -1 : 1;
            if (parent->balance == 0)
                break;
            if (parent->balance == 2 || parent->balance == -2) {
                Rebalance(parent);
                break;
            }
            child = parent;
            parent = Links::Get(parent->parent);
        }
    }

    void Remove(Node* node)
    {
        if (GetFirst() == node)
            m_First = Links::Of(Next(node));
        if (GetLast() == node)
            m_Last = Links::Of(Previous(node));

        Node* start;      // lowest node whose subtree lost height
        bool fromLeft;    // on which side it lost it
        Node* left = Links::Get(node->left);
        Node* right = Links::Get(node->right);
        if (left && right) {
            // The in-order successor takes the node's place and balance.
            Node* successor = right;
            while (successor->left)
                successor = Links::Get(successor->left);
            if (successor == right) {
                start = successor;
                fromLeft = false;
            } else {
                Node* successorParent = Links::Get(successor->parent);
                successorParent->left = successor->right;
                if (Node* moved = Links::Get(successor->right))
                    moved->parent = Links::Of(successorParent);
                successor->right = node->right;
                right->parent = Links::Of(successor);
                start = successorParent;
                fromLeft = true;
            }
            successor->left = node->left;
            left->parent = Links::Of(successor);
            successor->balance = node->balance;
            ReplaceChild(Links::Get(node->parent), node, successor);
        } else {
            Node* child = left ? left : right;
            Node* parent = Links::Get(node->parent);
            start = parent;
            fromLeft = parent && Links::Get(parent->left) == node;
            ReplaceChild(parent, node, child);
        }
        node->parent = node->left = node->right = Link();
        --m_Count;

        // Walk up while the subtree shrank.
        for (Node* current = start; current;) {
            current->balance += fromLeft ? 1 : -1;
            Node* parent = Links::Get(current->parent);
            const bool isLeft = parent && Links::Get(parent->left) == current;
            if (current->balance == 1 || current->balance == -1)
                break;
            if (current->balance == 2 || current->balance == -2) {
                current = Rebalance(current);
                if (current->balance != 0)
                    break;
            }
            fromLeft = isLeft;
            current = parent;
        }
    }

    // `replacement` takes `node`'s place in the tree, with the key given; the
    // order must stay valid.
    void Replace(Node* node, Node* replacement, uint32_t key)
    {
        *replacement = *node;
        replacement->key = key;
        if (Node* left = Links::Get(node->left))
            left->parent = Links::Of(replacement);
        if (Node* right = Links::Get(node->right))
            right->parent = Links::Of(replacement);
        ReplaceChild(Links::Get(node->parent), node, replacement);
        if (GetFirst() == node)
            m_First = Links::Of(replacement);
        if (GetLast() == node)
            m_Last = Links::Of(replacement);
        node->parent = node->left = node->right = Link();
    }

    // The first node in key order whose key is at least `value`.
    Node* LowerBound(uint32_t value) const
    {
        Node* found = nullptr;
        for (Node* current = GetRoot(); current;) {
            if (current->key >= value) {
                found = current;
                current = Links::Get(current->left);
            } else {
                current = Links::Get(current->right);
            }
        }
        return found;
    }

    // The same, and in `previous` the node just before it in key order (the
    // last one whose key is below `value`), found on the same descent.
    Node* LowerBound(uint32_t value, Node*& previous) const
    {
        Node* found = nullptr;
        previous = nullptr;
        for (Node* current = GetRoot(); current;) {
            if (current->key >= value) {
                found = current;
                current = Links::Get(current->left);
            } else {
                previous = current;
                current = Links::Get(current->right);
            }
        }
        return found;
    }

    // The first node in key order whose key is above `value`.
    Node* UpperBound(uint32_t value) const
    {
        Node* found = nullptr;
        for (Node* current = GetRoot(); current;) {
            if (current->key > value) {
                found = current;
                current = Links::Get(current->left);
            } else {
                current = Links::Get(current->right);
            }
        }
        return found;
    }

    static Node* Next(Node* node)
    {
        if (Node* right = Links::Get(node->right)) {
            while (right->left)
                right = Links::Get(right->left);
            return right;
        }
        Node* parent = Links::Get(node->parent);
        while (parent && Links::Get(parent->right) == node) {
            node = parent;
            parent = Links::Get(parent->parent);
        }
        return parent;
    }

    static Node* Previous(Node* node)
    {
        if (Node* left = Links::Get(node->left)) {
            while (left->right)
                left = Links::Get(left->right);
            return left;
        }
        Node* parent = Links::Get(node->parent);
        while (parent && Links::Get(parent->left) == node) {
            node = parent;
            parent = Links::Get(parent->parent);
        }
        return parent;
    }

private:
    void ReplaceChild(Node* parent, Node* child, Node* replacement)
    {
        if (!parent)
            m_Root = Links::Of(replacement);
        else if (Links::Get(parent->left) == child)
            parent->left = Links::Of(replacement);
        else
            parent->right = Links::Of(replacement);
        if (replacement)
            replacement->parent = Links::Of(parent);
    }

    // Rotations keep the balances right for every case of insertion and
    // removal (including a child of balance 0, which only removal produces).
    Node* RotateLeft(Node* node)
    {
        Node* pivot = Links::Get(node->right);
        node->right = pivot->left;
        if (Node* moved = Links::Get(pivot->left))
            moved->parent = Links::Of(node);
        ReplaceChild(Links::Get(node->parent), node, pivot);
        pivot->left = Links::Of(node);
        node->parent = Links::Of(pivot);
        node->balance = static_cast<int8_t>(node->balance - 1 - (pivot->balance > 0 ? pivot->balance : 0));
        pivot->balance = static_cast<int8_t>(pivot->balance - 1 + (node->balance < 0 ? node->balance : 0));
        return pivot;
    }

    Node* RotateRight(Node* node)
    {
        Node* pivot = Links::Get(node->left);
        node->left = pivot->right;
        if (Node* moved = Links::Get(pivot->right))
            moved->parent = Links::Of(node);
        ReplaceChild(Links::Get(node->parent), node, pivot);
        pivot->right = Links::Of(node);
        node->parent = Links::Of(pivot);
        node->balance = static_cast<int8_t>(node->balance + 1 - (pivot->balance < 0 ? pivot->balance : 0));
        pivot->balance = static_cast<int8_t>(pivot->balance + 1 + (node->balance > 0 ? node->balance : 0));
        return pivot;
    }

    // Restores a node of balance ±2; returns the subtree's new root.
    Node* Rebalance(Node* node)
    {
        if (node->balance > 0) {
            if (Links::Get(node->right)->balance < 0)
                RotateRight(Links::Get(node->right));
            return RotateLeft(node);
        }
        if (Links::Get(node->left)->balance > 0)
            RotateLeft(Links::Get(node->left));
        return RotateRight(node);
    }

    Link m_Root{};
    Link m_First{};
    Link m_Last{};
    uint32_t m_Count = 0;
};

} // namespace oxa
