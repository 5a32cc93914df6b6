/*
 * Draws one primitive through Direct3D 9 in a fixed order: the light pass ends, the blend states
 * go out, pending cached state is applied, and only then does the primitive render. The draw takes
 * one of three routes: into the command's own target, as a quad fitted to a partial viewport, or
 * plainly. A target, viewport or texture transform replaced on the way is put back afterwards.
 * Blend values are compared with the record in the device body, so a blend state changed behind
 * that record would go unnoticed here.
 */
#include "Conversions.h"
#include "DeviceBody.h"
#include "Lights.h"

#include <orvo/Texture.h>
#include <orvo_api/Commands.h>

namespace orvo_api {

namespace {

void SetBlendState(IDirect3DDevice9* d3d, D3DRENDERSTATETYPE state, DWORD value, DWORD& cached)
{
    if (cached == value)
        return;
    cached = value;
    d3d->SetRenderState(state, value);
}

} // namespace

CommandRender* CommandRender::Create()
{
    return new CommandRender;
}

void CommandRender::Execute(Device* device)
{
    EndLightPass(device);
    Device::Body& body = device->GetBody();
    IDirect3DDevice9* const d3d = body.device;
    if (d3d == nullptr)
        return;

    // These starting values describe ordinary alpha blending with addition, and each stands unless
    // its conversion below writes over it.
    D3DBLEND source = D3DBLEND_SRCALPHA;
    D3DBLEND destination = D3DBLEND_INVSRCALPHA;
    D3DBLENDOP operation = D3DBLENDOP_ADD;
    ConvertOutputBlendArg(m_src, source);
    ConvertOutputBlendArg(m_dst, destination);
    ConvertOutputBlendOp(m_op, operation);
    SetBlendState(d3d, D3DRS_ALPHABLENDENABLE, m_blending ? TRUE : FALSE, body.alphaBlendEnable);
    SetBlendState(d3d, D3DRS_SRCBLEND, source, body.sourceBlend);
    SetBlendState(d3d, D3DRS_DESTBLEND, destination, body.destinationBlend);
    SetBlendState(d3d, D3DRS_BLENDOP, operation, body.blendOperation);

    device->GetStateCache().ApplyPending(device);

    if (m_renderTarget) {
        orvo::Texture* const savedColor = body.colorTarget;
        orvo::Texture* const savedDepth = body.depthTarget;
        D3DVIEWPORT9 saved{};
        // Direct3D 9 resets the viewport to the full surface when the render target changes, so it
        // is read before the switch and set again after the old target returns.
        d3d->GetViewport(&saved);
        device->SetRenderTarget(m_renderTarget.Get(), savedDepth);
        D3DVIEWPORT9 viewport = saved;
        if (m_quad) {
            uint16_t width = 0;
            uint16_t height = 0;
            uint16_t depth = 0;
            m_renderTarget->GetTextureDimensions(width, height, depth, 0);
            viewport = D3DVIEWPORT9{0, 0, width, height, 0.0f, 1.0f};
        }
        // This has to precede the clear, because Direct3D confines Clear to the current viewport.
        d3d->SetViewport(&viewport);
        // A pooled target keeps the pixels of its last user until cleared.
        if (m_clears)
            d3d->Clear(0, nullptr, D3DCLEAR_TARGET, m_clearColor, 1.0f, 0);
        if (m_primitive)
            m_primitive->Render(m_firstInRun, m_lastInRun);
        device->SetRenderTarget(savedColor, savedDepth);
        d3d->SetViewport(&saved);
        return;
    }

    if (m_quad) {
        // The quad's coordinates cover the whole target: a viewport on part
        // of it (or a target scaled against the device) maps them onto that
        // part through the first texture transform.
        uint32_t width = 0;
        uint32_t height = 0;
        device->GetRenderTargetSize(width, height);
        // The ratios of the current target's size to the device's, as the
        // core device keeps them.
        const float rx = body.width != 0 ? static_cast<float>(width) / static_cast<float>(body.width) : 1.0f;
        const float ry = body.height != 0 ? static_cast<float>(height) / static_cast<float>(body.height) : 1.0f;
        D3DVIEWPORT9 viewport{};
        d3d->GetViewport(&viewport);
        const float w = width != 0 ? static_cast<float>(width) : 1.0f;
        const float h = height != 0 ? static_cast<float>(height) : 1.0f;
        // With target and device both 640 wide and a viewport 320 wide at X 160, sx is 0.5 and ox
        // is 0.25, so coordinates 0 to 1 land on 0.25 to 0.75.
        const float sx = static_cast<float>(viewport.Width) / w * rx;
        const float sy = static_cast<float>(viewport.Height) / h * ry;
        const float ox = static_cast<float>(viewport.X) / w * rx;
        const float oy = static_cast<float>(viewport.Y) / h * ry;
        if (sx != 1.0f || sy != 1.0f || ox != 0.0f || oy != 0.0f) {
            D3DMATRIX kept{};
            d3d->GetTransform(D3DTS_TEXTURE0, &kept);
            // The offsets sit in the third row, where a transform of two coordinates reads its
            // translation.
            const D3DMATRIX fit = {{{sx, 0.0f, 0.0f, 0.0f}, {0.0f, sy, 0.0f, 0.0f}, {ox, oy, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
            d3d->SetTransform(D3DTS_TEXTURE0, &fit);
            if (m_primitive)
                m_primitive->Render(m_firstInRun, m_lastInRun);
            // Later draws that set no matrix for stage 0 rely on the transform they find there.
            d3d->SetTransform(D3DTS_TEXTURE0, &kept);
            return;
        }
    }
    if (m_primitive)
        m_primitive->Render(m_firstInRun, m_lastInRun);
}

orvo::CommandImp* CommandRender::Clone(orvo::EnumCloneType) const
{
    return new CommandRender(*this);
}

void CommandRender::UpdateBlendEnable()
{
    // One times source plus or minus zero times destination is the source itself, so blending can
    // be off. Other operations keep it on even with these factors.
    m_blending = !(m_src == orvo::OUTPUTBLENDARG_ONE && m_dst == orvo::OUTPUTBLENDARG_ZERO &&
                   (m_op == orvo::OUTPUTBLENDOP_ADD || m_op == orvo::OUTPUTBLENDOP_SUBTRACT));
}

void CommandRender::SetClearColor(float red, float green, float blue, float alpha)
{
    auto channel = [](float value) {
        return static_cast<uint32_t>(oxa::ColorPacked::ByteFromFloat(ClampColorChannel(value)));
    };
    // Packed as D3DCOLOR, alpha highest: bytes 255, 255, 0, 0 for alpha, red, green, blue give
    // 0xFFFF0000.
    m_clearColor = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    m_clears = true;
}

} // namespace orvo_api
