/*
 * Replays shader programs and shader constants on the device. Each Execute takes the Direct3D
 * device out of the Device it is given and does nothing without one. The program commands compare
 * against the shader last noted in the Device's Body, so other code that sets a shader must keep
 * that note in step. Constants are not compared with anything and go out at each replay. The
 * predefined constants are computed from the transforms the device holds at that moment, so the
 * transform commands have to run first.
 */
#include "ShaderCommands.h"

#include "DeviceBody.h"

#include <orvo_dx/Capabilities.h>

#include <cstring>
#include <type_traits>

namespace orvo_api {

namespace {

// Execute of the predefined constants compares an entry's constant with these numbers, so they
// must agree with the values of its enumeration.
constexpr uint32_t kWorldViewProjection = 0;
constexpr uint32_t kEyeInObjectSpace = 1;
constexpr uint32_t kWorldViewProjectionTransposed = 2;

IDirect3DDevice9* D3DOf(Device* device)
{
    return device != nullptr ? device->GetBody().device : nullptr;
}

// The count is in registers of four floats, not in floats: a count of 4 reads 16 floats from
// values.
template <bool Vertex>
void UploadFloats(IDirect3DDevice9* d3d, uint32_t reg, const float* values, UINT count)
{
    if constexpr (Vertex)
        d3d->SetVertexShaderConstantF(reg, values, count);
    else
        d3d->SetPixelShaderConstantF(reg, values, count);
}

// Sends one register, so values must point to four integers.
template <bool Vertex>
void UploadIntegers(IDirect3DDevice9* d3d, uint32_t reg, const int* values)
{
    if constexpr (Vertex)
        d3d->SetVertexShaderConstantI(reg, values, 1);
    else
        d3d->SetPixelShaderConstantI(reg, values, 1);
}

// A boolean register holds a single BOOL, so the address of the parameter is enough; no padding to
// four is needed.
template <bool Vertex>
void UploadBoolean(IDirect3DDevice9* d3d, uint32_t reg, BOOL value)
{
    if constexpr (Vertex)
        d3d->SetVertexShaderConstantB(reg, &value, 1);
    else
        d3d->SetPixelShaderConstantB(reg, &value, 1);
}

// A single value fills component x of its register; the others are 0
// rather than whatever lies past the value in memory.
template <bool Vertex>
void UploadSingleFloat(IDirect3DDevice9* d3d, uint32_t reg, float value)
{
    const float values[4] = {value, 0.0f, 0.0f, 0.0f};
    UploadFloats<Vertex>(d3d, reg, values, 1);
}

template <bool Vertex>
void UploadPacked(IDirect3DDevice9* d3d, uint32_t reg, const oxa::ColorPacked& color)
{
    // Components x to w receive red, green, blue and alpha as floats, however the packed value
    // orders its bytes.
    const float values[4] = {color.GetRedF(), color.GetGreenF(), color.GetBlueF(), color.GetAlphaF()};
    UploadFloats<Vertex>(d3d, reg, values, 1);
}

// The value a constant sends until it is given another: white for colours, identity for matrices,
// otherwise zero, false or a null pointer.
template <class V>
V InitialValue()
{
    if constexpr (std::is_same_v<V, oxa::Color>)
        return oxa::Color(1.0f, 1.0f, 1.0f, 1.0f);
    else if constexpr (std::is_same_v<V, oxa::ColorPacked>)
        return oxa::ColorPacked(0xFFFFFFFFu);
    else if constexpr (std::is_same_v<V, oxa::Matrix44>)
        return oxa::Matrix44::Identity;
    else if constexpr (std::is_same_v<V, oxa::Vector4>)
        return oxa::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    else
        return V{};
}

} // namespace

void CommandVertexShaderProgramImp::Execute(Device* device)
{
    IDirect3DDevice9* const d3d = D3DOf(device);
    // Without a loader the current shader stays in place; it is not switched off.
    if (d3d == nullptr || !m_loader)
        return;
    auto* shader = static_cast<IDirect3DVertexShader9*>(m_loader->GetShader(d3d));
    Device::Body& body = device->GetBody();
    // Setting a shader is skipped when the same one is already current. The note is a plain
    // pointer without a reference. A null shader that differs from the note is sent too, which
    // puts Direct3D back on fixed-function vertex processing.
    if (shader != body.vertexShader) {
        d3d->SetVertexShader(shader);
        body.vertexShader = shader;
    }
}

// The kind of clone makes no difference; the copy constructor decides what is copied.
orvo::CommandImp* CommandVertexShaderProgramImp::Clone(orvo::EnumCloneType) const
{
    return new CommandVertexShaderProgramImp(*this);
}

void CommandPixelShaderProgramImp::Execute(Device* device)
{
    IDirect3DDevice9* const d3d = D3DOf(device);
    if (d3d == nullptr || !m_loader)
        return;
    auto* shader = static_cast<IDirect3DPixelShader9*>(m_loader->GetShader(d3d));
    Device::Body& body = device->GetBody();
    // Vertex and pixel shaders are noted separately, so changing one does not send the other
    // again.
    if (shader != body.pixelShader) {
        d3d->SetPixelShader(shader);
        body.pixelShader = shader;
    }
}

orvo::CommandImp* CommandPixelShaderProgramImp::Clone(orvo::EnumCloneType) const
{
    return new CommandPixelShaderProgramImp(*this);
}

template <ConstantKind Kind, bool Vertex>
CommandShaderConstantImp<Kind, Vertex>::CommandShaderConstantImp(uint32_t reg)
    : m_value(InitialValue<Value>()), m_register(reg)
{
}

template <ConstantKind Kind, bool Vertex>
void CommandShaderConstantImp<Kind, Vertex>::Execute(Device* device)
{
    IDirect3DDevice9* const d3d = D3DOf(device);
    if (d3d == nullptr)
        return;
    // Each instantiation compiles only the branch of its own kind, which is why the branches can
    // use members that just one value type has.
    if constexpr (Kind == ConstantKind::Float) {
        UploadSingleFloat<Vertex>(d3d, m_register, m_value);
    } else if constexpr (Kind == ConstantKind::Integer) {
        // When emulated, the number goes to the float register of the same index, so the shader
        // has to read it there: 3 arrives as (3, 0, 0, 0). Floats are exact only up to 16777216,
        // so larger integers may be rounded.
        if (orvo_dx::AreIntegerConstantsEmulated()) {
            UploadSingleFloat<Vertex>(d3d, m_register, static_cast<float>(m_value));
        } else {
            const int values[4] = {m_value, 0, 0, 0};
            UploadIntegers<Vertex>(d3d, m_register, values);
        }
    } else if constexpr (Kind == ConstantKind::Boolean) {
        // Emulation again uses the float register, with 1 or 0 in x.
        if (orvo_dx::AreBooleanConstantsEmulated())
            UploadSingleFloat<Vertex>(d3d, m_register, m_value ? 1.0f : 0.0f);
        else
            UploadBoolean<Vertex>(d3d, m_register, m_value ? TRUE : FALSE);
    } else if constexpr (Kind == ConstantKind::Float4) {
        const float values[4] = {m_value.x, m_value.y, m_value.z, m_value.w};
        UploadFloats<Vertex>(d3d, m_register, values, 1);
    } else if constexpr (Kind == ConstantKind::Matrix) {
        // Fills four registers in memory order, without transposing: a matrix at register 4 takes
        // 4 to 7 and overwrites whatever was there.
        UploadFloats<Vertex>(d3d, m_register, m_value.m, 4);
    } else if constexpr (Kind == ConstantKind::Color) {
        const float values[4] = {m_value.r, m_value.g, m_value.b, m_value.a};
        UploadFloats<Vertex>(d3d, m_register, values, 1);
    } else if constexpr (Kind == ConstantKind::Packed) {
        UploadPacked<Vertex>(d3d, m_register, m_value);
    } else {
        // The colour is read through the pointer at each replay, so a change to it shows without
        // touching the command, and it must live as long as the command is replayed. Null leaves
        // the register as it was.
        if (m_value != nullptr)
            UploadPacked<Vertex>(d3d, m_register, *m_value);
    }
}

// The member definitions are in this source file, so other sources can link only the pairs
// instantiated here. A new kind needs two lines, one for vertex and one for pixel shaders.
template class CommandShaderConstantImp<ConstantKind::Float, true>;
template class CommandShaderConstantImp<ConstantKind::Float, false>;
template class CommandShaderConstantImp<ConstantKind::Integer, true>;
template class CommandShaderConstantImp<ConstantKind::Integer, false>;
template class CommandShaderConstantImp<ConstantKind::Boolean, true>;
template class CommandShaderConstantImp<ConstantKind::Boolean, false>;
template class CommandShaderConstantImp<ConstantKind::Float4, true>;
template class CommandShaderConstantImp<ConstantKind::Float4, false>;
template class CommandShaderConstantImp<ConstantKind::Matrix, true>;
template class CommandShaderConstantImp<ConstantKind::Matrix, false>;
template class CommandShaderConstantImp<ConstantKind::Color, true>;
template class CommandShaderConstantImp<ConstantKind::Color, false>;
template class CommandShaderConstantImp<ConstantKind::Packed, true>;
template class CommandShaderConstantImp<ConstantKind::Packed, false>;
template class CommandShaderConstantImp<ConstantKind::PackedPtr, true>;
template class CommandShaderConstantImp<ConstantKind::PackedPtr, false>;

void CommandPredefinedConstantsImp::Execute(Device* device)
{
    IDirect3DDevice9* const d3d = D3DOf(device);
    if (d3d == nullptr)
        return;
    for (const Entry& entry : m_entries) {
        D3DMATRIX world{};
        D3DMATRIX view{};
        D3DMATRIX projection{};
        d3d->GetTransform(D3DTS_WORLD, &world);
        d3d->GetTransform(D3DTS_VIEW, &view);
        d3d->GetTransform(D3DTS_PROJECTION, &projection);
        const uint32_t which = static_cast<uint32_t>(entry.constant);
        float values[16] = {};
        UINT count = 0;
        if (which == kWorldViewProjection || which == kWorldViewProjectionTransposed) {
            D3DMATRIX product{};
            // Direct3D multiplies row vectors from the left, so world comes first, then view, then
            // projection. D3DX allows the result to overwrite an operand, which the second call
            // relies on.
            D3DXMatrixMultiply(&product, &world, &view);
            D3DXMatrixMultiply(&product, &product, &projection);
            // After transposing, each register holds what one output component needs, so a shader
            // can transform a position with four dot products.
            if (which == kWorldViewProjectionTransposed)
                D3DXMatrixTranspose(&product, &product);
            std::memcpy(values, product.m, sizeof(values));
            count = 4;
        } else if (which == kEyeInObjectSpace) {
            D3DMATRIX inverse{};
            // A world matrix without an inverse, such as one that scales an axis to 0, gives null.
            // The entry is then skipped and its register keeps the earlier value.
            if (D3DXMatrixInverse(&inverse, nullptr, &world) == nullptr)
                continue;
            const D3DXVECTOR3 eye{view.m[3][0], view.m[3][1], view.m[3][2]};
            D3DXVECTOR4 point{};
            D3DXVec3Transform(&point, &eye, &inverse);
            values[0] = point.x;
            values[1] = point.y;
            values[2] = point.z;
            values[3] = point.w;
            count = 1;
        } else {
            // An unknown constant sends nothing, and the loop goes on with the next entry.
            continue;
        }
        // Entries are sent in list order, so where two register ranges overlap the later entry
        // wins.
        if (entry.vertex)
            d3d->SetVertexShaderConstantF(entry.reg, values, count);
        else
            d3d->SetPixelShaderConstantF(entry.reg, values, count);
    }
}

orvo::CommandImp* CommandPredefinedConstantsImp::Clone(orvo::EnumCloneType) const
{
    return new CommandPredefinedConstantsImp(*this);
}

} // namespace orvo_api
