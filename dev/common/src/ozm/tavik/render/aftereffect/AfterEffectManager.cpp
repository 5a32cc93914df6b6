/*
 * Chains the enabled effects so that each one reads the picture the one before it wrote. Refresh
 * follows the device's size and, when something has changed, has AssignBuffers hand out textures
 * from a temporary pool; Process then runs the chain, so it relies on an up-to-date Refresh.
 * Shared requests, made by effects or by requesters outside the chain, are served anew at each
 * assignment, while a dedicated request has its own entry from allocation to release. Requests and
 * pool entries point at each other by address, so whatever drops an entry must first clear the
 * pointers to it.
 */
#include <ozm_tavik/AfterEffectManager.h>

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/ScratchBufferRequester.h>

#include "FullScreenPass.h"
#include "../RenderSteps.h"

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/Device.h>
#include <orvo/RenderTask.h>
#include <orvo/SpriteList.h>

#include <base/ColorPacked.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>

namespace tavik {
namespace {

// The share of the screen the wide viewport covers, as fractions of its width
// and height: scratch buffers and quads are sized for the picture the scene
// is drawn into. The whole screen until the camera exists.
void GetWideViewportShare(float& width, float& height)
{
    width = 1.0f;
    height = 1.0f;
    if (Camera* camera = Camera::GetSingletonInstanceFast()) {
        const Camera::Viewport& viewport = camera->GetWideViewport();
        width = viewport.width;
        height = viewport.height;
    }
}

// The current device's render-target size; false without a device.
bool GetDeviceTargetSize(uint32_t& width, uint32_t& height)
{
    // On false the outputs are left untouched. Init and OnViewportChanged rely on that to keep the
    // last known size.
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!device)
        return false;
    device->GetRenderTargetSize(width, height);
    return true;
}

} // namespace

AfterEffectManager* AfterEffectManager::GetSingletonInstance()
{
    return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<AfterEffectManager>();
}

AfterEffectManager::AfterEffectManager()
    : m_ResolutionSlot(this, &AfterEffectManager::OnChangeResolution),
      m_ViewportSlot(this, &AfterEffectManager::OnViewportChanged)
{
    Init();
}

AfterEffectManager::~AfterEffectManager()
{
    // DeInit comes first because it walks m_SharedRequesters to clear the entry pointers of their
    // requests; with the list already empty, those would point into a destroyed pool.
    DeInit();
    // Requests still held by their requesters lose their entries; the
    // requesters free them when they go.
    m_SharedRequesters.clear();
}

void AfterEffectManager::Init()
{
    // The device's back buffer has the engine's resolution; before there is
    // a device the size stays as it was, and the first Refresh takes it.
    GetDeviceTargetSize(m_Width, m_Height);
    // Disconnecting first lets Init run again without a slot being connected twice, and picks up a
    // module or camera that did not exist the last time.
    m_ResolutionSlot.Disconnect();
    if (OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast())
        module->m_SignalResolutionChanged.Connect(m_ResolutionSlot);
    m_ViewportSlot.Disconnect();
    if (Camera* camera = Camera::GetSingletonInstanceFast())
        camera->SignalWideViewportChanged.Connect(m_ViewportSlot);
    if (!m_BlitEffect)
        m_BlitEffect = static_cast<orvo_shader::Effect_1Tex_Modulate*>(orvo_shader::Effect_1Tex_Modulate::Create());
    m_ReassignNeeded = true;
    m_Initialized = true;
}

void AfterEffectManager::DeInit()
{
    // Makes a second call harmless, as when the destructor follows an explicit DeInit.
    if (!m_Initialized)
        return;
    m_Initialized = false;
    m_ResolutionSlot.Disconnect();
    m_ViewportSlot.Disconnect();
    // Must come before the pools and m_Effects are cleared: it finds the requests through
    // m_Effects and m_SharedRequesters, and resets pointers into m_TemporaryPool.
    ForgetSharedAssignments();
    // Dedicated requests lose their texture but stay with their requesters
    // until released.
    for (TextureEntry& entry : m_DedicatedPool) {
        // With a null entry, GetTexture returns null and ReleaseScratchBuffer skips the pool but
        // still frees the request.
        if (entry.m_Owner)
            entry.m_Owner->m_Entry = nullptr;
    }
    m_DedicatedPool.clear();
    m_TemporaryPool.clear();
    ++m_TexturesGeneration;
    // Registrations do not survive: after a later Init the effects have to be added again.
    m_ActiveEffects.clear();
    m_Effects.clear();
    ++m_ListChanges;
    m_BlitQuad.Reset();
    m_BlitEffect.Reset();
    m_ReassignNeeded = true;
}

// The order of registration is the order in the chain. Duplicates are not filtered, so an effect
// added twice also runs twice.
void AfterEffectManager::AddEffect(AfterEffect* effect)
{
    if (!effect)
        return;
    m_Effects.push_back(effect);
    ++m_ListChanges;
    m_ReassignNeeded = true;
}

// Runs from the effect's destructor, so it only compares the pointer and never calls into the
// effect. Clearing the active list as well keeps Process from reaching a destroyed effect before
// the next Refresh.
void AfterEffectManager::ForgetEffect(AfterEffect* effect)
{
    const auto erase = [effect](EffectVector& effects) {
        effects.erase(std::remove(effects.begin(), effects.end(), effect), effects.end());
    };
    const std::size_t before = m_Effects.size() + m_ActiveEffects.size();
    erase(m_Effects);
    erase(m_ActiveEffects);
    ++m_ListChanges;
    // Only a real removal forces a new assignment; an effect that was never added costs at most
    // one comparison of the chain.
    if (m_Effects.size() + m_ActiveEffects.size() != before)
        m_ReassignNeeded = true;
}

// Brings sizes, textures and chain up to date, in that order, and tells whether any effect is
// active. The size comes first because recreating textures itself asks for a new assignment, which
// then happens in the same call.
bool AfterEffectManager::Refresh()
{
    FollowDeviceSize();
    // FollowDeviceSize acts only on a different size. Textures that were asked for while there was
    // no device need this retry when the size has stayed the same.
    if (m_TexturesMissing && orvo::Device::GetCurrentDevice())
        RecreateTextures(m_Width, m_Height);
    // Read before the comparison and the assignment: a change made while
    // they run is seen by the next frame.
    const uint64_t enableChanges = AfterEffect::GetEnableChanges();
    const uint64_t listChanges = m_ListChanges;
    const bool unchanged =
        m_MatchKnown && enableChanges == m_MatchedEnableChanges && listChanges == m_MatchedListChanges;
    // The lists are compared only if a counter has moved. An effect switched off and on again
    // moves the enable count by two, yet the comparison finds the same chain and, unless something
    // else asked for a new one, the assignment stays.
    if (!m_ReassignNeeded && !unchanged && !ActiveEffectsMatch())
        m_ReassignNeeded = true;
    if (m_ReassignNeeded)
        AssignBuffers();
    // The chain now holds the effects enabled as of the counts read.
    m_MatchKnown = true;
    m_MatchedEnableChanges = enableChanges;
    m_MatchedListChanges = listChanges;
    return !m_ActiveEffects.empty();
}

// Null if no effect is active, but also if the first effect's texture could not be created.
orvo::Texture* AfterEffectManager::GetInitialRenderTarget() const
{
    return m_ActiveEffects.empty() ? nullptr : m_ActiveEffects.front()->GetBufferIn();
}

bool AfterEffectManager::ChangesPicture() const
{
    return std::any_of(m_ActiveEffects.begin(), m_ActiveEffects.end(),
                       [](const AfterEffect* effect) { return !effect->PassesPictureThrough(); });
}

// AssignBuffers gives the last effect no output buffer, and a null output selects cameraWide. The
// effects before it draw into pool textures with cameraFull.
void AfterEffectManager::Process(nevra::Node* cameraWide, nevra::Node* cameraFull)
{
    for (AfterEffect* effect : m_ActiveEffects) {
        orvo::Texture* out = effect->GetBufferOut();
        effect->Render(effect->GetBufferIn(), out, out ? cameraFull : cameraWide);
    }
}

// An effect is not entered in m_SharedRequesters: the assignment reaches its requests through
// m_Effects.
AfterEffectManager::Request* AfterEffectManager::AllocScratchBuffer(BufferType type, AfterEffect* effect, float scale)
{
    return AllocScratchBufferHelper(type, effect, scale);
}

AfterEffectManager::Request* AfterEffectManager::AllocScratchBuffer(BufferType type, ScratchBufferRequester* requester,
                                                                    float scale)
{
    Request* request = AllocScratchBufferHelper(type, requester, scale);
    // Each outside requester is listed once, however many shared requests it makes, because the
    // assignment walks all of a requester's requests each time it meets it.
    if (request && type != BUFFER_DEDICATED &&
        std::find(m_SharedRequesters.begin(), m_SharedRequesters.end(), requester) == m_SharedRequesters.end())
        m_SharedRequesters.push_back(requester);
    return request;
}

// A dedicated request returns with its texture already created, if creation succeeded. A shared
// one has no entry until the next AssignBuffers, so GetTexture gives null for it until then. The
// request belongs to the requester's list and is deleted by ReleaseScratchBuffer.
AfterEffectManager::Request* AfterEffectManager::AllocScratchBufferHelper(BufferType type,
                                                                          ScratchBufferRequester* requester,
                                                                          float scale)
{
    if (!requester)
        return nullptr;
    Request* request = new Request;
    if (!request)
        return nullptr;
    request->m_Type = type;
    request->m_Scale = scale;
    if (type == BUFFER_DEDICATED) {
        // The texture is made at once: at the device's present size.
        FollowDeviceSize();
        TextureEntry& entry = m_DedicatedPool.emplace_back();
        entry.m_Scale = scale;
        entry.m_Kept = true;
        entry.m_InUse = true;
        entry.m_Texture = CreateTexture(scale, m_Width, m_Height);
        // The way back from entry to request: DeInit uses it to clear the request's pointer,
        // ReleaseScratchBuffer to find the entry to drop.
        entry.m_Owner = request;
        request->m_Entry = &entry;
    } else {
        m_ReassignNeeded = true;
    }
    requester->m_Requests.push_back(request);
    return request;
}

void AfterEffectManager::ReleaseScratchBuffer(Request* request, ScratchBufferRequester* requester)
{
    if (!request || !requester)
        return;
    ScratchBufferRequester::RequestList& requests = requester->m_Requests;
    // The search comes before any access through the request, so a pointer that was already
    // released is merely compared, not read.
    const auto found = std::find(requests.begin(), requests.end(), request);
    if (found == requests.end())
        return;
    if (request->m_Type != BUFFER_DEDICATED) {
        // The shared texture itself stays in the pool until the next assignment finds no use for
        // it.
        m_ReassignNeeded = true;
    } else if (request->m_Entry) {
        m_DedicatedPool.remove_if([request](const TextureEntry& entry) { return entry.m_Owner == request; });
    }
    requests.erase(found);
    delete request;
    // A requester leaves the list with its last request of either kind. One holding only dedicated
    // requests may stay listed; the walks over the list skip those.
    if (requests.empty())
        m_SharedRequesters.erase(std::remove(m_SharedRequesters.begin(), m_SharedRequesters.end(), requester),
                                 m_SharedRequesters.end());
}

// The result can change with each assignment or recreation, so callers should ask again rather
// than keep the pointer.
orvo::Texture* AfterEffectManager::GetTexture(const Request* request) const
{
    if (!request || !request->m_Entry)
        return nullptr;
    return request->m_Entry->m_Texture.Get();
}

oxa::RefPtr<orvo::Texture> AfterEffectManager::CreateTexture(float scale, uint32_t width, uint32_t height)
{
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!device) {
        // Set only for a missing device, which Refresh retries. A size refused below is not
        // retried until the textures are next recreated.
        m_TexturesMissing = true;
        return nullptr;
    }
    float shareWidth = 1.0f;
    float shareHeight = 1.0f;
    GetWideViewportShare(shareWidth, shareHeight);
    // The casts round down. A target of 1600 by 1200 with a share of 1.0 by 0.75 and a scale of
    // 0.5 gives 800 by 450.
    const auto textureWidth = static_cast<uint32_t>(static_cast<float>(width) * shareWidth * scale);
    const auto textureHeight = static_cast<uint32_t>(static_cast<float>(height) * shareHeight * scale);
    // A size the device cannot describe gives no texture rather than a wrapped one.
    if (textureWidth == 0 || textureHeight == 0 || textureWidth > 0xFFFFu || textureHeight > 0xFFFFu)
        return nullptr;
    return orvo::Texture::Create(device->GetScreenPixelFormat(), static_cast<uint16_t>(textureWidth),
                                 static_cast<uint16_t>(textureHeight), 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr);
}

void AfterEffectManager::FollowDeviceSize()
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (GetDeviceTargetSize(width, height) && (width != m_Width || height != m_Height))
        RecreateTextures(width, height);
}

void AfterEffectManager::RecreateTextures(uint32_t width, uint32_t height)
{
    // Cleared before the loops, since CreateTexture sets it again if there is still no device.
    m_TexturesMissing = false;
    // Only the texture inside each entry is replaced; the entries stay where they are, so the
    // requests' pointers remain valid.
    for (TextureEntry& entry : m_DedicatedPool)
        entry.m_Texture = CreateTexture(entry.m_Scale, width, height);
    for (TextureEntry& entry : m_TemporaryPool)
        entry.m_Texture = CreateTexture(entry.m_Scale, width, height);
    for (AfterEffect* effect : m_Effects)
        effect->RecreateTextures();
    ++m_TexturesGeneration;
    m_Width = width;
    m_Height = height;
    // The effects' input and output buffers were set from the replaced textures, and only a new
    // assignment hands them the new ones.
    m_ReassignNeeded = true;
    // Emitted last, so that listeners find the new size and textures in place.
    m_SignalTexturesRecreated.Emit();
}

void AfterEffectManager::OnChangeResolution(uint32_t width, uint32_t height)
{
    RecreateTextures(width, height);
}

void AfterEffectManager::OnViewportChanged(const Camera::Viewport&)
{
    uint32_t width = m_Width;
    uint32_t height = m_Height;
    GetDeviceTargetSize(width, height);
    // Called even when the size is unchanged: the viewport's share enters into each texture's
    // size, and the comparison in FollowDeviceSize would not notice a change of share.
    RecreateTextures(width, height);
}

// Reuses a free entry of exactly this scale before making a new one, so textures carry over from
// one assignment to the next. m_InUse means taken at this point of the assignment and may be
// cleared again, while m_Kept means used at some point in it and saves the entry from the final
// sweep.
AfterEffectManager::TextureEntry* AfterEffectManager::GetNextFreeTemporaryTexture(float scale)
{
    for (TextureEntry& entry : m_TemporaryPool) {
        if (!entry.m_InUse && entry.m_Scale == scale) {
            entry.m_InUse = true;
            entry.m_Kept = true;
            return &entry;
        }
    }
    TextureEntry& entry = m_TemporaryPool.emplace_back();
    entry.m_Scale = scale;
    entry.m_InUse = true;
    entry.m_Kept = true;
    entry.m_Texture = CreateTexture(scale, m_Width, m_Height);
    return &entry;
}

bool AfterEffectManager::ActiveEffectsMatch() const
{
    // The enabled effects in registration order, compared in place with the
    // last assignment's: no list is built on the common path.
    std::size_t next = 0;
    for (const AfterEffect* effect : m_Effects) {
        if (!effect->IsEnabled())
            continue;
        if (next == m_ActiveEffects.size() || m_ActiveEffects[next] != effect)
            return false;
        ++next;
    }
    // Entries left over mean an effect was disabled: with A and B active and only A still enabled,
    // next ends at 1, not 2.
    return next == m_ActiveEffects.size();
}

void AfterEffectManager::GetActiveEffects(EffectVector& effects) const
{
    effects.clear();
    for (AfterEffect* effect : m_Effects) {
        if (effect->IsEnabled())
            effects.push_back(effect);
    }
}

// Walks all registered effects, not only the enabled ones, so a disabled effect keeps no stale
// buffer. Dedicated entries are left alone.
void AfterEffectManager::ForgetSharedAssignments()
{
    for (AfterEffect* effect : m_Effects) {
        effect->SetBufferIn(nullptr);
        effect->SetBufferOut(nullptr);
        ForgetEntries(*effect);
    }
    for (ScratchBufferRequester* requester : m_SharedRequesters)
        ForgetEntries(*requester);
}

// Plans which texture each step of the chain reads and writes, with as few textures as possible.
// For effects A, B and C without scratch requests or buffer reuse, A reads T1 and writes T2, B
// reads T2 and writes T1, and C reads T1 and has no output: two textures serve a chain of any
// length.
void AfterEffectManager::AssignBuffers()
{
    // Shared requests are served anew: none may keep an entry of the last
    // assignment, which may be dropped below.
    ForgetSharedAssignments();

    GetActiveEffects(m_ActiveEffects);
    for (TextureEntry& entry : m_TemporaryPool) {
        entry.m_InUse = false;
        entry.m_Kept = false;
    }

    TextureEntry* input = nullptr;
    if (!m_ActiveEffects.empty()) {
        // Reserved before the outside requesters are served, so none of them is given the texture
        // the picture starts in.
        input = GetNextFreeTemporaryTexture(1.0f);
        m_ActiveEffects.front()->SetBufferIn(input->m_Texture.Get());
    }

    // Requesters outside the chain never block a texture the chain needs:
    // their entries are free again for the chain (they stay kept).
    for (ScratchBufferRequester* requester : m_SharedRequesters) {
        // Taken and freed one requester at a time, so two requesters asking for the same scale
        // share a texture. Its contents last only until the other, or an effect, draws into it.
        TakeTemporaryTextures(*requester);
        MarkNotInUse(*requester);
    }

    TextureEntry* output = nullptr;
    for (std::size_t i = 0; i < m_ActiveEffects.size(); ++i) {
        AfterEffect* effect = m_ActiveEffects[i];
        if (i > 0) {
            effect->SetBufferIn(m_ActiveEffects[i - 1]->GetBufferOut());
            input = output;
        }
        // Scratch textures are taken while the input is still in use and before the output is
        // chosen, which keeps all of them distinct within one effect.
        TakeTemporaryTextures(*effect);
        if (i + 1 < m_ActiveEffects.size()) {
            if (effect->ReusesInBufferAsOutBuffer()) {
                effect->SetBufferOut(effect->GetBufferIn());
                // The entry stays in use, now as the output, and becomes the next effect's input.
                output = input;
            } else {
                output = GetNextFreeTemporaryTexture(1.0f);
                effect->SetBufferOut(output->m_Texture.Get());
                // Freed only after the output was picked; earlier, the effect could be given its
                // own input to write into.
                if (input)
                    input->m_InUse = false;
            }
        }
        // The requests keep their entries; later effects may merely take the same textures, as
        // this effect has finished with them by then.
        MarkNotInUse(*effect);
    }

    // Drops what this assignment did not touch. No request still points there, because all shared
    // entries were forgotten at the start. Without active effects or shared requests the pool ends
    // up empty.
    m_TemporaryPool.remove_if([](const TextureEntry& entry) { return !entry.m_Kept; });
    m_ReassignNeeded = false;
}

void AfterEffectManager::TakeTemporaryTextures(const ScratchBufferRequester& requester)
{
    for (Request* request : requester.m_Requests) {
        if (request->m_Type != BUFFER_DEDICATED)
            request->m_Entry = GetNextFreeTemporaryTexture(request->m_Scale);
    }
}

void AfterEffectManager::MarkNotInUse(const ScratchBufferRequester& requester)
{
    for (Request* request : requester.m_Requests) {
        if (request->m_Type != BUFFER_DEDICATED && request->m_Entry)
            request->m_Entry->m_InUse = false;
    }
}

void AfterEffectManager::ForgetEntries(ScratchBufferRequester& requester)
{
    for (Request* request : requester.m_Requests) {
        if (request->m_Type != BUFFER_DEDICATED)
            request->m_Entry = nullptr;
    }
}

nevra::Node* AfterEffectManager::CreateQuad(bool colored, bool exactTexCoords)
{
    return CreateQuad(colored, exactTexCoords, 1.0f, 1.0f);
}

nevra::Node* AfterEffectManager::CreateQuad(bool colored, bool exactTexCoords, float width, float height)
{
    float du = 0.0f;
    float dv = 0.0f;
    if (!exactTexCoords) {
        // Half a pixel of the picture, so that texels fall onto pixels.
        float shareWidth = 1.0f;
        float shareHeight = 1.0f;
        GetWideViewportShare(shareWidth, shareHeight);
        const float pixelsWide = static_cast<float>(m_Width) * shareWidth;
        const float pixelsHigh = static_cast<float>(m_Height) * shareHeight;
        // Zero while the size is unknown, instead of a division by zero. At 1600 pixels the shift
        // is 0.5 / 1600 = 0.0003125.
        du = pixelsWide > 0.0f ? 0.5f / pixelsWide : 0.0f;
        dv = pixelsHigh > 0.0f ? 0.5f / pixelsHigh : 0.0f;
    }

    oxa::RefPtr<orvo::SpriteList2D> sprite = orvo::SpriteList2D::Create();
    if (!sprite)
        return nullptr;
    // Two opposite corners describe the sprite, so each array holds two elements. The texture
    // shift is positive in u and negative in v.
    const oxa::Vector3 corners[2] = {oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(width, height, 0.0f)};
    const oxa::Vector2 texCoords[2] = {oxa::Vector2(du, -dv), oxa::Vector2(1.0f + du, 1.0f - dv)};
    sprite->SetArrayVertexPos(orvo::ArrayVertexPos::Create(2, corners));
    sprite->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(2, texCoords));
    if (colored) {
        // About a quarter of full brightness: a stage that multiplies by four brings 63 back to
        // 252 of 255, nearly the unchanged picture.
        const oxa::ColorPacked colors[2] = {oxa::ColorPacked(0x3F, 0x3F, 0x3F, 0xFF),
                                            oxa::ColorPacked(0x3F, 0x3F, 0x3F, 0xFF)};
        sprite->SetArrayVertexColorEmitted(orvo::ArrayVertexColor::Create(2, colors));
    }

    oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(sprite.Get(), nullptr, nullptr);
    oxa::RefPtr<nevra::GeometricInstanceLOD> lod = nevra::GeometricInstanceLOD::Create();
    oxa::RefPtr<nevra::GeometricInstance> instance = nevra::GeometricInstance::Create();
    nevra::Node* node = nevra::Node::Create();
    // The node is held by a plain pointer, unlike the other objects, so the failure path has to
    // release it by hand.
    if (!task || !lod || !instance || !node) {
        if (node)
            node->Release();
        return nullptr;
    }
    lod->AddRenderTask(task.Get());
    instance->AddLOD(lod.Get());
    node->SetObject(instance.Get());
    return node;
}

void AfterEffectManager::Blit(orvo::Texture* destination, orvo::Texture* source, nevra::Node* camera,
                              uint32_t colorWriteMask)
{
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!device || !m_BlitEffect)
        return;
    // Built on first use and kept. With exact texture coordinates it depends on neither the size
    // nor the viewport's share, so recreating textures does not outdate it.
    if (!m_BlitQuad)
        m_BlitQuad = CreateQuad(false, true);
    if (!m_BlitQuad)
        return;
    orvo_shader::Effect_1Tex_Modulate& effect = *m_BlitEffect;
    fullscreen::ConfigureCopyEffect(effect, 1.0f, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    effect.m_texture.Set(source);
    fullscreen::SetQuadEffect(m_BlitQuad.Get(), &effect);

    // The target is not put back afterwards; a caller that needs the earlier one has to save it.
    // The clear colour, by contrast, is restored on return.
    device->SetRenderTarget(destination, nullptr);
    const SavedClearColor clearColor(*device);
    device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Comes before the write mask below is set, so that mask does not limit the clear.
    device->Clear(orvo::Device::COLOR_BUFFER);

    // This and the pass states are named objects so that they last until the quad is drawn.
    orvo::RenderState_ColorWriteMask colorWrites{oxa::ColorPacked(colorWriteMask)};
    const fullscreen::PassStates states;
    fullscreen::DrawQuad(m_BlitQuad.Get(), camera);
}

} // namespace tavik
