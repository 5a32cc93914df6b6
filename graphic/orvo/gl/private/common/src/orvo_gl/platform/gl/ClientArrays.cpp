#include <orvo_gl/platform/gl/ClientArrays.h>

#include <epoxy/gl.h>

namespace orvo_api::gl_draw {

namespace {

using Switch = DrawShadow::Switch;

// The current device's shadow while it is trusted, else null.
DrawShadow* TrustedShadow()
{
    Device::Body* device = CurrentDevice();
    return device && device->shadow.trusted ? &device->shadow : nullptr;
}

// Turns a client array on or off unless `known` (null: nothing is known)
// shows it already is.
void SetArray(Switch* known, GLenum array, bool on)
{
    const Switch wanted = on ? Switch::On : Switch::Off;
    if (known && *known == wanted)
        return;
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
    if (known)
        *known = wanted;
}

// Outside a frame every colour call is sent.
[[gnu::noinline, gnu::cold]] void BindColorsUntracked(const GLArrayRecord& colors, GLenum mode)
{
    glColorMaterial(GL_FRONT_AND_BACK, mode);
    glEnable(GL_COLOR_MATERIAL);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(colors.components, colors.type, colors.stride, colors.address);
}

void SettleColors(DrawShadow& shadow)
{
    if (shadow.owesColorMaterialOff) {
        glDisable(GL_COLOR_MATERIAL);
        shadow.colorMaterial = Switch::Off;
    }
    if (shadow.owesColorArrayOff)
        SetArray(&shadow.colorArray, GL_COLOR_ARRAY, false);
    shadow.owesColorMaterialOff = false;
    shadow.owesColorArrayOff = false;
}

// Everything the frame still owes: the colour restore, and the client-active
// unit the texture-coordinate binding leaves.
void Settle(DrawShadow& shadow)
{
    SettleColors(shadow);
    if (shadow.clientUnitLeft != DrawShadow::kUnknown && shadow.clientUnit != shadow.clientUnitLeft) {
        glClientActiveTexture(GL_TEXTURE0 + shadow.clientUnitLeft);
        shadow.clientUnit = shadow.clientUnitLeft;
    }
}

void Forget(DrawShadow& shadow)
{
    const bool trusted = shadow.trusted;
    shadow = DrawShadow{};
    shadow.trusted = trusted;
}

} // namespace

[[gnu::hot]] void BindColors(const GLArrayRecord* colors, bool emissive)
{
    DrawShadow* shadow = TrustedShadow();
    if (!colors) {
        // A draw without colours sees the colour material as the last
        // restoring draw left it.
        if (shadow)
            SettleColors(*shadow);
        SetArray(shadow ? &shadow->colorArray : nullptr, GL_COLOR_ARRAY, false);
        return;
    }
    const GLenum mode = emissive ? GL_EMISSION : GL_DIFFUSE;
    if (!shadow) [[unlikely]] {
        BindColorsUntracked(*colors, mode);
        return;
    }
    // A restore owed and the material turned on again in the same mode
    // cancel out: enabling copies the current colour into the tracked
    // property, which nothing changed since it was last enabled (colours and
    // materials settle first).
    shadow->owesColorMaterialOff = false;
    shadow->owesColorArrayOff = false;
    if (shadow->colorMaterial != Switch::On || shadow->colorMaterialMode != mode) [[unlikely]] {
        // The mode changes while the material is off, as it does between two
        // draws outside a frame.
        if (shadow->colorMaterial == Switch::On)
            glDisable(GL_COLOR_MATERIAL);
        if (shadow->colorMaterialMode != mode)
            glColorMaterial(GL_FRONT_AND_BACK, mode);
        glEnable(GL_COLOR_MATERIAL);
        shadow->colorMaterial = Switch::On;
        shadow->colorMaterialMode = mode;
    }
    SetArray(&shadow->colorArray, GL_COLOR_ARRAY, true);
    glColorPointer(colors->components, colors->type, colors->stride, colors->address);
}

[[gnu::hot]] void RestoreColors(bool hadColors, bool disableArray)
{
    if (!hadColors)
        return;
    DrawShadow* shadow = TrustedShadow();
    if (shadow && shadow->colorMaterial == Switch::On) {
        shadow->owesColorMaterialOff = true;
        shadow->owesColorArrayOff = shadow->owesColorArrayOff || disableArray;
        return;
    }
    glDisable(GL_COLOR_MATERIAL);
    if (shadow)
        shadow->colorMaterial = Switch::Off;
    if (disableArray)
        SetArray(shadow ? &shadow->colorArray : nullptr, GL_COLOR_ARRAY, false);
}

[[gnu::hot]] void BindTexCoords(Device::Body* device, const GLArrayRecord* const* sets, uint32_t setCount)
{
    const int32_t units = device ? device->textureUnitCount : 0;
    DrawShadow* shadow = device && device->shadow.trusted ? &device->shadow : nullptr;
    uint32_t candidates = units > 0 ? (1u << units) - 1u : 0u;
    // A unit without a coordinate set binds no array; with its array known
    // to be off it needs no selection either, so it is not looked at.
    if (shadow)
        candidates &= device->coordinateUnits | shadow->texCoordArraysLive;
    for (; candidates != 0; candidates &= candidates - 1) {
        const uint32_t unit = static_cast<uint32_t>(__builtin_ctz(candidates));
        const uint32_t set = device->textureCoordinateSet[unit];
        const GLArrayRecord* record = set < setCount ? sets[set] : nullptr;
        Switch* known = shadow ? &shadow->texCoordArrays[unit] : nullptr;
        // A unit whose array is off already needs no selection.
        if (!record && known && *known == Switch::Off)
            continue;
        if (!shadow || shadow->clientUnit != unit) {
            glClientActiveTexture(GL_TEXTURE0 + unit);
            if (shadow)
                shadow->clientUnit = unit;
        }
        SetArray(known, GL_TEXTURE_COORD_ARRAY, record != nullptr);
        if (shadow) {
            if (record)
                shadow->texCoordArraysLive |= 1u << unit;
            else
                shadow->texCoordArraysLive &= ~(1u << unit);
        }
        if (record)
            glTexCoordPointer(record->components, record->type, record->stride, record->address);
    }
    // Outside a frame the last unit is left client-active; a frame leaves it
    // so when it hands out.
    if (shadow && units > 0)
        shadow->clientUnitLeft = static_cast<uint32_t>(units - 1);
}

void DisableTexCoords(Device::Body* device)
{
    BindTexCoords(device, nullptr, 0);
}

[[gnu::hot]] void DisableNormals()
{
    DrawShadow* shadow = TrustedShadow();
    SetArray(shadow ? &shadow->normalArray : nullptr, GL_NORMAL_ARRAY, false);
    if (shadow && shadow->normalZero)
        return;
    glNormal3f(0.0f, 0.0f, 0.0f);
    if (shadow)
        shadow->normalZero = true;
}

[[gnu::hot]] void BindNormalArray(const GLArrayRecord& normals)
{
    DrawShadow* shadow = TrustedShadow();
    SetArray(shadow ? &shadow->normalArray : nullptr, GL_NORMAL_ARRAY, true);
    // Drawing from the array leaves the current normal undefined.
    if (shadow)
        shadow->normalZero = false;
    glNormalPointer(normals.type, normals.stride, normals.address);
}

[[gnu::hot]] void BindPositions(const GLArrayRecord& positions)
{
    DrawShadow* shadow = TrustedShadow();
    SetArray(shadow ? &shadow->vertexArray : nullptr, GL_VERTEX_ARRAY, true);
    glVertexPointer(positions.components, positions.type, positions.stride, positions.address);
}

void BeginFrameDraws(Device::Body& device)
{
    device.shadow = DrawShadow{};
    device.shadow.trusted = true;
}

void EndFrameDraws(Device::Body& device)
{
    if (device.shadow.trusted)
        Settle(device.shadow);
    device.shadow = DrawShadow{};
}

void ForgetDrawStates(Device::Body& device)
{
    if (!device.shadow.trusted)
        return;
    Settle(device.shadow);
    Forget(device.shadow);
}

void SettleColors(Device::Body& device)
{
    if (device.shadow.trusted)
        SettleColors(device.shadow);
}

UntrustedDraws::UntrustedDraws(Device::Body* device)
{
    if (!device || !device->shadow.trusted)
        return;
    Settle(device->shadow);
    device->shadow = DrawShadow{};
    m_suspended = &device->shadow;
}

UntrustedDraws::~UntrustedDraws()
{
    if (m_suspended)
        m_suspended->trusted = true; // knowing nothing of what was drawn
}

} // namespace orvo_api::gl_draw
