/*
 * Supplies the starting value of each render state below, chosen at compile time by the state
 * given as template argument. The values come from the configuration, except for lighting and
 * alpha testing, which are fixed. The result type belongs to the state: switches are bool, modes
 * and functions uint32_t.
 */
#include <orvo/Configuration.h>
#include <orvo/RenderStateValue.h>

namespace orvo {

template <>
bool GetRenderStateDefault<RENDERSTATE_ZENABLE>(const Configuration& c)
{
    return c.render_states.depth_buffer_enable;
}
template <>
uint32_t GetRenderStateDefault<RENDERSTATE_FILLMODE>(const Configuration& c)
{
    return c.render_states.fill_mode.Get();
}
template <>
bool GetRenderStateDefault<RENDERSTATE_ZWRITEENABLE>(const Configuration& c)
{
    return c.render_states.depth_write_enable;
}
template <>
uint8_t GetRenderStateDefault<RENDERSTATE_ALPHAREF>(const Configuration& c)
{
    return c.render_states.alpha_ref;
}
template <>
uint32_t GetRenderStateDefault<RENDERSTATE_ALPHAFUNC>(const Configuration& c)
{
    return c.render_states.alpha_func.Get();
}
template <>
bool GetRenderStateDefault<RENDERSTATE_STENCILENABLE>(const Configuration& c)
{
    return c.render_states.stencil_enable;
}
template <>
uint32_t GetRenderStateDefault<RENDERSTATE_STENCILFAIL>(const Configuration& c)
{
    return c.render_states.stencil_fail.Get();
}
template <>
uint32_t GetRenderStateDefault<RENDERSTATE_STENCILPASS>(const Configuration& c)
{
    return c.render_states.stencil_pass.Get();
}
template <>
uint32_t GetRenderStateDefault<RENDERSTATE_STENCILFUNC>(const Configuration& c)
{
    return c.render_states.stencil_func.Get();
}
template <>
oxa::ColorPacked GetRenderStateDefault<RENDERSTATE_COLORWRITEMASK>(const Configuration& c)
{
    // Four separate settings become one value, in the order red, green, blue, alpha.
    return oxa::ColorPacked(c.render_states.color_write_mask_red, c.render_states.color_write_mask_green,
                            c.render_states.color_write_mask_blue, c.render_states.color_write_mask_alpha);
}
template <>
uint32_t GetRenderStateDefault<RENDERSTATE_CULLMODE>(const Configuration& c)
{
    return c.render_states.cull_mode.Get();
}
template <>
bool GetRenderStateDefault<RENDERSTATE_LIGHTING>(const Configuration&)
{
    // On whatever the configuration says; the parameter stays because a specialization must match
    // the template's signature.
    return true;
}
template <>
bool GetRenderStateDefault<RENDERSTATE_ALPHATEST>(const Configuration&)
{
    // With the test enabled from the start, ALPHAFUNC and ALPHAREF decide which pixels it drops.
    return true;
}

} // namespace orvo
