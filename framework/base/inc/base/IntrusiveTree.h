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
    // The same for a link or node known not to be null: no test.
    static Node* At(Link link) { return reinterpret_cast<Node*>(PageRange::Base() + link); }
    static Link Ref(const Node* node)
    {
        return static_cast<Link>(reinterpret_cast<const char*>(node) - PageRange::Base());
    }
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
    static Node* At(Link link) { return link; }
    static Link Ref(const Node* node) { return const_cast<Node*>(node); }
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

    // The operations below work on links and turn a link into a node only
    // where they read or write it: in the page range, every conversion of a
    // possibly null link costs a test, and they add up on every block.

    void Insert(Node* node, uint32_t key)
    {
        if (!m_Root) {
            InsertFirst(node, key);
            return;
        }
        // The descent only reads the nodes it passes: writing a scratch field
        // in each would dirty a cache line per level.
        Link at = m_Root;
        Node* current;
        bool right;
        for (;;) {
            current = Links::At(at);
            right = current->key < key;
            const Link next = right ? current->right : current->left;
            if (!next)
                break;
            at = next;
        }
        Attach(node, key, at, current, right);
    }

    // Insert for a caller that has just found the node's neighbours in key
    // order with LowerBound(key, previous): `lower` (previous, the last node
    // whose key is below `key`) and `upper` (the first whose key is at least
    // `key`). The descent of Insert would end at whichever of them has no
    // child on the side facing the other (at least one of the two has none),
    // so the tree comes out the same without it.
    void InsertBetween(Node* node, uint32_t key, Node* lower, Node* upper)
    {
        if (!m_Root)
            InsertFirst(node, key);
        else if (lower && !lower->right)
            Attach(node, key, Links::Ref(lower), lower, true);
        else
            Attach(node, key, Links::Ref(upper), upper, false);
    }

    void Remove(Node* node)
    {
        const Link self = Links::Ref(node);
        if (m_First == self)
            m_First = Links::Of(Next(node));
        if (m_Last == self)
            m_Last = Links::Of(Previous(node));

        Link start;    // lowest node whose subtree lost height
        bool fromLeft; // on which side it lost it
        const Link leftLink = node->left;
        const Link rightLink = node->right;
        if (leftLink && rightLink) {
            // The in-order successor takes the node's place and balance.
            Node* right = Links::At(rightLink);
            Link successorLink = rightLink;
            Node* successor = right;
            while (successor->left) {
                successorLink = successor->left;
                successor = Links::At(successorLink);
            }
            if (successorLink == rightLink) {
                start = successorLink;
                fromLeft = false;
            } else {
                const Link successorParentLink = successor->parent;
                Node* successorParent = Links::At(successorParentLink);
                successorParent->left = successor->right;
                if (successor->right)
                    Links::At(successor->right)->parent = successorParentLink;
                successor->right = rightLink;
                right->parent = successorLink;
                start = successorParentLink;
                fromLeft = true;
            }
            successor->left = leftLink;
            Links::At(leftLink)->parent = successorLink;
            successor->balance = node->balance;
            ReplaceChild(node->parent, self, successorLink);
        } else {
            const Link parentLink = node->parent;
            start = parentLink;
            fromLeft = parentLink && Links::At(parentLink)->left == self;
            ReplaceChild(parentLink, self, leftLink ? leftLink : rightLink);
        }
        node->parent = node->left = node->right = Link();
        --m_Count;

        // Walk up while the subtree shrank.
        for (Link at = start; at;) {
            Node* current = Links::At(at);
            current->balance += fromLeft ? 1 : -1;
            const Link parentLink = current->parent;
            const bool isLeft = parentLink && Links::At(parentLink)->left == at;
            if (current->balance == 1 || current->balance == -1)
                break;
            if (current->balance == 2 || current->balance == -2) {
                current = Rebalance(current);
                if (current->balance != 0)
                    break;
            }
            fromLeft = isLeft;
            at = parentLink;
        }
    }

    // `replacement` takes `node`'s place in the tree, with the key given; the
    // order must stay valid.
    void Replace(Node* node, Node* replacement, uint32_t key)
    {
        *replacement = *node;
        replacement->key = key;
        const Link self = Links::Ref(node);
        const Link other = Links::Ref(replacement);
        if (node->left)
            Links::At(node->left)->parent = other;
        if (node->right)
            Links::At(node->right)->parent = other;
        ReplaceChild(node->parent, self, other);
        if (m_First == self)
            m_First = other;
        if (m_Last == self)
            m_Last = other;
        node->parent = node->left = node->right = Link();
    }

    // The first node in key order whose key is at least `value`.
    Node* LowerBound(uint32_t value) const
    {
        Node* found = nullptr;
        for (Link at = m_Root; at;) {
            Node* current = Links::At(at);
            if (current->key >= value) {
                found = current;
                at = current->left;
            } else {
                at = current->right;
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
        for (Link at = m_Root; at;) {
            Node* current = Links::At(at);
            if (current->key >= value) {
                found = current;
                at = current->left;
            } else {
                previous = current;
                at = current->right;
            }
        }
        return found;
    }

    // The first node in key order whose key is above `value`.
    Node* UpperBound(uint32_t value) const
    {
        Node* found = nullptr;
        for (Link at = m_Root; at;) {
            Node* current = Links::At(at);
            if (current->key > value) {
                found = current;
                at = current->left;
            } else {
                at = current->right;
            }
        }
        return found;
    }

    static Node* Next(Node* node) { return Step<&Node::right, &Node::left>(node); }
    static Node* Previous(Node* node) { return Step<&Node::left, &Node::right>(node); }

private:
    // The neighbour of a node in key order, one way or the other: the far end
    // of its subtree that way when it has one, else the first ancestor it
    // lies on the other side of. Next is `right` then `left`, Previous the
    // mirror image.
    template <Link Node::*Toward, Link Node::*Back>
    static Node* Step(Node* node)
    {
        if (node->*Toward) {
            Node* beyond = Links::At(node->*Toward);
            while (beyond->*Back)
                beyond = Links::At(beyond->*Back);
            return beyond;
        }
        Link child = Links::Ref(node);
        for (Link at = node->parent; at;) {
            Node* parent = Links::At(at);
            if (parent->*Toward != child)
                return parent;
            child = at;
            at = parent->parent;
        }
        return nullptr;
    }

    void InsertFirst(Node* node, uint32_t key)
    {
        node->key = key;
        node->parent = node->left = node->right = Link();
        node->balance = 0;
        node->direction = 0;
        m_Root = m_First = m_Last = Links::Ref(node);
        m_Count = 1;
    }

    // Hangs `node` under the leaf `current` (whose link is `at`) on the side
    // given, then walks up while the subtree grew; one rotation restores the
    // height.
    void Attach(Node* node, uint32_t key, Link at, Node* current, bool right)
    {
        node->key = key;
        node->left = node->right = Link();
        node->balance = 0;
        node->direction = 0;
        const Link self = Links::Ref(node);
        (right ? current->right : current->left) = self;
        node->parent = at;
        if (!right && at == m_First)
            m_First = self;
        if (right && at == m_Last)
            m_Last = self;
        ++m_Count;

        Link child = self;
        for (Node* parent = current;;) {
            parent->balance += parent->left == child ? -1 : 1;
            if (parent->balance == 0)
                break;
            if (parent->balance == 2 || parent->balance == -2) {
                Rebalance(parent);
                break;
            }
            child = at;
            at = parent->parent;
            if (!at)
                break;
            parent = Links::At(at);
        }
    }

    // The node `parent` (null for the root) gets `replacement` (may be null)
    // where it had `child`.
    void ReplaceChild(Link parent, Link child, Link replacement)
    {
        if (!parent) {
            m_Root = replacement;
        } else {
            Node* node = Links::At(parent);
            if (node->left == child)
                node->left = replacement;
            else
                node->right = replacement;
        }
        if (replacement)
            Links::At(replacement)->parent = parent;
    }

    // Rotations keep the balances right for every case of insertion and
    // removal (including a child of balance 0, which only removal produces).
    Node* RotateLeft(Node* node)
    {
        const Link self = Links::Ref(node);
        const Link pivotLink = node->right;
        Node* pivot = Links::At(pivotLink);
        node->right = pivot->left;
        if (pivot->left)
            Links::At(pivot->left)->parent = self;
        ReplaceChild(node->parent, self, pivotLink);
        pivot->left = self;
        node->parent = pivotLink;
        node->balance = static_cast<int8_t>(node->balance - 1 - (pivot->balance > 0 ? pivot->balance : 0));
        pivot->balance = static_cast<int8_t>(pivot->balance - 1 + (node->balance < 0 ? node->balance : 0));
        return pivot;
    }

    Node* RotateRight(Node* node)
    {
        const Link self = Links::Ref(node);
        const Link pivotLink = node->left;
        Node* pivot = Links::At(pivotLink);
        node->left = pivot->right;
        if (pivot->right)
            Links::At(pivot->right)->parent = self;
        ReplaceChild(node->parent, self, pivotLink);
        pivot->right = self;
        node->parent = pivotLink;
        node->balance = static_cast<int8_t>(node->balance + 1 - (pivot->balance < 0 ? pivot->balance : 0));
        pivot->balance = static_cast<int8_t>(pivot->balance + 1 + (node->balance > 0 ? node->balance : 0));
        return pivot;
    }

    // Restores a node of balance ±2; returns the subtree's new root.
    Node* Rebalance(Node* node)
    {
        if (node->balance > 0) {
            if (Links::At(node->right)->balance < 0)
                RotateRight(Links::At(node->right));
            return RotateLeft(node);
        }
        if (Links::At(node->left)->balance > 0)
            RotateLeft(Links::At(node->left));
        return RotateRight(node);
    }

    Link m_Root{};
    Link m_First{};
    Link m_Last{};
    uint32_t m_Count = 0;
};

} // namespace oxa
