#include <orvo_gl/Lights.h>

#include <orvo_gl/Capabilities.h>
#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/Module.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <epoxy/gl.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace orvo_gl {

namespace {

constexpr uint32_t kTaken = 4;

// The process-wide bookkeeping of OpenGL light slots. Each draw's lights are
// listed; a light of the previous draw that this draw did not execute is
// switched off at the next draw. Bits 1 and 2 of a slot's flags say in which
// draw's list its light is; `current` picks which of them means the current
// draw.
struct LightBook {
    std::vector<uint32_t> slotFlags;
    std::vector<LightCommand*> owners; // per slot, null when free
    std::vector<uint32_t> freeSlots;
    std::vector<LightCommand*> lists[2];
    uint32_t current = 0;
    int32_t maxLights = 8;
    // The context whose lights the slots describe.
    uint32_t context = 0;
    bool overflowReported = false;

    uint32_t CurrentBit() const { return 1u << current; }
    uint32_t NextBit() const { return 1u << (1 - current); }
    std::vector<LightCommand*>& CurrentList() { return lists[current]; }
    std::vector<LightCommand*>& NextList() { return lists[1 - current]; }
};

LightBook& Book()
{
    static LightBook book;
    return book;
}

// A new context has every light off: the slots start again.
void EnsureContext(LightBook& book)
{
    const uint32_t serial = GetCurrentContextSerial();
    if (serial != book.context) [[unlikely]] {
        ResetLights();
        book.context = serial;
    }
}

void Remove(std::vector<LightCommand*>& list, const LightCommand* light)
{
    list.erase(std::remove(list.begin(), list.end(), light), list.end());
}

void LoadView()
{
    LoadMatrix(orvo_api::TransformState::GetSingletonInstance()->m_view);
}

} // namespace

void LoadMatrix(const oxa::Matrix44& matrix)
{
    // oxa::Matrix44 is stored row by row: OpenGL reads it transposed.
    if (orvo_api::GetGLCapabilities().Has(orvo_api::ARB_transpose_matrix)) {
        glLoadTransposeMatrixf(matrix.m);
    } else {
        oxa::Matrix44 transposed;
        transposed.Transpose(matrix);
        glLoadMatrixf(transposed.m);
    }
}

void ReleaseSlot(LightCommand& light)
{
    LightBook& book = Book();
    if (light.m_slot < 0)
        return;
    const auto slot = static_cast<uint32_t>(light.m_slot);
    book.slotFlags[slot] = 0;
    book.owners[slot] = nullptr;
    book.freeSlots.push_back(slot);
    glDisable(GL_LIGHT0 + slot);
    light.m_slot = -1;
}

void ResetLights()
{
    LightBook& book = Book();
    book.slotFlags.clear();
    book.owners.clear();
    book.freeSlots.clear();
    book.lists[0].clear();
    book.lists[1].clear();
    book.overflowReported = false;
    book.maxLights = orvo_api::GetGLCapabilities().maxLights;
    if (book.maxLights <= 0) {
        GLint lights = 8;
        glGetIntegerv(GL_MAX_LIGHTS, &lights);
        book.maxLights = lights > 0 ? lights : 8;
    }
    const auto reserve = static_cast<std::size_t>(book.maxLights);
    book.slotFlags.reserve(reserve);
    book.owners.reserve(reserve);
    book.freeSlots.reserve(reserve);
    book.lists[0].reserve(reserve);
    book.lists[1].reserve(reserve);
    orvo_api::TransformState::GetSingletonInstance()->m_viewChanged = &RefreshLightPositions;
}

[[gnu::hot]] void FlushLights()
{
    LightBook& book = Book();
    EnsureContext(book);
    for (LightCommand* light : book.CurrentList()) {
        if (light->m_slot < 0)
            continue;
        uint32_t& flags = book.slotFlags[static_cast<uint32_t>(light->m_slot)];
        if (!(flags & book.NextBit())) {
            ReleaseSlot(*light);
            continue;
        }
        flags &= ~book.CurrentBit();
    }
    book.current = 1 - book.current;
    book.NextList().clear();
}

void RefreshLightPositions(const oxa::Matrix44& view)
{
    LightBook& book = Book();
    if (book.CurrentList().empty())
        return;
    glPushMatrix();
    LoadMatrix(view);
    for (const LightCommand* light : book.CurrentList()) {
        if (light->m_slot < 0)
            continue;
        const GLenum name = GL_LIGHT0 + static_cast<GLenum>(light->m_slot);
        const oxa::Vector3& p = light->m_position;
        const GLfloat position[4] = {p.x, p.y, p.z, light->m_type == orvo_api::CommandLight::LIGHT_DIRECTIONAL ? 0.0f : 1.0f};
        glLightfv(name, GL_POSITION, position);
        if (light->m_type == orvo_api::CommandLight::LIGHT_SPOT) {
            const GLfloat direction[3] = {light->m_direction.x, light->m_direction.y, light->m_direction.z};
            glLightfv(name, GL_SPOT_DIRECTION, direction);
        }
    }
    glPopMatrix();
}

LightCommand::LightCommand(const LightCommand& other) : CommandLight(other)
{
    // A copy holds no OpenGL light: it takes one when it first executes.
    m_slot = -1;
    m_spotExponent = other.m_spotExponent;
    m_spotCutoff = other.m_spotCutoff;
    m_changed = true;
}

LightCommand::~LightCommand()
{
    LightBook& book = Book();
    Remove(book.lists[0], this);
    Remove(book.lists[1], this);
    if (m_slot >= 0 && static_cast<uint32_t>(m_slot) < book.owners.size() && book.owners[m_slot] == this)
        ReleaseSlot(*this);
}

orvo::CommandImp* LightCommand::Clone(orvo::EnumCloneType) const
{
    return new LightCommand(*this);
}

void LightCommand::ComputeSpotParameters()
{
    constexpr double kTwoPi = 6.283185307179586;
    double angle = m_falloff != 0.0f
                       ? static_cast<double>(m_innerCone) +
                             (static_cast<double>(m_outerCone) - m_innerCone) / (2.0 * m_falloff)
                       : kTwoPi;
    angle = std::max(angle, 0.0001);
    // OpenGL takes exponents from 0 to 128: a cone too wide for the formula
    // (a cosine at or below 0) spreads evenly, a very narrow one is as
    // sharp as OpenGL allows.
    const double cosine = std::cos(angle * 0.5);
    double exponent = 0.0;
    if (cosine > 0.0 && cosine < 1.0)
        exponent = -0.3 / std::log(cosine);
    else if (cosine >= 1.0)
        exponent = 128.0;
    m_spotExponent = static_cast<float>(std::clamp(exponent, 0.0, 128.0));
    m_spotCutoff = 90.0f * m_outerCone / oxa::MATH_PI;
}

void LightCommand::Send() const
{
    const GLenum name = GL_LIGHT0 + static_cast<GLenum>(m_slot);
    // A light sent under another view than the others were put under: the
    // next model-view load puts them all under its view, whichever it is.
    orvo_api::TransformState& transform = *orvo_api::TransformState::GetSingletonInstance();
    if (std::memcmp(transform.m_lightsView.m, transform.m_view.m, sizeof(transform.m_view.m)) != 0)
        transform.m_lightsView = oxa::Matrix44::Zero;
    glPushMatrix();
    LoadView();
    const float range2 = m_range * m_range;
    const float quadratic = range2 > 0.0f ? std::max(m_attenuation[2], 1.4f / range2) : m_attenuation[2];
    const GLfloat ambient[4] = {m_ambient.r, m_ambient.g, m_ambient.b, m_ambient.a};
    const GLfloat diffuse[4] = {m_diffuse.r, m_diffuse.g, m_diffuse.b, m_diffuse.a};
    const GLfloat specular[4] = {m_specular.r, m_specular.g, m_specular.b, m_specular.a};
    const GLfloat position[4] = {m_position.x, m_position.y, m_position.z, m_type == LIGHT_DIRECTIONAL ? 0.0f : 1.0f};
    glLightfv(name, GL_AMBIENT, ambient);
    glLightfv(name, GL_DIFFUSE, diffuse);
    glLightfv(name, GL_SPECULAR, specular);
    glLightfv(name, GL_POSITION, position);
    glLightf(name, GL_CONSTANT_ATTENUATION, m_attenuation[0]);
    glLightf(name, GL_LINEAR_ATTENUATION, m_attenuation[1]);
    glLightf(name, GL_QUADRATIC_ATTENUATION, quadratic);
    if (m_type == LIGHT_SPOT) {
        const GLfloat direction[3] = {m_direction.x, m_direction.y, m_direction.z};
        glLightfv(name, GL_SPOT_DIRECTION, direction);
        glLightf(name, GL_SPOT_EXPONENT, m_spotExponent);
        glLightf(name, GL_SPOT_CUTOFF, std::min(m_spotCutoff, 90.0f));
    } else {
        glLightf(name, GL_SPOT_CUTOFF, 180.0f);
    }
    glPopMatrix();
}

void LightCommand::Execute(orvo_api::Device*)
{
    LightBook& book = Book();
    EnsureContext(book);
    if (m_slot < 0) {
        uint32_t slot = 0;
        if (!book.freeSlots.empty()) {
            slot = book.freeSlots.back();
            book.freeSlots.pop_back();
        } else if (book.slotFlags.size() < static_cast<std::size_t>(book.maxLights)) {
            slot = static_cast<uint32_t>(book.slotFlags.size());
            book.slotFlags.push_back(0);
            book.owners.push_back(nullptr);
        } else {
            // More lights than the context has: the extra ones stay off.
            if (!book.overflowReported) {
                book.overflowReported = true;
                ReportTrace("More lights in one draw than OpenGL has: the extra lights are left off.");
            }
            return;
        }
        book.slotFlags[slot] = kTaken;
        book.owners[slot] = this;
        m_slot = static_cast<int32_t>(slot);
        m_changed = true;
    }
    uint32_t& flags = book.slotFlags[static_cast<uint32_t>(m_slot)];
    const bool usedBefore = (flags & book.CurrentBit()) != 0;
    if (m_changed) {
        Send();
        m_changed = false;
    }
    if (!usedBefore)
        glEnable(GL_LIGHT0 + static_cast<GLenum>(m_slot));
    if (!(flags & book.NextBit()))
        book.NextList().push_back(this);
    flags |= book.NextBit();
    flags &= ~book.CurrentBit();
}

} // namespace orvo_gl

namespace orvo_api {

CommandLight* CommandLight::Create(uint32_t lightType)
{
    return new orvo_gl::LightCommand(lightType);
}

// Every light of this back end is an orvo_gl::LightCommand, which overrides
// both.
void CommandLight::Execute(Device*) {}

orvo::CommandImp* CommandLight::Clone(orvo::EnumCloneType) const
{
    return new orvo_gl::LightCommand(static_cast<const orvo_gl::LightCommand&>(*this));
}

void CommandLight::ConeChanged()
{
    static_cast<orvo_gl::LightCommand*>(this)->ComputeSpotParameters();
}

} // namespace orvo_api
