#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Texture.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace tavik {

class AfterEffect;
class ScratchBufferRequester;

// Full-screen post-processing of the rendered frame. The manager keeps the
// chain of after effects in registration order, decides each frame which of
// them are enabled, hands each enabled effect an input and an output texture
// so that they form a chain from the rendered scene to the back buffer, and
// lends render-target textures (scratch buffers) to effects and renderers
// that need an intermediate image.
//
// The manager does not own the effects (the render module creates and
// deletes them); it owns the texture pools and the requests it grants.
class AfterEffectManager {
public:
    using TexturesRecreatedSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // Emitted after every recreation of the pooled textures (a change of
    // resolution or of the wide viewport).
    TexturesRecreatedSignal m_SignalTexturesRecreated;
    // Counts the recreations and releases of the pooled textures: a texture
    // holds what its user left in it only while the count stays the same.
    uint32_t GetTexturesGeneration() const { return m_TexturesGeneration; }

    enum BufferType : uint32_t {
        // A texture of its own, made at once and kept until the request is
        // released.
        BUFFER_DEDICATED = 0,
        // Served from the temporary pool at each buffer assignment; the
        // texture may be the one another requester uses before or after it
        // in the frame.
        BUFFER_SHARED = 1
    };

    struct Request;

    // One pool texture. Kept: used by the current assignment; in use: taken
    // at this point of the assignment.
    struct TextureEntry {
        float m_Scale = 1.0f;
        bool m_Kept = false;
        bool m_InUse = false;
        oxa::RefPtr<orvo::Texture> m_Texture;
        // The dedicated request this entry serves; null in the temporary pool.
        Request* m_Owner = nullptr;
    };

    // One granted scratch buffer: its type, its size as a fraction of the
    // screen-sized texture, and the pool entry serving it (none for a shared
    // request that no assignment has served yet).
    struct Request {
        OXA_GENERAL_ALLOCATION_OPERATORS

        BufferType m_Type = BUFFER_DEDICATED;
        float m_Scale = 1.0f;
        TextureEntry* m_Entry = nullptr;
    };

    static AfterEffectManager* GetSingletonInstance();
    static AfterEffectManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    AfterEffectManager(const AfterEffectManager&) = delete;
    AfterEffectManager& operator=(const AfterEffectManager&) = delete;

    // Takes the screen size; harmless when called again.
    void Init();
    // Empties the pools and the chain. Requests still granted stay with their
    // requesters, without a texture, until they are released.
    void DeInit();
    bool IsInitialized() const { return m_Initialized; }

    // Appends to the chain; registration order is processing order.
    void AddEffect(AfterEffect* effect);
    // Brings the buffer assignment up to date with the render-target size and
    // the set of enabled effects; true when at least one effect is enabled.
    bool Refresh();
    // The texture the scene must be rendered into: the first enabled effect's
    // input. Valid after Refresh answered true; null otherwise.
    orvo::Texture* GetInitialRenderTarget() const;
    // Whether at least one enabled effect alters the picture; after Refresh.
    // When none does, the chain would only copy the scene to the back buffer.
    bool ChangesPicture() const;
    // Renders each enabled effect in chain order with its buffers: with
    // `cameraFull` into an output texture, with `cameraWide` for the last one,
    // which draws on the back buffer.
    void Process(nevra::Node* cameraWide, nevra::Node* cameraFull);

    // Grants a scratch buffer of `type` sized `scale` times the wide
    // viewport's share of the screen, and records it in the requester's list.
    // A chain effect's shared requests are served with the chain; any other
    // requester's shared requests are served at every assignment.
    Request* AllocScratchBuffer(BufferType type, AfterEffect* effect, float scale);
    Request* AllocScratchBuffer(BufferType type, ScratchBufferRequester* requester, float scale);
    // Takes the request out of the requester's list and gives its buffer
    // back. A request the requester does not hold is left alone.
    void ReleaseScratchBuffer(Request* request, ScratchBufferRequester* requester);
    // The request's texture; null for a null request and for a shared request
    // no assignment has served yet.
    orvo::Texture* GetTexture(const Request* request) const;

    // A full-screen quad: a two-dimensional sprite from (0, 0) to (1, 1) in a
    // render task without effect, in a node of its own (reference count 0:
    // the caller holds it). `colored` gives it an emitted colour array;
    // `exactTexCoords` leaves out the half-texel shift.
    nevra::Node* CreateQuad(bool colored, bool exactTexCoords);
    nevra::Node* CreateQuad(bool colored, bool exactTexCoords, float width, float height);

    // Copies `source` into `destination` (null: the back buffer) through
    // `camera`, writing only the channels of `colorWriteMask` (red in the high
    // byte: 0xFFFFFFFF all, 0x000000FF alpha only) after clearing the
    // destination to transparent black.
    void Blit(orvo::Texture* destination, orvo::Texture* source, nevra::Node* camera, uint32_t colorWriteMask);

    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }

private:
    using ViewportSlot = Camera::ViewportSignal::Descriptor::FunctionMember<AfterEffectManager>;
    using ResolutionSlot = OrvoModuleBase::ResolutionSignal::Descriptor::FunctionMember<AfterEffectManager>;
    using EffectVector = oxa::Vector<AfterEffect*>;
    using TexturePool = oxa::List<TextureEntry>;
    // In the order they first asked, each once: the walk of an assignment is
    // the same from run to run.
    using RequesterList = oxa::Vector<ScratchBufferRequester*>;

    friend class oxa::SingletonCreator;
    friend class AfterEffect;

    AfterEffectManager();
    ~AfterEffectManager();

    // An effect being destroyed leaves the chain.
    void ForgetEffect(AfterEffect* effect);
    Request* AllocScratchBufferHelper(BufferType type, ScratchBufferRequester* requester, float scale);
    // Null without a current device, which the next Refresh that has one
    // makes up for.
    oxa::RefPtr<orvo::Texture> CreateTexture(float scale, uint32_t width, uint32_t height);
    void RecreateTextures(uint32_t width, uint32_t height);
    // Makes every texture again when the device's render target changed size.
    void FollowDeviceSize();
    TextureEntry* GetNextFreeTemporaryTexture(float scale);
    void GetActiveEffects(EffectVector& effects) const;
    // Whether the enabled effects are still those of the last assignment.
    bool ActiveEffectsMatch() const;
    void AssignBuffers();
    // Serves every request of `requester` from the temporary pool, leaving
    // the entries marked in use.
    void TakeTemporaryTextures(const ScratchBufferRequester& requester);
    static void MarkNotInUse(const ScratchBufferRequester& requester);
    static void ForgetEntries(ScratchBufferRequester& requester);
    // Every effect loses its input and output buffers, and every effect and
    // shared requester the entries of its requests that are not dedicated.
    void ForgetSharedAssignments();
    // The wide viewport changed: the textures follow its share of the screen.
    void OnViewportChanged(const Camera::Viewport& viewport);
    // The render module reports a new back-buffer size.
    void OnChangeResolution(uint32_t width, uint32_t height);

    static inline AfterEffectManager* ms_SingletonInstance = nullptr;

    ResolutionSlot m_ResolutionSlot;
    ViewportSlot m_ViewportSlot;
    bool m_Initialized = false;
    bool m_ReassignNeeded = true;
    // A texture was asked for while no device was current (a device reset
    // leaves none until a camera makes it current again).
    bool m_TexturesMissing = false;
    EffectVector m_ActiveEffects;
    EffectVector m_Effects;
    // The chain found to match the enabled effects, as of these counts of
    // enable steps and of changes to the effect lists: while both read the
    // same, it still does and a frame need not compare it.
    uint64_t m_ListChanges = 0;
    uint64_t m_MatchedEnableChanges = 0;
    uint64_t m_MatchedListChanges = 0;
    bool m_MatchKnown = false;
    TexturePool m_TemporaryPool;
    TexturePool m_DedicatedPool;
    uint32_t m_TexturesGeneration = 0;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    oxa::RefPtr<nevra::Node> m_BlitQuad;
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_BlitEffect;
    RequesterList m_SharedRequesters;
};

} // namespace tavik
