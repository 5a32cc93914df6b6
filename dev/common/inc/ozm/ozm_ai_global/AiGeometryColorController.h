#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>
#include <ozm_base/Object.h>

#include <base/ContainerAllocator.h>
#include <base/SlotHolder.h>

namespace tavik {
class Resource;
}

namespace ai {

// Drives the blend alpha, the diffuse blend colour and the emitted blend
// colour of one geometry through three lists of interpolators ("states").
// Each SwitchToNextState moves every list one state on, plays the state's
// interpolator and routes its values to the geometry. A list of n states
// cycles through n + 1 steps: the states and one step that plays nothing.
// The variants below differ only in where the alpha goes.
class AiGeometryColorController : public Ai {
public:
    using StateList = oxa::List<ResPtr>;

    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    AiGeometryColorController();
    ~AiGeometryColorController() override;
    const ozm_base::Class* GetType() const override { return &ms_class; }
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Drops the connections to the states now playing (their interpolators
    // run on), then moves each list to its first state (`reset`) or one step
    // on, and plays the states reached.
    virtual void SwitchToNextState(bool reset);
    virtual void SetGeometry(ResPtr& geometry);
    // Appends an alpha state; the current positions stay where they are.
    virtual void AddAlphaInterpolator(ResPtr interpolator);

    // The current alpha state; an unbound handle named "NULL" while the
    // alpha list stands at its no-state step.
    ResPtr& GetCurrentAlphaInterpolator();

protected:
    virtual void OnInterpolatorAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    virtual void OnInterpolatorDiffuseColorChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    virtual void OnInterpolatorEmittedColorChanged(tavik::Resource* interpolator, ozm_base::Any& value);

    // A float as it is, a double narrowed, anything else 1.
    static float ReadValue(const ozm_base::Any& value);

    ResPtr m_geometry;

private:
    using Handler = void (AiGeometryColorController::*)(tavik::Resource*, ozm_base::Any&);

    void DropInterpolatorConnections();
    void PlayState(StateList& states, StateList::iterator current, Handler handler);

    // Only the connections to the states now playing, so that they go
    // together at the next switch.
    oxa::SlotHolder m_interpolatorConnections;
    StateList m_alphaStates;
    StateList::iterator m_currentAlpha;
    StateList m_diffuseStates;
    StateList::iterator m_currentDiffuse;
    StateList m_emittedStates;
    StateList::iterator m_currentEmitted;
    ResPtr m_noAlphaState;
};

// The alpha goes to a particle sprite renderer's blend alpha.
class AiGeometryColorControllerPSSprite : public AiGeometryColorController {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    ~AiGeometryColorControllerPSSprite() override;
    const ozm_base::Class* GetType() const override { return &ms_class; }

protected:
    void OnInterpolatorAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value) override;
};

// The alpha replaces the geometry's vertex diffuse alpha.
class AiGeometryColorControllerVertexAlpha : public AiGeometryColorController {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    ~AiGeometryColorControllerVertexAlpha() override;
    const ozm_base::Class* GetType() const override { return &ms_class; }

protected:
    void OnInterpolatorAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value) override;
};

// The alpha modulates the geometry's vertex diffuse alpha.
class AiGeometryColorControllerModulateVertexAlpha : public AiGeometryColorController {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    ~AiGeometryColorControllerModulateVertexAlpha() override;
    const ozm_base::Class* GetType() const override { return &ms_class; }

protected:
    void OnInterpolatorAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value) override;
};

} // namespace ai
