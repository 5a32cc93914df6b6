/*
 * Fades a geometry's alpha, diffuse colour and emitted colour by passing on the values of
 * interpolators. Each channel has its own list of states, and SwitchToNextState moves all three on
 * by one, connects the current interpolators and plays them. Their value signals then drive the
 * handlers, which write to m_geometry. The three variants differ only in the call that receives
 * the alpha. Connections are kept in one shared list and dropped before each switch and on
 * deactivation, so an interpolator left behind no longer reaches the geometry.
 */
#include <ozm_ai_global/AiGeometryColorController.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Warning.h>

#include <cstdio>

namespace ai {

namespace {

// "<count key>" then "<state key>[i]" for each state, appended in order.
void ReadStates(InitStruct& init, const char* countKey, const char* stateKey, AiGeometryColorController::StateList& states)
{
    uint32_t count = 0;
    init.ReadMember(countKey, count, 0u);
    // Each state takes an entry: a count beyond the file cannot be meant.
    count = init.ClampCount(count);
    // An entry is added even when its key is absent, so place i in the list matches key [i]. The
    // longest state key takes 41 characters with a ten-digit index, which fits the buffer. The
    // list is not emptied first, so a second load would add to it.
    for (uint32_t i = 0; i < count; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "%s[%u]", stateKey, i);
        ResPtr state;
        init.ReadMember(key, state, ResPtr(""));
        states.push_back(state);
    }
}

// Element to next element, last element to the end, end to the first.
AiGeometryColorController::StateList::iterator Step(AiGeometryColorController::StateList& states,
                                                   AiGeometryColorController::StateList::iterator current)
{
    // The end is a stop of its own at which nothing plays. Two states give first, second, none,
    // then first again, while a channel with one state alternates between it and none, so channels
    // with lists of different lengths drift apart. An empty list stays at its end.
    return current == states.end() ? states.begin() : std::next(current);
}

} // namespace

const ozm_base::Class AiGeometryColorController::ms_class("AiGeometryColorController", Ai::GetStaticType(), 0,
                                                          nullptr);
// The variants' records name the logic base, not the controller: type tests
// against the controller's record do not take them.
const ozm_base::Class AiGeometryColorControllerPSSprite::ms_class("AiGeometryColorControllerPSSprite",
                                                                  Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiGeometryColorControllerVertexAlpha::ms_class("AiGeometryColorControllerVertexAlpha",
                                                                     Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiGeometryColorControllerModulateVertexAlpha::ms_class(
    "AiGeometryColorControllerModulateVertexAlpha", Ai::GetStaticType(), 0, nullptr);

Ai* AiGeometryColorController::Create() { return CreateLogic<AiGeometryColorController>(); }
Ai* AiGeometryColorControllerPSSprite::Create() { return CreateLogic<AiGeometryColorControllerPSSprite>(); }
Ai* AiGeometryColorControllerVertexAlpha::Create() { return CreateLogic<AiGeometryColorControllerVertexAlpha>(); }
Ai* AiGeometryColorControllerModulateVertexAlpha::Create()
{
    return CreateLogic<AiGeometryColorControllerModulateVertexAlpha>();
}

// The current positions start at the end of their lists, so a first step without reset lands on
// the first state. The lists must be declared before the iterators in the class, since members are
// built in that order and end() needs a built list.
AiGeometryColorController::AiGeometryColorController()
    : m_currentAlpha(m_alphaStates.end()),
      m_currentDiffuse(m_diffuseStates.end()),
      m_currentEmitted(m_emittedStates.end()),
      m_noAlphaState("NULL")
{
}

// The interpolator connections go before the lists they point into.
AiGeometryColorController::~AiGeometryColorController() { m_interpolatorConnections.DisconnectAll(); }
AiGeometryColorControllerPSSprite::~AiGeometryColorControllerPSSprite() = default;
AiGeometryColorControllerVertexAlpha::~AiGeometryColorControllerVertexAlpha() = default;
AiGeometryColorControllerModulateVertexAlpha::~AiGeometryColorControllerModulateVertexAlpha() = default;

void AiGeometryColorController::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_geometry", m_geometry, ResPtr(""));
    ReadStates(init, "numAlphaInterpolatorState", "alphaInterpolatorState", m_alphaStates);
    ReadStates(init, "numDiffuseColorInterpolatorState", "diffuseColorInterpolatorState", m_diffuseStates);
    ReadStates(init, "numEmittedColorInterpolatorState", "emittedColorInterpolatorState", m_emittedStates);
}

// Without a geometry nothing is played and the positions stay where they are. SetGeometry only
// stores the handle, so SwitchToNextState has to be called after it to start the states.
void AiGeometryColorController::OnActivate()
{
    if (m_geometry.Exist())
        SwitchToNextState(true);
}

void AiGeometryColorController::OnDesactivate() { DropInterpolatorConnections(); }

void AiGeometryColorController::SwitchToNextState(bool reset)
{
    // This must come before the new states are played, because the list holds the connections of
    // all three channels; dropping it later would cut the new ones too.
    DropInterpolatorConnections();
    if (reset) {
        m_currentAlpha = m_alphaStates.begin();
        m_currentDiffuse = m_diffuseStates.begin();
        m_currentEmitted = m_emittedStates.begin();
    } else {
        m_currentAlpha = Step(m_alphaStates, m_currentAlpha);
        m_currentDiffuse = Step(m_diffuseStates, m_currentDiffuse);
        m_currentEmitted = Step(m_emittedStates, m_currentEmitted);
    }
    PlayState(m_alphaStates, m_currentAlpha, &AiGeometryColorController::OnInterpolatorAlphaChanged);
    PlayState(m_diffuseStates, m_currentDiffuse, &AiGeometryColorController::OnInterpolatorDiffuseColorChanged);
    PlayState(m_emittedStates, m_currentEmitted, &AiGeometryColorController::OnInterpolatorEmittedColorChanged);
}

void AiGeometryColorController::SetGeometry(ResPtr& geometry) { m_geometry = geometry; }

// The new state is not played now. It goes after the last one, so a channel on its last state
// reaches it at the next step, while one standing at the end goes to the first state as before.
void AiGeometryColorController::AddAlphaInterpolator(ResPtr interpolator)
{
    // A list iterator stays valid, and the end stays the end, across a push.
    m_alphaStates.push_back(interpolator);
}

// The reference is to the list entry itself, so rebinding it changes the state for later rounds
// too; an interpolator already connected is not replaced until the state is played again.
ResPtr& AiGeometryColorController::GetCurrentAlphaInterpolator()
{
    if (m_currentAlpha != m_alphaStates.end())
        return *m_currentAlpha;
    // A caller may have rebound the handle it was given last time.
    m_noAlphaState = "NULL";
    return m_noAlphaState;
}

void AiGeometryColorController::DropInterpolatorConnections()
{
    // Disconnecting frees each connection; the interpolators run on.
    m_interpolatorConnections.DisableAll();
    m_interpolatorConnections.DisconnectAll();
}

void AiGeometryColorController::PlayState(StateList& states, StateList::iterator current, Handler handler)
{
    if (current == states.end())
        return;
    ResPtr& state = *current;
    // A state naming nothing, or no interpolator, would raise from the
    // calls below: it is passed over.
    if (!state.Exist() || !state.IsInstanceOf(InterpolatorClass())) {
        AI_WARNING("AiGeometryColorController '%s': state '%s' is no interpolator", GetShortName(), state.GetName());
        return;
    }
    using ValueSignal = tavik::Interpolator::ValueSignal;
    // Connecting before the play call means that a value sent as the interpolator starts is
    // already heard. The alpha handler is named through the base class, so a variant's own version
    // is reached only as long as that method is virtual.
    m_interpolatorConnections.ConnectWith<detail::Guarded<ValueSignal::Descriptor, AiGeometryColorController>>(
        InterpolatorGetSignalValueChanged(state), this, handler, 0);
    InterpolatorPlay(state);
}

// Only float and double are understood. Any other type, an int included, gives 1.0.
float AiGeometryColorController::ReadValue(const ozm_base::Any& value)
{
    if (const float* single = value.Get<float>())
        return *single;
    if (const double* wide = value.Get<double>())
        return static_cast<float>(*wide);
    return 1.0f;
}

void AiGeometryColorController::OnInterpolatorAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (m_geometry.Exist())
        GeometrySetBlendAlpha(m_geometry, ReadValue(value));
}

// The colours are grey: one value for red, green and blue.
void AiGeometryColorController::OnInterpolatorDiffuseColorChanged(tavik::Resource*, ozm_base::Any& value)
{
    // A value of 0.5 sets all three components to 0.5, so the tint changes in brightness but not
    // in hue.
    const float v = ReadValue(value);
    GeometrySetBlendColor(m_geometry, v, v, v);
}

void AiGeometryColorController::OnInterpolatorEmittedColorChanged(tavik::Resource*, ozm_base::Any& value)
{
    const float v = ReadValue(value);
    GeometrySetEmittedBlendColor(m_geometry, v, v, v);
}

// Here m_geometry has to name a particle sprite renderer, since the alpha goes to that call and
// not to the geometry's blend alpha.
void AiGeometryColorControllerPSSprite::OnInterpolatorAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (m_geometry.Exist())
        PSRendererSpriteSetBlendAlpha(m_geometry, ReadValue(value));
}

// The alpha goes to the vertices' diffuse colour here, and the blend alpha set by the base handler
// is left alone.
void AiGeometryColorControllerVertexAlpha::OnInterpolatorAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (m_geometry.Exist())
        GeometrySetVertexDiffuseAlpha(m_geometry, ReadValue(value));
}

void AiGeometryColorControllerModulateVertexAlpha::OnInterpolatorAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (m_geometry.Exist())
        GeometryModulateVertexDiffuseAlpha(m_geometry, ReadValue(value));
}

} // namespace ai
