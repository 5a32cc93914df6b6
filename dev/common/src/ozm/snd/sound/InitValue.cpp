/*
 * Instantiates the constant, range and sequence initial values for each stored value type.
 */
#include <ozm_snd/InitValue.h>

namespace snd {

#define SND_INIT_VALUE_INSTANCES(T, name) \
    template class InitValueConst<T>;     \
    template class InitValueRange<T>;     \
    template class InitValueSequence<T>;
SND_STORED_VALUE_TYPES(SND_INIT_VALUE_INSTANCES)
#undef SND_INIT_VALUE_INSTANCES

} // namespace snd
