#pragma once

#include <ozm_tavik/Resource.h>

namespace tavik {

// The description of one node (one viewpoint) that every context owns. Here
// only what a context needs of it: creation with its defaults, activation
// with the context, and the base fields of its binary form.
class Node : public Resource {
public:
    static const ozm_base::Class ms_class;

    Node() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    void Activate() override;
    void Deactivate() override;

    bool IsActive() const { return m_Active; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    bool m_Active = false;
};

} // namespace tavik
