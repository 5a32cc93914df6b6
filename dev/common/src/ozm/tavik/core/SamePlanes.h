#pragma once

#include <base/Plane.h>

#include <cstring>

namespace tavik {

// Whether two plane sequences hold the same planes, compared in their whole
// representation, padding included: planes copied from one another compare
// equal, and a difference anywhere only costs a test done again. One call
// instead of a comparison per field: in the instrumented builds every
// comparison is traced.
template <class A, class B>
bool SamePlanes(const A& a, const B& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(oxa::Plane)) == 0);
}

} // namespace tavik
