/*
 * Takes the player through a video shown on a panel, either to another node or back to the same
 * one. Start, StartFlyBy and StartNoFadeIn are the ways in; from there signals drive the stages:
 * look-at ended, fade-in ended, last video frame and, when the node stays the same, the end of the
 * return fade. What a run takes (menu, mode, hand, geometry faders, depth of field, layers, paused
 * resources) is remembered in members, so that EndEarly can put it back from whatever stage was
 * reached. A run that ends by itself sets fixed values instead and drops those memories.
 */
#include <ozm_ai_tavik/Transition.h>

#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/Resource.h>

#include <utility>

namespace ai {

namespace {
// The key that skips the video.
constexpr uint32_t kSkipKey = 48;
// How fast the cursor goes to the middle of the view.
constexpr float kCursorToCentreSpeed = 2.0f;

// The last layer to hide by default: the one before the last. With fewer
// than two layers there is none, rather than a count that wraps round.
uint32_t DefaultLastLayer()
{
    const uint32_t layers = NevraNodeGetNumberOfLayers();
    // Five layers give 3; one layer gives 0, where the unsigned 1 - 2 would be 4294967295.
    return layers >= 2 ? layers - 2 : 0;
}

AiMenuManager* FindMenuManager()
{
    if (!ResPtr::ResourceExist("global.menu_manager"))
        return nullptr;
    ResPtr menu("global.menu_manager");
    // The cast gives null for an instance of another class, so callers need one null test for both
    // cases.
    return dynamic_cast<AiMenuManager*>(Ai::GetAiInstance(menu));
}

// Looked up at each use instead of being kept, so a stage that runs after the controls have gone
// gets null and skips them.
AiUserControls* UserControls() { return AiUserControls::HasInstance() ? &AiUserControls::GetInstance() : nullptr; }
} // namespace

// The fader is built from the member m_panel, as the parameter has been moved from by then. This
// needs m_panel to be declared before m_fadeInFader, since members are initialised in the order of
// their declaration.
Transition::Transition(ResPtr panel, ResPtr video, ResPtr fadeInInterpolator, ResPtr returnInterpolator,
                       unsigned long world, unsigned long zone, unsigned long node, float speed,
                       bool skipWithKeyboard)
    : m_panel(std::move(panel)), m_video(std::move(video)), m_speed(speed),
      m_fadeInFader(std::make_unique<PanelCrossFader>(m_panel, std::move(fadeInInterpolator))),
      m_menuManager(FindMenuManager()), m_world(static_cast<uint32_t>(world)), m_zone(static_cast<uint32_t>(zone)),
      m_node(static_cast<uint32_t>(node)), m_lastLayerToHide(DefaultLastLayer()), m_skipWithKeyboard(skipWithKeyboard)
{
    // Without a return interpolator there is no return fader, and a run that stays on its node
    // ends at the last video frame.
    if (returnInterpolator.Exist())
        m_returnFader = std::make_unique<PanelCrossFader>(m_panel, std::move(returnInterpolator));
    NevraNodeSetLayerIndex(m_panel, 0);
}

// The copy builds faders of its own on the same panel and interpolators, because a fader connects
// signals to its own address. Connections, the remembered menu, mode, hand and geometry fader
// states and the name of the paused context are not taken over: giving those back stays with the
// original.
Transition::Transition(const Transition& other)
    : m_panel(other.m_panel), m_video(other.m_video), m_canTransit(other.m_canTransit),
      m_orientAfterSubnode(other.m_orientAfterSubnode), m_speed(other.m_speed),
      m_fadeInFader(std::make_unique<PanelCrossFader>(m_panel, other.m_fadeInFader->Interpolator())),
      m_menuManager(other.m_menuManager), m_orientationModifier(other.m_orientationModifier), m_world(other.m_world),
      m_zone(other.m_zone), m_node(other.m_node), m_updateLastNode(other.m_updateLastNode),
      m_firstLayerToHide(other.m_firstLayerToHide), m_lastLayerToHide(other.m_lastLayerToHide),
      m_moveCursorToCenter(other.m_moveCursorToCenter), m_skipWithKeyboard(other.m_skipWithKeyboard),
      m_canChangeMenuEnable(other.m_canChangeMenuEnable), m_forcePauseResources(other.m_forcePauseResources),
      m_depthOfFieldWasOn(other.m_depthOfFieldWasOn)
{
    m_fadeInFader->EnableFlaresOpacityChange(other.m_fadeInFader->FlaresFollow());
    if (other.m_returnFader) {
        m_returnFader = std::make_unique<PanelCrossFader>(m_panel, other.m_returnFader->Interpolator());
        m_returnFader->EnableFlaresOpacityChange(other.m_returnFader->FlaresFollow());
    }
}

Transition::~Transition() = default;

bool Transition::CanTransit()
{
    bool can = false;
    VariableGetValue(m_canTransit, can);
    return can;
}

// One differing part is enough: from world 1, zone 2, node 10 to 1, 2, 11 is a change. The current
// context is read at each call, so the answer follows both the context and SetDestination.
bool Transition::IsChangingNode() const
{
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetCurrent(world, zone, node);
    return world != m_world || zone != m_zone || node != m_node;
}

// To be called before a start: Activate connects the return fader only if the destination is the
// current node, and the last-frame handler asks again which case it is.
void Transition::SetDestination(unsigned long world, unsigned long zone, unsigned long node)
{
    m_world = static_cast<uint32_t>(world);
    m_zone = static_cast<uint32_t>(zone);
    m_node = static_cast<uint32_t>(node);
}

// Both ends are included: 2 and 4 hide layers 2, 3 and 4, and a first above the last hides none.
// The range must stay the same until the layers are shown again, as HideLayers keeps no copy of
// it.
void Transition::SetLayerToHide(unsigned long first, unsigned long last)
{
    m_firstLayerToHide = static_cast<uint32_t>(first);
    m_lastLayerToHide = static_cast<uint32_t>(last);
}

void Transition::SetTransitionLayer(unsigned long layer) { NevraNodeSetLayerIndex(m_panel, static_cast<uint32_t>(layer)); }

void Transition::EnableFlaresOpacityChange(bool enable)
{
    m_fadeInFader->EnableFlaresOpacityChange(enable);
    if (m_returnFader)
        m_returnFader->EnableFlaresOpacityChange(enable);
}

// Connections are made at each start and dropped by Deactivate, so these shared signals reach the
// object only during a run.
void Transition::Activate()
{
    Connect(OrientationGetSignalEndOfLookAt(), &Transition::OnEndLookAt, 0);
    Connect(VideoGetSignalLastFrame(m_video), &Transition::OnVideoLastFrame, 0);
    Connect(*m_fadeInFader, &Transition::OnEndCrossFadeIn, 0);
    if (!IsChangingNode() && m_returnFader)
        Connect(*m_returnFader, &Transition::OnEndCrossFade, 0);
    if (m_skipWithKeyboard)
        VideoSkipUsingKeyboard(m_video, kSkipKey);
    m_fadeInFader->Visible(false);
    // Read before the switch-off below, or the value to put back would already be the changed one.
    m_depthOfFieldWasOn = AfxDepthOfFieldIsEnabled();
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(false);
    m_holdsDepthOfField = true;
}

void Transition::Deactivate() { m_connections.DisconnectAll(); }

void Transition::Prepare()
{
    Activate();
    HoldMenu();
}

void Transition::HoldMenu()
{
    if (!m_canChangeMenuEnable || !m_menuManager)
        return;
    // Only the first hold records. A second start before the end would find the menu already
    // disabled, and EndEarly would then leave it so. The other holds follow the same rule.
    if (!m_menuWasEnabled)
        m_menuWasEnabled = m_menuManager->Enabled();
    m_menuManager->Enabled(false);
}

// Start does not come through here, so its runs leave m_modeBefore empty and EndEarly does not
// touch the mode.
void Transition::HoldStaticMode()
{
    AiUserControls* const controls = UserControls();
    if (!controls)
        return;
    if (!m_modeBefore)
        m_modeBefore = controls->GetMode();
    controls->SetMode(AiUserControls::GAME_MODE_STATIC);
}

void Transition::TakeControls()
{
    if (AiUserControls* const controls = UserControls()) {
        if (!m_handWasShown)
            m_handWasShown = controls->IsHandShown();
        controls->ShowHand(false, false);
    }
    if (!m_geometryFadersWereEnabled)
        m_geometryFadersWereEnabled = AiGeometryFader::IsEnabled();
    AiGeometryFader::Enable(false);
}

// Only begins the look-at. The fade waits for OnEndLookAt, which knows its own look-at by the
// panel name given here.
void Transition::Start()
{
    if (!CanTransit())
        return;
    Prepare();
    m_fadeInFader->SetState(m_video);
    if (!IsChangingNode()) {
        if (m_returnFader)
            m_returnFader->SetState(m_video);
    } else if (ContextIsCurrentASubnode()) {
        // Cleared only when a subnode is left for another node; a run that returns to the same
        // subnode leaves the variable as it was.
        VariableSetValue(m_orientAfterSubnode, false);
    }
    if (AiUserControls* const controls = UserControls())
        controls->RemoveToFreeLookModifier();
    OrientationLookAt(m_panel.GetName(), m_panel, m_speed, nullptr);
    TakeControls();
}

// There is no look-at here: the fade begins at once from wherever the view stands, and
// OnEndCrossFadeIn carries on as after Start.
void Transition::StartFlyBy()
{
    if (!CanTransit())
        return;
    Prepare();
    m_fadeInFader->SetState(m_video);
    if (AiUserControls* const controls = UserControls())
        controls->RemoveToFreeLookModifier();
    HoldStaticMode();
    m_fadeInFader->Play();
    TakeControls();
}

// The panel gets the video directly and no fade is played; the next frame signal does what the end
// of the fade-in does in the other two runs.
void Transition::StartNoFadeIn()
{
    if (!CanTransit())
        return;
    Prepare();
    PanelSetState(m_panel, m_video);
    if (AiUserControls* const controls = UserControls())
        controls->RemoveToFreeLookModifier();
    HoldStaticMode();
    Connect(EngineGetSignalDoFrame(), &Transition::OnDoFrameNoFadeIn, 5);
    TakeControls();
}

void Transition::OnDoFrameNoFadeIn(uint32_t, uint32_t)
{
    // One frame is enough: left enabled, this would start the video again at every frame.
    m_connections.Disable(EngineGetSignalDoFrame(), this, &Transition::OnDoFrameNoFadeIn);
    // The fader's constructor set the panel's alpha to 0 and no fade raises it here, so it is made
    // opaque by hand.
    GeometrySetBlendAlpha(m_panel, 1.0f);
    PauseContextResources();
    HideLayers(true);
    m_fadeInFader->Visible(true);
    m_fadeInFader->PlayState(m_video);
    m_orientationModifier = OrientationTargetAnimFixed(m_panel);
}

// Other objects' look-ats end on the same signal.
void Transition::OnEndLookAt(const oxa::BasicString& name)
{
    if (name != m_panel.GetName())
        return;
    if (m_moveCursorToCenter)
        CursorMoveToCenter(kCursorToCentreSpeed);
    m_fadeInFader->Play();
}

// The scene keeps moving until the fade is complete; only then are its resources paused and its
// layers hidden. The modifier returned at the end must be kept, as RemoveOrientationModifier needs
// it.
void Transition::OnEndCrossFadeIn(PanelCrossFader* fader)
{
    if (fader != m_fadeInFader.get())
        return;
    PauseContextResources();
    HideLayers(true);
    m_fadeInFader->Visible(true);
    m_fadeInFader->PlayState(m_video);
    m_orientationModifier = OrientationTargetAnimFixed(m_panel);
}

// There are three ways on: fade back to the same node, give the same node back at once, or change
// to another node.
void Transition::OnVideoLastFrame(tavik::Resource*)
{
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(m_depthOfFieldWasOn);
    m_holdsDepthOfField = false;
    if (IsChangingNode() || m_forcePauseResources)
        ResumeContextResources();
    if (!IsChangingNode()) {
        if (m_returnFader) {
            // The return fade's end finishes the transition.
            m_returnFader->Play();
            // The layers come back as the fade starts, so that the node is there behind the panel
            // while it fades.
            HideLayers(false);
            return;
        }
        // Nothing to fade back with: give the node back at once.
        HideLayers(false);
        EndTransition();
        m_fadeInFader->Visible(false);
        return;
    }
    // Disconnected before the change, so that no later signal can bring this run back to an
    // earlier stage.
    Deactivate();
    RemoveOrientationModifier();
    if (m_canChangeMenuEnable && m_menuManager)
        m_menuManager->Enabled(true);
    AiGeometryFader::Enable(true);
    if (AiUserControls* const controls = UserControls()) {
        controls->ShowHand(true, false);
        controls->PauseHandFadeUntilActivate(true);
    }
    // Everything but the layers is given back before the change. The layers
    // stay off behind the panel until the owner is deactivated by the change
    // and ends the transition, so that the next node is drawn whole; a
    // vetoed change leaves the panel on its last frame and the layers off.
    ReleaseHolds();
    if (m_updateLastNode)
        ContextChange(m_world, m_zone, m_node);
    else
        ContextChangeNoLastNodeUpdate(m_world, m_zone, m_node);
}

void Transition::OnEndCrossFade(PanelCrossFader* fader)
{
    if (fader != m_returnFader.get())
        return;
    HideLayers(false);
    GiveControlsBack();
    m_returnFader->Visible(false);
}

// Leaves the layers as they are; OnVideoLastFrame shows them before calling this.
void Transition::EndTransition() { GiveControlsBack(); }

// Sets fixed values, not the remembered ones: free look, menu and geometry faders on, hand shown.
// The memories go last, so that a later EndEarly cannot bring back the older states over these.
void Transition::GiveControlsBack()
{
    Deactivate();
    RemoveOrientationModifier();
    if (AiUserControls* const controls = UserControls())
        controls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    if (m_canChangeMenuEnable && m_menuManager)
        m_menuManager->Enabled(true);
    AiGeometryFader::Enable(true);
    if (AiUserControls* const controls = UserControls())
        controls->ShowHand(true, false);
    ReleaseHolds();
}

// Forgets without restoring, so it belongs after the values have been given back. The empty
// optionals let the next start record afresh.
void Transition::ReleaseHolds()
{
    m_menuWasEnabled.reset();
    m_geometryFadersWereEnabled.reset();
    m_handWasShown.reset();
    m_modeBefore.reset();
}

// May be called at any stage, or with no run at all: each step tests its own flag or optional, and
// a second call finds nothing left to undo.
void Transition::EndEarly()
{
    // Comes first, so that a signal raised by the steps below cannot carry the run to its next
    // stage.
    Deactivate();
    m_fadeInFader->Cancel();
    if (m_returnFader)
        m_returnFader->Cancel();
    RemoveOrientationModifier();
    if (m_layersHidden)
        HideLayers(false);
    if (m_pausedContext) {
        // Looked up by the name recorded at the pause, since the current context may be another
        // one by now. If it is gone there is nothing to resume.
        if (tavik::Resource* const context = tavik::Resource::GetResource(m_pausedContext->c_str()))
            SetPaused(*context, m_video.GetPtr(), false);
        m_pausedContext.reset();
    }
    if (m_holdsDepthOfField && AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(m_depthOfFieldWasOn);
    m_holdsDepthOfField = false;
    // The menu manager may have gone since the start: found again by name.
    if (m_menuWasEnabled) {
        if (AiMenuManager* const menu = FindMenuManager())
            menu->Enabled(*m_menuWasEnabled);
    }
    if (m_geometryFadersWereEnabled)
        AiGeometryFader::Enable(*m_geometryFadersWereEnabled);
    if (AiUserControls* const controls = UserControls()) {
        if (m_modeBefore)
            controls->SetMode(static_cast<AiUserControls::GameMode>(*m_modeBefore));
        if (m_handWasShown)
            controls->ShowHand(*m_handWasShown, false);
    }
    ReleaseHolds();
}

void Transition::RemoveOrientationModifier()
{
    // 0 stands for no modifier, so a repeated call removes nothing twice.
    if (m_orientationModifier != 0)
        OrientationRemoveModifier(m_orientationModifier);
    m_orientationModifier = 0;
}

// Counted up to the last layer without stepping past it, so that a last
// layer at the top of the range ends the loop.
void Transition::HideLayers(bool hide)
{
    // EndEarly reads this to know whether layers are still to be shown.
    m_layersHidden = hide;
    for (uint32_t layer = m_firstLayerToHide; layer <= m_lastLayerToHide; ++layer) {
        NevraNodeEnableLayerIndex(layer, !hide);
        if (layer == m_lastLayerToHide)
            break;
    }
}

void Transition::PauseContextResources() { SetContextResourcesPaused(true); }
void Transition::ResumeContextResources() { SetContextResourcesPaused(false); }

void Transition::SetContextResourcesPaused(bool pause)
{
    // On a return to the same node its resources run on behind the video, unless the pause is
    // forced.
    if (!IsChangingNode() && !m_forcePauseResources)
        return;
    oxa::BasicString name;
    ContextGetCurrent(name);
    if (tavik::Resource* const context = tavik::Resource::GetResource(name.c_str()))
        SetPaused(*context, m_video.GetPtr(), pause);
    if (pause)
        m_pausedContext = name;
    else
        m_pausedContext.reset();
}

// Depth first over the children; the video, sounds, logic and command
// blocks go on playing, but their children are walked all the same.
void Transition::SetPaused(tavik::Resource& resource, const tavik::Resource* video, bool pause)
{
    // Only what lies below the given resource is paused or resumed, not the resource itself.
    const tavik::ResourceHolder& children = resource.GetHolder();
    for (auto entry = children.Begin(); entry != children.End(); ++entry) {
        tavik::Resource* const child = entry->second;
        if (!child)
            continue;
        if (child->IsInstanceOf(ResourceClass()) && child != video && !child->IsInstanceOf(SoundClass()) &&
            !child->IsInstanceOf(AiClass()) && !child->IsInstanceOf(CommandBlockClass())) {
            if (pause)
                child->Pause();
            else
                child->Resume();
        }
        SetPaused(*child, video, pause);
    }
}

} // namespace ai
