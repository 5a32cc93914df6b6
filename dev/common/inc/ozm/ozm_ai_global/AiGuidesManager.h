#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RandomUniform.h>
#include <base/SlotHolder.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {
class Resource;
class VolmActor;
class VolmClip;
}

namespace ai {

class AiGeometryColorController;
class AiGeometryFader;
class AiSplinePath;

// The puzzle of the three guides. Of each kind (fire, water, wind) the init
// file lists guides bound to nodes, and one of them at a time is the kind's
// current guide, the one waiting for the player. Only the kind the player's
// personality names accepts an offering: the carried particle of the
// matching element, given by a click on the guide. Every other meeting makes
// the guide flee: the camera turns to it, it hides, and the kind's current
// guide moves to another of its nodes. The current guides' positions live in
// global state variables, so they travel with saved games. There is one.
class AiGuidesManager : public Ai, public LogicSingleton<AiGuidesManager> {
public:
    static constexpr char kInstanceName[] = "AiGuidesManager";
    static Ai* Create();

    // A kind's code is the personality value that selects it.
    enum GuideKind : uint32_t { KIND_WIND = 0, KIND_WATER = 1, KIND_FIRE = 2 };
    // The kinds in the order every operation treats them.
    static constexpr uint32_t kKindCount = 3;
    enum KindSlot : uint32_t { SLOT_FIRE = 0, SLOT_WATER = 1, SLOT_WIND = 2 };
    // A position no guide has been chosen for.
    static constexpr uint8_t kUnsetPosition = 255;
    // Adjacent guides nest as the init file says, but no deeper than this:
    // far beyond what the puzzle needs, and a corrupt file cannot exhaust the
    // stack.
    static constexpr uint32_t kMaxAdjacentDepth = 8;
    // The element (the carried particle's emitter type) a kind accepts: its
    // numbering differs from the kinds'.
    static uint32_t AcceptedEmitterType(GuideKind kind);
    // Whether the carried particle is in the hand.
    static bool IsCarrying();

    class Guide;
    using GuideList = std::vector<std::unique_ptr<Guide>>;

    // One appearance of a guide at one node. A guide may own an adjacent
    // guide of its kind, bound to a neighbouring node from which it is seen
    // too; activation, visibility, pausing and resuming are passed on to it.
    // Guides are no logic objects: the manager owns and drives them.
    class Guide {
    public:
        OXA_GENERAL_ALLOCATION_OPERATORS

        explicit Guide(GuideKind kind) : m_kind(kind) {}
        Guide(const Guide&) = delete;
        Guide& operator=(const Guide&) = delete;
        virtual ~Guide();

        virtual void Activate();
        virtual void Desactivate();
        virtual void OnDoFrame(uint32_t timeStep, uint32_t frame);
        // Takes the offering when the player carries the kind's element and
        // the hotspot is enabled; any other click is left to others.
        virtual void OnHotspotClick(tavik::Resource* resource, bool& handled, bool& stop);
        virtual void OnEndLookAt(const oxa::BasicString& name);
        virtual void OnPathEnd(uint32_t index);
        virtual void Pause();
        virtual void Resume();
        virtual void OnFlareFadeInFinished(tavik::Resource* resource);
        virtual void OnFlareFadeOutFinished(tavik::Resource* resource);
        virtual void OnFlareFadeInValueChanged(tavik::Resource* resource, ozm_base::Any& value);
        virtual void OnFlareFadeOutValueChanged(tavik::Resource* resource, ozm_base::Any& value);
        virtual void EnableHotspot(bool enable) { m_hotspotEnabled = enable; }
        // `depth` counts the adjacent guides above this one.
        virtual void LoadInitStruct(InitStruct& init, uint32_t depth = 0);
        virtual void Visible(bool visible);
        virtual void Show(bool show);
        virtual void DeleteAdjacentGuide() { m_adjacentGuide.reset(); }

        // Whether the guide's node is the current context.
        bool IsAtCurrentNode() const;

        GuideKind GetKind() const { return m_kind; }
        const oxa::BasicString& GetGuideNode() const { return m_guideNode; }
        bool IsAdjacent() const { return m_isAdjacent; }
        bool IsValidAtStart() const { return m_isValidAtStart; }
        bool IsActive() const { return m_active; }
        bool IsHotspotEnabled() const { return m_hotspotEnabled; }
        float GetPitch() const { return m_pitch; }
        float GetYaw() const { return m_yaw; }
        float GetOffrandLift() const { return m_offrandLift; }
        Guide* GetAdjacentGuide() const { return m_adjacentGuide.get(); }
        float GetFlareAlphaMax() const { return m_flareAlphaMax; }
        uint32_t GetKindConnectionCount() const { return m_kindRegistry.GetCount(); }

    protected:
        // The kind's own keys, read after the common ones.
        virtual void LoadKindInitStruct(InitStruct& init) = 0;
        // A new guide of the same kind, for the adjacent guide.
        virtual std::unique_ptr<Guide> MakeAdjacent() const = 0;
        // The key of the adjacent guide's scope.
        virtual const char* AdjacentScope() const = 0;

        // The common activation of the kinds.
        void ActivateCommon();
        // The flare fader's maximum alpha scaled by a fade value.
        void ScaleFlare(const ozm_base::Any& value);

        // Connects one of the guide's own handlers, moving it to the front
        // of the level when it is connected already.
        template <class Desc, uint32_t Levels, class Object>
        void ConnectOwn(oxa::Signal<Desc, Levels>& signal, Object* object,
                        typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
        {
            m_ownConnections.Disconnect(signal, object, handler);
            m_ownConnections.ConnectWith<detail::Guarded<Desc, Object>>(signal, object, handler, level);
        }
        template <class Desc, uint32_t Levels, class Object>
        void DisconnectOwn(oxa::Signal<Desc, Levels>& signal, Object* object,
                           typename Desc::template FunctionMember<Object>::Function handler)
        {
            m_ownConnections.Disconnect(signal, object, handler);
        }
        // Connects a kind's handler through the kind registry.
        template <class Desc, uint32_t Levels, class Object>
        void ConnectKind(oxa::Signal<Desc, Levels>& signal, Object* object,
                         typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
        {
            m_kindRegistry.ConnectWith<detail::Guarded<Desc, Object>>(signal, object, handler, level);
        }
        // The fade handlers' value: the float held, a double as float, else 1.
        static float FadeValue(const ozm_base::Any& value);

        oxa::BasicString m_guideNode;
        bool m_isAdjacent = false;
        bool m_isValidAtStart = false;
        bool m_active = false;
        ResPtr m_linearFade;
        float m_pitch = 0.0f;
        float m_yaw = 0.0f;
        float m_offrandLift = 0.0f;
        ResPtr m_guideHotspot;
        bool m_hotspotEnabled = false;
        std::unique_ptr<Guide> m_adjacentGuide;
        ResPtr m_splinePathRes;
        AiSplinePath* m_splinePath = nullptr;
        ResPtr m_offrandWaypoint;
        ResPtr m_psFlash;
        ResPtr m_flashFlare;
        ResPtr m_flareFaderRes;
        AiGeometryFader* m_flareFader = nullptr;
        ResPtr m_psSparks;
        float m_flareAlphaMax = 0.0f;
        // The eight own connections: per-frame, end of look-at, hotspot
        // click, path end, fade-in and fade-out finished and values.
        oxa::SlotHolder m_ownConnections;
        oxa::SlotHolder m_kindRegistry;
        GuideKind m_kind;
    };

    class FireGuide : public Guide {
    public:
        FireGuide() : Guide(KIND_FIRE) {}
        ~FireGuide() override;
        void Activate() override;
        void Visible(bool visible) override;
        void Show(bool show) override;
        void OnFadeValueChanged(tavik::Resource* resource, ozm_base::Any& value);

        bool IsHeatAmplitudePending() const { return m_heatAmplitudePending; }
        float GetHeatAmplitude() const { return m_heatAmplitude; }

    protected:
        void LoadKindInitStruct(InitStruct& init) override;
        std::unique_ptr<Guide> MakeAdjacent() const override { return std::make_unique<FireGuide>(); }
        const char* AdjacentScope() const override { return "m_adjacentFireGuide"; }

    private:
        ResPtr m_psSmoke;
        ResPtr m_psSmokeRenderer;
        ResPtr m_psSparkOrbital;
        ResPtr m_psSparkOrbitalRenderer;
        ResPtr m_psSparkOrbitalDummy;
        struct FireGeometry {
            ResPtr m_geometry;
            void Serialize(InitStruct& init);
        };
        std::vector<FireGeometry> m_fireGeometries;
        ResPtr m_fireRipple;
        ResPtr m_heat;
        bool m_heatAmplitudePending = true;
        float m_heatAmplitude = 0.0f;
    };

    class WaterGuide : public Guide {
    public:
        WaterGuide() : Guide(KIND_WATER) {}
        ~WaterGuide() override;
        void Activate() override;
        void Visible(bool visible) override;
        void Show(bool show) override;
        void OnFadeValueChanged(tavik::Resource* resource, ozm_base::Any& value);
        void OnClipFinished(tavik::VolmActor* actor, tavik::VolmClip* clip);

    protected:
        void LoadKindInitStruct(InitStruct& init) override;
        std::unique_ptr<Guide> MakeAdjacent() const override { return std::make_unique<WaterGuide>(); }
        const char* AdjacentScope() const override { return "m_adjacentWaterGuide"; }

    private:
        ResPtr m_actor;
        ResPtr m_clipMoveLeftRight;
        ResPtr m_clipHide;
        ResPtr m_wave;
        ResPtr m_waterDrip;
        ResPtr m_psSplash[3];
        ResPtr m_emitSplash[3];
        ResPtr m_psSplashRenderer[3];
        ResPtr m_psGeyser;
        ResPtr m_psGeyserRenderer;
    };

    class WindGuide : public Guide {
    public:
        WindGuide() : Guide(KIND_WIND) {}
        ~WindGuide() override;
        void Activate() override;
        void Visible(bool visible) override;
        void Show(bool show) override;
        void OnFadeValueChanged(tavik::Resource* resource, ozm_base::Any& value);

    protected:
        void LoadKindInitStruct(InitStruct& init) override;
        std::unique_ptr<Guide> MakeAdjacent() const override { return std::make_unique<WindGuide>(); }
        const char* AdjacentScope() const override { return "m_adjacentWindGuide"; }

    private:
        ResPtr m_psDustOrbital;
        ResPtr m_psDustOrbitalRenderer;
        ResPtr m_psGeyser;
        ResPtr m_psGeyserRenderer;
        ResPtr m_psPollenOrbital;
        ResPtr m_psPollenOrbitalRenderer;
        ResPtr m_psOrbital;
        ResPtr m_psOrbitalRenderer;
        ResPtr m_tornado;
        ResPtr m_tornadoRipple;
    };

    AiGuidesManager();
    AiGuidesManager(const AiGuidesManager&) = delete;
    AiGuidesManager& operator=(const AiGuidesManager&) = delete;
    ~AiGuidesManager() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    void UpdatePersonality();
    void GuidePuzzleWon();
    bool IsGuidePuzzleWon() const;
    void UpdateGuideSavePoint();

    void SetGuidesStartPosition();
    void LoadGuidesStartPosition();
    void MoveFireGuide() { MoveGuide(SLOT_FIRE); }
    void MoveWaterGuide() { MoveGuide(SLOT_WATER); }
    void MoveWindGuide() { MoveGuide(SLOT_WIND); }

    void UpdateGuideHotspot();
    void UpdateGuideVisibility();
    void ManageGuideAppearance(bool afterKill);
    void ManageLookAtGuide();

    void Visible(bool visible);
    void Show(bool show);
    void ForceEnableGuideHotspot();

    AiGeometryColorController* GetOffrandColorController() const { return m_colorController; }
    ResPtr& GetOffrandEffect() { return m_offrandEffect; }
    ResPtr& GetOffrandEffectEmitterDummy() { return m_offrandEffectEmitterDummy; }
    ResPtr& GetPuzzleWonVariable() { return m_puzzleWonVariable; }

    void OnActivateContext(uint32_t world, uint32_t zone, uint32_t node);
    void OnDesactivateContext(uint32_t world, uint32_t zone, uint32_t node);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnEndLookAt(const oxa::BasicString& name);
    void OnPickedParticleKill();

    // Whether a context name is the current context's.
    static bool IsAtCurrentNode(const oxa::BasicString& node);

    // The state, for the world logic and the tests. Kinds by slot, in the
    // order fire, water, wind.
    const GuideList& GetGuides(KindSlot slot) const { return m_kinds[slot].guides; }
    Guide* GetCurrentGuide(KindSlot slot) const { return m_kinds[slot].current; }
    uint8_t GetPosition(KindSlot slot) const { return m_kinds[slot].position; }
    uint32_t GetPersonality() const { return m_personality; }
    bool IsTestDone() const { return m_testDone; }
    bool IsPaused() const { return m_paused; }

private:
    struct Kind {
        GuideList guides;
        Guide* current = nullptr;
        uint8_t position = kUnsetPosition;
    };
    // What tells the kinds apart: code, look-at when fleeing, the variable
    // of the position.
    struct KindTraits {
        GuideKind code;
        const char* fleeLookAt;
        const char* positionVariable;
    };
    static const KindTraits kKindTraits[kKindCount];

    void MoveGuide(KindSlot slot);
    void ReadGuideList(InitStruct& init, KindSlot slot, const char* name);
    // Every guide of the three lists, in order.
    template <class Function>
    void ForEachGuide(Function&& function)
    {
        for (Kind& kind : m_kinds)
            for (const std::unique_ptr<Guide>& guide : kind.guides)
                function(*guide);
    }
    // Whether a kind's current guide is at the current node.
    bool IsCurrentAtNode(KindSlot slot) const;

    Kind m_kinds[kKindCount];
    bool m_paused = false;
    ResPtr m_personalityVariable;
    ResPtr m_testDoneVariable;
    ResPtr m_puzzleWonVariable;
    uint32_t m_personality = 0;
    bool m_testDone = false;
    ResPtr m_colorControllerRes;
    AiGeometryColorController* m_colorController = nullptr;
    ResPtr m_offrandEffect;
    ResPtr m_offrandEffectEmitterDummy;
    oxa::RandomUniform m_random{0};
};

} // namespace ai
