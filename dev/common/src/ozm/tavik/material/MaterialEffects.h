#pragma once

#include <base/RefPtr.h>

namespace tavik {

// A new effect of class E through its static Create; null when memory is out.
template <class E>
oxa::RefPtr<E> NewEffect()
{
    return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
}

} // namespace tavik
