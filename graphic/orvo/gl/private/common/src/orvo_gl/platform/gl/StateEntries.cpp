/*
 * Turns the engine's render states into fixed-function OpenGL calls, with one instantiation of an
 * entry template for each state index. CreateStateEntries makes the entries with defaults from the
 * configuration and adds them to the device's cache. An entry's SetPlatformState converts its
 * value, through the tables at the end where an enumerant is needed, and issues the call; some
 * entries also note the value in the device body. Entries that share an OpenGL call query the
 * context for the rest of its arguments, so the context must be current when they run.
 */
#include <orvo_gl/StateEntries.h>

#include <orvo_gl/DeviceBody.h>

#include <orvo/Configuration.h>
#include <orvo/RenderStateValue.h>

#include <base/Exception.h>

#include <epoxy/gl.h>

#include <utility>

namespace orvo_api {

namespace {

// Values past the table's end take its first entry: a fill mode of 7 gives GL_POINT, a compare
// function of 8 GL_NEVER.
template <std::size_t N>
uint32_t Lookup(const GLenum (&table)[N], uint32_t value)
{
    return value < N ? table[value] : table[0];
}

GLint GetInteger(GLenum name)
{
    // Starts at zero because a query that fails leaves the variable untouched.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void Switch(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// The entry of one render state: its stack of values and the OpenGL calls
// that set a new top value.
template <uint32_t Index>
class StateEntryGL : public orvo::StateEntryTyped<typename orvo::RenderStateValue<Index>::Type> {
public:
    using Value = typename orvo::RenderStateValue<Index>::Type;

    explicit StateEntryGL(const Value& bottom) : orvo::StateEntryTyped<Value>(Index, bottom) {}

protected:
    // Has no general definition: a new render state needs its own specialization, placed above the
    // code that instantiates the entries, or the program does not link.
    void SetPlatformState(Device* device, const Value& value) override;
};

template <>
void StateEntryGL<orvo::RENDERSTATE_ZENABLE>::SetPlatformState(Device*, const bool& value)
{
    // With the depth test off OpenGL writes no depth either, whatever the depth mask says.
    Switch(GL_DEPTH_TEST, value);
}

template <>
void StateEntryGL<orvo::RENDERSTATE_FILLMODE>::SetPlatformState(Device*, const uint32_t& value)
{
    glPolygonMode(GL_FRONT_AND_BACK, ConvertFillMode(value));
}

template <>
void StateEntryGL<orvo::RENDERSTATE_ZWRITEENABLE>::SetPlatformState(Device* device, const bool& value)
{
    device->GetBody().depthWriteMask = value;
    // The mask holds for glClear too: while it is off, clearing the depth buffer changes nothing.
    glDepthMask(value ? GL_TRUE : GL_FALSE);
}

// The alpha and stencil entries each own half of one OpenGL call: they read
// back the other half rather than keep copies of the other entries' values.
template <>
void StateEntryGL<orvo::RENDERSTATE_ALPHAREF>::SetPlatformState(Device*, const uint8_t& value)
{
    const auto function = static_cast<GLenum>(GetInteger(GL_ALPHA_TEST_FUNC));
    // OpenGL takes the reference as a fraction of one: 128 becomes 128 / 255, about 0.502.
    glAlphaFunc(function, static_cast<float>(value) / 255.0f);
}

template <>
void StateEntryGL<orvo::RENDERSTATE_ALPHAFUNC>::SetPlatformState(Device*, const uint32_t& value)
{
    GLfloat reference = 0.0f;
    // Queried as a float, since an integer query would scale the fraction to the integer range.
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    glAlphaFunc(ConvertCompareFunc(value), reference);
}

template <>
void StateEntryGL<orvo::RENDERSTATE_STENCILENABLE>::SetPlatformState(Device* device, const bool& value)
{
    Switch(GL_STENCIL_TEST, value);
    device->GetBody().stencilTest = value;
}

template <>
void StateEntryGL<orvo::RENDERSTATE_STENCILFAIL>::SetPlatformState(Device*, const uint32_t& value)
{
    const auto depthPass = static_cast<GLenum>(GetInteger(GL_STENCIL_PASS_DEPTH_PASS));
    const auto depthFail = static_cast<GLenum>(GetInteger(GL_STENCIL_PASS_DEPTH_FAIL));
    // The arguments go in the order stencil fail, depth fail, depth pass, which is not the order
    // of the queries above.
    glStencilOp(ConvertStencilOp(value), depthFail, depthPass);
}

template <>
void StateEntryGL<orvo::RENDERSTATE_STENCILPASS>::SetPlatformState(Device*, const uint32_t& value)
{
    const auto stencilFail = static_cast<GLenum>(GetInteger(GL_STENCIL_FAIL));
    const auto depthFail = static_cast<GLenum>(GetInteger(GL_STENCIL_PASS_DEPTH_FAIL));
    glStencilOp(stencilFail, depthFail, ConvertStencilOp(value));
}

template <>
void StateEntryGL<orvo::RENDERSTATE_STENCILFUNC>::SetPlatformState(Device*, const uint32_t& value)
{
    const GLint reference = GetInteger(GL_STENCIL_REF);
    // The full mask compares all stencil bits and replaces whatever compare mask was set before.
    glStencilFunc(ConvertCompareFunc(value), reference, 0xFFFFFFFFu);
}

template <>
void StateEntryGL<orvo::RENDERSTATE_COLORWRITEMASK>::SetPlatformState(Device* device, const oxa::ColorPacked& value)
{
    // A reference, so the body's own mask is updated. A channel is either written or not: a red of
    // 1 opens it just as 255 does.
    bool (&mask)[4] = device->GetBody().colorWriteMask;
    mask[0] = value.GetRed() != 0;
    mask[1] = value.GetGreen() != 0;
    mask[2] = value.GetBlue() != 0;
    mask[3] = value.GetAlpha() != 0;
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
}

// The winding is set here; which face is culled belongs to the projection
// (a vertically mirrored image culls the other face).
template <>
void StateEntryGL<orvo::RENDERSTATE_CULLMODE>::SetPlatformState(Device*, const uint32_t& value)
{
    switch (value) {
    case orvo::CULLMODE_NONE:
        glDisable(GL_CULL_FACE);
        break;
    // The value names the winding to cull while OpenGL is told the front one. With back faces
    // culled, making counter-clockwise the front removes the clockwise faces.
    case orvo::CULLMODE_CW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        break;
    case orvo::CULLMODE_CCW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        break;
    // An unknown value leaves both culling and winding as they were.
    default:
        break;
    }
}

template <>
void StateEntryGL<orvo::RENDERSTATE_LIGHTING>::SetPlatformState(Device* device, const bool& value)
{
    device->GetBody().lightingEnabled = value;
    Switch(GL_LIGHTING, value);
}

template <>
void StateEntryGL<orvo::RENDERSTATE_ALPHATEST>::SetPlatformState(Device*, const bool& value)
{
    Switch(GL_ALPHA_TEST, value);
}

// A device without all its entries cannot draw: running out of memory here
// fails the device's creation.
template <uint32_t Index>
void Add(Device* device, orvo::RenderStateCache& cache, const orvo::Configuration& configuration)
{
    auto* entry = new StateEntryGL<Index>(orvo::GetRenderStateDefault<Index>(configuration));
    if (!entry)
        throw oxa::MemoryException();
    cache.AddEntry(entry, device);
}

// The comma fold calls Add once per index, from the lowest up.
template <uint32_t... Indices>
void CreateAll(Device* device, orvo::RenderStateCache& cache, const orvo::Configuration& configuration,
               std::integer_sequence<uint32_t, Indices...>)
{
    (Add<Indices>(device, cache, configuration), ...);
}

} // namespace

uint32_t ConvertFillMode(uint32_t value)
{
    static const GLenum kTable[] = {GL_POINT, GL_LINE, GL_FILL};
    return Lookup(kTable, value);
}

uint32_t ConvertCompareFunc(uint32_t value)
{
    // The position is the engine's value, and its order is not OpenGL's, where GL_LESS follows
    // GL_NEVER. Adding an offset would not do: 4 must give GL_LESS.
    static const GLenum kTable[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL,
                                    GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    return Lookup(kTable, value);
}

uint32_t ConvertStencilOp(uint32_t value)
{
    // GL_INCR and GL_DECR stop at the ends of the stencil range; the last two wrap around, so
    // GL_INCR_WRAP takes the highest value to 0.
    static const GLenum kTable[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP,
                                    GL_DECR_WRAP};
    return Lookup(kTable, value);
}

void CreateStateEntries(Device* device, orvo::RenderStateCache& cache)
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    if (configuration) {
        // The sequence runs from 0 to RENDERSTATE_COUNT - 1 at compile time, so a larger count
        // adds entries without a change here.
        CreateAll(device, cache, *configuration, std::make_integer_sequence<uint32_t, orvo::RENDERSTATE_COUNT>());
        return;
    }
    // Without a configuration, a default one supplies the values; it lives only until this
    // function returns.
    const orvo::Configuration defaults;
    CreateAll(device, cache, defaults, std::make_integer_sequence<uint32_t, orvo::RENDERSTATE_COUNT>());
}

} // namespace orvo_api
