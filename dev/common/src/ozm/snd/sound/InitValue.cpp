#include <ozm_snd/InitValue.h>

namespace snd {

template class InitValueConst<uint32_t>;
template class InitValueConst<int32_t>;
template class InitValueConst<float>;
template class InitValueConst<oxa::Vector3>;
template class InitValueRange<uint32_t>;
template class InitValueRange<int32_t>;
template class InitValueRange<float>;
template class InitValueRange<oxa::Vector3>;
template class InitValueSequence<uint32_t>;
template class InitValueSequence<int32_t>;
template class InitValueSequence<float>;
template class InitValueSequence<oxa::Vector3>;

} // namespace snd
