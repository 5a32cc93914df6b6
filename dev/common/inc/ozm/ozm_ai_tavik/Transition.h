#pragma once

#include <ozm_ai_tavik/PanelCrossFader.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/AllocationOperators.h>
#include <base/SlotHolder.h>
#include <base/String.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace tavik {
class Resource;
}

namespace ai {

class AiMenuManager;

// One journey from the current node to a destination through a transition
// panel: the camera turns to the panel, the panel fades in, the scene pauses
// behind it and the video plays on it; then the context change is requested
// or, for the current node, the panel fades out and control comes back.
class Transition {
public:
    // The return interpolator may be an empty handle; it is used only when
    // it names a resource. `speed` is the camera's turning speed toward the
    // panel; `skipWithKeyboard` lets the player skip the video.
    Transition(ResPtr panel, ResPtr video, ResPtr fadeInInterpolator, ResPtr returnInterpolator, unsigned long world,
               unsigned long zone, unsigned long node, float speed, bool skipWithKeyboard);
    // A copy has faders of its own on the same panel and interpolators, and
    // none of the original's connections.
    Transition(const Transition& other);
    Transition& operator=(const Transition&) = delete;
    virtual ~Transition();

    OXA_GENERAL_ALLOCATION_OPERATORS

    void Start();
    void StartFlyBy();
    void StartNoFadeIn();
    // Ends a transition that its owner gives up while it runs (its node
    // left or its logic deactivated): its fades stop and it gives back what
    // it took and has not given back yet, as it was before the start: the
    // scene's layers, pause and depth of field, the camera's modifier, the
    // menus, the geometry faders and the hand and mode of the controls. The
    // services are looked up again, since the owner may be going with its
    // node. Nothing is left to give back once the change to another node is
    // asked for or control has come back, so a finished transition is left
    // as it is. The owner calls it while the context is still valid, never
    // from a destructor.
    void EndEarly();

    bool CanTransit();
    bool IsChangingNode() const;

    void SetDestination(unsigned long world, unsigned long zone, unsigned long node);
    void SetLayerToHide(unsigned long first, unsigned long last);
    void SetTransitionLayer(unsigned long layer);
    void EnableFlaresOpacityChange(bool enable);
    void MoveCursorToCenter(bool move) { m_moveCursorToCenter = move; }
    void IsUpdatingLastNode(bool update) { m_updateLastNode = update; }
    void CanChangeMenuEnable(bool change) { m_canChangeMenuEnable = change; }
    void ForcePauseResources(bool force) { m_forcePauseResources = force; }

    ResPtr& GetPanel() { return m_panel; }
    ResPtr& GetVideo() { return m_video; }
    uint32_t FirstLayerToHide() const { return m_firstLayerToHide; }
    uint32_t LastLayerToHide() const { return m_lastLayerToHide; }
    bool HasReturnFader() const { return m_returnFader != nullptr; }

    void OnEndLookAt(const oxa::BasicString& name);
    void OnEndCrossFadeIn(PanelCrossFader* fader);
    void OnVideoLastFrame(tavik::Resource* video);
    void OnEndCrossFade(PanelCrossFader* fader);

protected:
    void Activate();
    void Deactivate();
    void EndTransition();
    void PauseContextResources();
    void ResumeContextResources();

private:
    // Through the logic's guarded slots: a step that fails is reported and
    // the signal's other listeners still run.
    template <class Desc, uint32_t Levels>
    void Connect(oxa::Signal<Desc, Levels>& signal,
                 typename Desc::template FunctionMember<Transition>::Function handler, uint32_t level)
    {
        m_connections.ConnectWith<detail::Guarded<Desc, Transition>>(signal, this, handler, level);
    }

    // What every start shares: the connections, the menu and the panel's
    // video.
    void Prepare();
    // The controls handed over to the transition, and back.
    void TakeControls();
    void GiveControlsBack();
    void HideLayers(bool hide);
    void RemoveOrientationModifier();
    void OnDoFrameNoFadeIn(uint32_t timeStep, uint32_t frame);
    void SetContextResourcesPaused(bool pause);
    void SetPaused(tavik::Resource& resource, const tavik::Resource* video, bool pause);
    // Each kept from the first start that took it, for the early end.
    void HoldMenu();
    void HoldStaticMode();
    // Forgets the held state once it is given back.
    void ReleaseHolds();

    ResPtr m_panel;
    ResPtr m_video;
    ResPtr m_canTransit{"global.state.game.can_transit"};
    ResPtr m_orientAfterSubnode{"global.state.game.can_orient_after_subnode"};
    float m_speed;
    std::unique_ptr<PanelCrossFader> m_fadeInFader;
    std::unique_ptr<PanelCrossFader> m_returnFader;
    AiMenuManager* m_menuManager = nullptr;
    uint32_t m_orientationModifier = 0;
    uint32_t m_world;
    uint32_t m_zone;
    uint32_t m_node;
    bool m_updateLastNode = true;
    uint32_t m_firstLayerToHide = 1;
    uint32_t m_lastLayerToHide;
    oxa::SlotHolder m_connections;
    bool m_moveCursorToCenter = true;
    bool m_skipWithKeyboard;
    bool m_canChangeMenuEnable = true;
    bool m_forcePauseResources = false;
    bool m_depthOfFieldWasOn = false;
    // What a running transition holds until it gives it back, each with the
    // state from before it took it; a copy holds none of it.
    bool m_holdsDepthOfField = false;
    std::optional<bool> m_menuWasEnabled;
    std::optional<bool> m_geometryFadersWereEnabled;
    std::optional<bool> m_handWasShown;
    // The user controls' game mode, when a start set it.
    std::optional<uint32_t> m_modeBefore;
    bool m_layersHidden = false;
    // The context whose resources are paused, by name: the current one may
    // have changed by the time they are resumed.
    std::optional<oxa::BasicString> m_pausedContext;
};

} // namespace ai
