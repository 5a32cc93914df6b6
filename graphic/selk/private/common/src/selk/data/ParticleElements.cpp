/*
 * Gives the shared colour constants their single definition.
 */
#include <selk/ParticleElements.h>

namespace selk {

const ColorRGBA ColorRGBA::Black = ColorRGBA();
const ColorRGBAF ColorRGBAF::Black = ColorRGBAF(1.0f, 0.0f, 0.0f, 0.0f);
const ColorRGBAF ColorRGBAF::White = ColorRGBAF(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace selk
