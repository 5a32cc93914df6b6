/*
 * Clones a matrix resource: sharing returns the object itself, deep copying a new one.
 */
#include <orvo/Matrix.h>

namespace orvo {

Resource* Matrix::Clone(EnumCloneType kind)
{
    switch (kind) {
    case CLONE_SHARED:
        return this;
    case CLONE_DEEP:
        return new Matrix(m_value);
    }
    return nullptr;
}

} // namespace orvo
