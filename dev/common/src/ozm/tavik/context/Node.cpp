/*
 * Keeps an active flag, changed only after the base class has done its step.
 */
#include <ozm_tavik/Node.h>

namespace tavik {

const ozm_base::Class Node::ms_class("Node", &Resource::ms_class, 0, nullptr);

void Node::Activate()
{
    Resource::Activate();
    m_Active = true;
}

void Node::Deactivate()
{
    Resource::Deactivate();
    m_Active = false;
}

} // namespace tavik
