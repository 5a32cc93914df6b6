#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InterpolatorLinear.h>

#include <ozm_base/Any.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/String.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

class AiAmuletManager;

// The dream world's sphere puzzle (world 4, zone 4, node 240). Forty-two
// spheres are panels with an invisible hotspot each; sphere 0 is where the
// player starts and never changes colour, the others show one of seven
// colours as their panel's blend colour. Sweeping the cursor onto a sphere
// steps its colour on, with a fade; going straight back onto the sphere just
// left changes nothing, but doing so twice in a row onto the same sphere
// gives its neighbours new random colours. Once every sphere has settled on
// colour 0 the puzzle is solved: the view turns to a cinematic, then the
// outro plays and the player leaves for node 230. The amulet button quits an
// unsolved puzzle through the outro. The first visit starts with an intro
// video; two impulse sources can make the view sway meanwhile.
class w4_z04_n240 : public Ai {
public:
    static constexpr uint32_t kSpheres = 42;
    static constexpr uint32_t kColors = 7;
    static constexpr uint32_t kNeighbours = 6;
    // No sphere (current, previous, pivot) and not settled.
    static constexpr uint8_t kNone = 99;

    // One component of the view's sway: the values of an interpolator of
    // doubles times a gain. Each run of the interpolator draws its own gain
    // and length, and the interpolator is started again when it finishes,
    // so the sway never stops once activated.
    class impulseVector : public Ai {
    public:
        impulseVector() = default;
        impulseVector(const impulseVector&) = delete;
        impulseVector& operator=(const impulseVector&) = delete;

        void OnActivate() override;
        // Reads the members under the scope the node has pushed.
        virtual void ReadMembers(InitStruct& init);

        float GetImpulse() const { return m_impulse; }
        float GetGain() const { return m_gain; }
        float GetImpulseMin() const { return m_impulseMin; }
        float GetImpulseMax() const { return m_impulseMax; }
        const ResPtr& GetInterpolator() const { return m_interpolator; }

    private:
        // A new gain in [min, max + 1) and a run of 2000 to 8000 ms.
        void DrawRun();
        void OnValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
        void OnFinished(tavik::Resource* interpolator);

        float m_impulseMin = -40.0f;
        float m_impulseMax = 40.0f;
        ResPtr m_interpolator;
        float m_gain = 0.0f;
        float m_impulse = 0.0f;
    };

    // The colour fade of one sphere's panel: a linear ramp of colours whose
    // values become the panel's blend colour; the end of each fade is told
    // with the sphere's index.
    class interpolatorColor : public Ai {
    public:
        using DoneSignal = oxa::Signal<oxa::DescArg1<void, uint32_t>, 1>;

        // (sphere index) once per completed fade.
        DoneSignal m_signalDone;

        interpolatorColor() = default;
        interpolatorColor(const interpolatorColor&) = delete;
        interpolatorColor& operator=(const interpolatorColor&) = delete;

        // Binds the fade to the panel and the sphere; a duration of 0 ms
        // makes fades of 1 ms.
        void Init(tavik::Resource* geometry, uint32_t milliseconds, uint32_t sphere);
        // Starts a fade towards `end`. It starts where the previous fade was
        // heading, interrupted or not, and from `start` only while no fade
        // has been given an end other than black.
        void SetTarget(const oxa::Vector3& start, const oxa::Vector3& end);
        // The embedded ramp belongs to no context, so the context's pause
        // never reaches it: the node passes its own pause and resume on.
        void ResPause() override;
        void ResResume() override;

        const tavik::InterpolatorLinear<oxa::Vector3>& GetInterpolator() const { return m_interpolator; }

    private:
        void OnValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
        void OnFinished(tavik::Resource* interpolator, uint32_t sphere);

        tavik::InterpolatorLinear<oxa::Vector3> m_interpolator;
        ResPtr m_geometry;
    };

    w4_z04_n240();
    ~w4_z04_n240() override;
    w4_z04_n240(const w4_z04_n240&) = delete;
    w4_z04_n240& operator=(const w4_z04_n240&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    // The colour fades hold with the node: a fade must not run out behind
    // the menu, where the paused node would miss its end.
    void ResPause() override;
    void ResResume() override;

    // Probes.
    uint8_t GetColorIndex(uint32_t sphere) const { return m_colorIndex[sphere % kSpheres]; }
    uint8_t GetSettledColor(uint32_t sphere) const { return m_settledColor[sphere % kSpheres]; }
    uint8_t GetCurrentSphere() const { return m_current; }
    uint8_t GetPreviousSphere() const { return m_previous; }
    uint8_t GetPivotSphere() const { return m_pivot; }
    uint32_t GetBacktrackCount() const { return m_backtrackCount; }
    uint32_t GetSavedInertiaLevel() const { return m_savedInertiaLevel; }
    bool IsSolved() const { return m_solved; }
    bool IsFirstVisit() const { return m_firstVisit; }
    bool IsSphereInputOff() const { return m_sphereInputOff; }
    uint32_t GetNeighbour(uint32_t sphere, uint32_t slot) const
    {
        return m_sphereNear[sphere % kSpheres][slot % kNeighbours];
    }
    const oxa::Vector3& GetColor(uint32_t index) const { return m_color[index % kColors]; }
    const impulseVector& GetImpulse(uint32_t index) const { return m_addImpulse[index & 1u]; }
    const interpolatorColor& GetFade(uint32_t sphere) const { return m_colorFade[sphere % kSpheres]; }
    bool IsImpulseActive() const { return m_activeImpulse; }

private:
    void StartPuzzle();
    // Every sphere's cursor-enter connection on or off.
    void EnableSphereInput(bool enable);
    // The spheres stop answering, the panel takes the video and the view
    // turns to it under the panel's name; the end of that look-at plays it.
    void EndPuzzle(ResPtr& panel, ResPtr& video, float speed);
    void Fade(uint32_t sphere, uint8_t from, uint8_t to);
    void Scramble(uint32_t sphere);
    static uint8_t DrawColor();

    void OnAmuletButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnSphereEnter(tavik::Resource* hotspot);
    void OnSphereColourDone(uint32_t sphere);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnCineVideoEnd(tavik::Resource* video);
    void OnOutroVideoEnd(tavik::Resource* video);
    void OnIntroVideoEnd(tavik::Resource* video);
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnMouse(const tavik::MouseEvent& event);
    void OnFrameImpulse(uint32_t timeStep, uint32_t frame);

    // Init-file members.
    ResPtr m_isDreamworldPuzzleFinish;
    ResPtr m_isDreamworldPuzzleFirstTime;
    ResPtr m_amuletButton;
    ResPtr m_intro_panel;
    ResPtr m_intro_video;
    ResPtr m_outro_panel;
    ResPtr m_outro_video;
    ResPtr m_sphere_panel[kSpheres];
    ResPtr m_sphere_panel_video[kSpheres];
    ResPtr m_hotspotSphere[kSpheres];
    oxa::Vector3 m_color[kColors];
    ResPtr m_cine_panel;
    ResPtr m_cine_video;
    uint32_t m_sphereNear[kSpheres][kNeighbours] = {};
    impulseVector m_addImpulse[2];
    bool m_activeImpulse = false;
    uint32_t m_timeFade = 1000;

    // Run-time state.
    uint8_t m_colorIndex[kSpheres] = {};
    uint8_t m_settledColor[kSpheres] = {};
    uint8_t m_current = kNone;
    uint8_t m_previous = kNone;
    uint8_t m_pivot = kNone;
    uint32_t m_backtrackCount = 0;
    uint32_t m_savedInertiaLevel = 0;
    bool m_solved = false;
    bool m_firstVisit = false;
    bool m_sphereInputOff = false;
    AiAmuletManager* m_amuletManager = nullptr;
    interpolatorColor m_colorFade[kSpheres];
    // The look-at whose end plays the ending's video; empty once it ended.
    oxa::BasicString m_endingLookAt;
};

} // namespace ai
