#include <selk/Solver.h>

#include <selk/Node.h>

#include <base/RefPtr.h>

namespace selk {

void Solver::SetNode(Node* node)
{
    // Taking and dropping one reference releases a node that had none.
    const oxa::RefPtr<Node> held(node);
}

} // namespace selk
