/*
 * Switches texture-box layers between named states and carries the state of the default layer over
 * to the z-boxes and layer masks of the current context. A state request goes through
 * LayerSetState, which may first call itself to pass through a default state, then applies the
 * state, then updates the followers. Followers refuse a direct request and are changed through the
 * default layer instead. The remaining functions forward to the layer, to its geometry, or to the
 * one renderer that holds the mask blend mode.
 */
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>

#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderer.h>

#include <list>
#include <string>
#include <string_view>

namespace ai {

namespace {

constexpr const char* kDefaultState = "state_default";
constexpr const char* kLightsetDefaultState = "state_ls_default";
constexpr const char* kDefaultLayer = "layer_default";
// Light-set states are named "state_ls..."; a follower knows them as the
// same name without "ls_".
constexpr const char* kLightsetPrefix = "state_ls";
constexpr const char* kLightsetFollowerPrefix = "state_ls_";

tavik::TextureBox* LayerOf(ResPtr& handle) { return handle.Cast<tavik::TextureBox>(); }

bool IsLightsetState(const oxa::BasicString& state) { return state.compare(0, 8, kLightsetPrefix) == 0; }

bool IsDefaultState(const oxa::BasicString& state)
{
    return state == kDefaultState || state == kLightsetDefaultState;
}

// Compares against the names the layer itself enumerates, so the answer depends on the layer: some
// have a light-set default state and others do not.
bool HasState(const tavik::TextureBox& layer, const char* state)
{
    std::list<std::string> states;
    layer.EnumerateStates(states);
    for (const std::string& name : states)
        if (name == state)
            return true;
    return false;
}

tavik::TextureBoxRenderer* Renderer()
{
    return tavik::OrvoModuleBase::GetSingletonInstance()->GetTBoxRenderer();
}

// The z-boxes and layer masks of the current context take the default
// layer's state, a light-set state under its plain name.
void SetFollowersState(const oxa::BasicString& state)
{
    oxa::BasicString contextName;
    ContextGetCurrent(contextName);
    // Before any node is entered there is nobody to follow.
    if (contextName.empty())
        return;
    ResPtr context(contextName);
    ResPtrList layers;
    context.GetChildren(layers, LayerClass());
    oxa::BasicString followed = state;
    // state_ls_night becomes state_night: erasing 3 characters at place 6 takes out the ls_ and
    // keeps state_ in front. Names without the full nine-character prefix are passed on unchanged.
    if (followed.compare(0, 9, kLightsetFollowerPrefix) == 0)
        followed.erase(6, 3);
    for (ResPtr& handle : layers) {
        tavik::TextureBox* const follower = LayerOf(handle);
        // The default flag needs just one comparison here, because state_ls_default has already
        // become state_default. The state is set on the follower directly, since LayerSetState
        // returns early for these two kinds.
        if (follower->IsZBox() || follower->IsLayerMask())
            follower->SetState(followed.c_str(), followed == kDefaultState);
    }
}

} // namespace

const ozm_base::Class* LayerClass() { return tavik::TextureBox::GetStaticType(); }

void LayerSetVisible(ResPtr& handle, bool visible) { GeometrySetVisibility(handle, visible); }
bool LayerIsVisible(ResPtr& handle) { return GeometryIsVisible(handle); }

void LayerSetState(ResPtr& handle, const oxa::BasicString& state)
{
    tavik::TextureBox* const layer = LayerOf(handle);
    // Z-boxes and masks take their state from the default layer, so a request aimed at one of them
    // is dropped without a warning.
    if (layer->IsZBox() || layer->IsLayerMask())
        return;

    // From one specific state to another, or across the two kinds, the
    // layer passes through the default state of the new kind.
    if (!IsDefaultState(state)) {
        // The name is copied into a string of its own, so it stays the state from before the
        // nested call below changes the layer.
        const oxa::BasicString current = layer->GetCurrentStateName();
        const bool newLightset = IsLightsetState(state);
        // From state_a to state_b the current state is not a default, so the layer goes through a
        // default first. From state_default to state_a it goes straight there. From state_default
        // to state_ls_b the kinds differ, so the detour is taken.
        if (IsLightsetState(current) != newLightset || !IsDefaultState(current)) {
            // A layer without a light-set default falls back to state_default, even when the
            // requested state is a light-set one.
            const bool lightsetDefault = newLightset && HasState(*layer, kLightsetDefaultState);
            // The nested call asks for a default state and so skips this branch: the recursion is
            // one level deep. On the default layer it also takes the followers through the default
            // state before they get the final one.
            LayerSetState(handle, oxa::BasicString(lightsetDefault ? kLightsetDefaultState : kDefaultState));
        }
    }

    layer->SetState(state.c_str(), IsDefaultState(state));

    // This runs after the layer's own change and compares the short name, so the default layer of
    // whichever context is recognised. The followers, however, are looked up in the current
    // context, not in the context of this handle.
    if (std::string_view(handle.GetShortName()) == kDefaultLayer)
        SetFollowersState(state);
}

void LayerEnumerateStates(ResPtr& handle, oxa::List<oxa::BasicString>& out)
{
    std::list<std::string> states;
    LayerOf(handle)->EnumerateStates(states);
    // Names are appended, so anything the caller already had in the list stays in front of them.
    for (const std::string& state : states)
        out.emplace_back(state.c_str());
}

const char* LayerGetCurrentStateName(ResPtr& handle) { return LayerOf(handle)->GetCurrentStateName(); }
const char* LayerGetName(ResPtr& handle) { return LayerOf(handle)->GetName(); }
void LayerMaskShow(ResPtr& handle, bool show) { LayerOf(handle)->ShowLayerExtractionMask(show); }
bool LayerIsLayerExtractMask(ResPtr& handle) { return LayerOf(handle)->IsLayerMask(); }

void LayerSetFaceVisibility(ResPtr& handle, uint32_t face, bool visible)
{
    LayerOf(handle)->SetFaceVisibility(face, visible);
}

void LayerSetSliceVisibility(ResPtr& handle, uint32_t face, uint32_t first, uint32_t second, bool visible)
{
    LayerOf(handle)->SetSliceVisibility(face, first, second, visible);
}

void LayerMaskUseOldBlendMode(bool useOld)
{
    tavik::TextureBoxRenderer* const renderer = Renderer();
    if (!renderer) {
        AI_WARNING("The layer-mask blend mode cannot be set before the rendering module is started.");
        return;
    }
    renderer->SetOldMaskBlendMode(useOld);
}

// Without a renderer the answer is false, the same as when the old mode is switched off.
bool LayerMaskIsUsingOldBlendMode()
{
    const tavik::TextureBoxRenderer* const renderer = Renderer();
    return renderer && renderer->GetOldMaskBlendMode();
}

void RegisterCommandsLayer()
{
    // Script texts reach the command as plain texts.
    CommandManager::AddCommand(MakeCommand("LayerSetState", +[](ResPtr& handle, const char* state) {
        LayerSetState(handle, oxa::BasicString(state));
    }));
    CommandManager::AddCommand(MakeCommand("LayerMaskShow", &LayerMaskShow));
    CommandManager::AddCommand(MakeCommand("LayerSetFaceVisibility", &LayerSetFaceVisibility));
    CommandManager::AddCommand(MakeCommand("LayerSetSliceVisibility", &LayerSetSliceVisibility));
    CommandManager::AddCommand(MakeCommand("LayerMaskUseOldBlendMode", &LayerMaskUseOldBlendMode));
    CommandManager::AddCommand(MakeCommand("LayerMaskIsUsingOldBlendMode", &LayerMaskIsUsingOldBlendMode));
}

} // namespace ai
