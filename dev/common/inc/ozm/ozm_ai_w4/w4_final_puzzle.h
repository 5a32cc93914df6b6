#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/SlotHolder.h>
#include <base/String.h>
#include <base/Vector2.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ozm_base {
class Class;
}

namespace tavik {
class Resource;
}

namespace ai {

// World 4's last puzzle: a ring of objects, each holding a column of sound
// shapes. A click takes an object's column into the hand; panning past a
// neighbour gives it the first held shape. When every column equals its
// solution the puzzle writes its win value, sounds every shape in order
// and leaves for the next node. The shapes' places survive visits in two
// state variables per shape.
class w4_final_puzzle : public Ai {
public:
    class sound_shape;
    class shape_group;
    class puzzle_object;

    // The puzzle's states, shared by every instance.
    enum State : uint32_t {
        STATE_FREE = 0,
        STATE_ZOOMING_IN = 1,
        STATE_GIVING = 2,
        STATE_HOLDING = 3,
        STATE_SUCCESS = 4,
    };

    // The hand's object index.
    static constexpr uint32_t kHandIndex = 99;

    static constexpr const char* kLookAtBottomShape = "look_at_bottom_shape";
    static constexpr const char* kLookAtCurrentObject = "look_at_current_puzzle_object";
    static constexpr const char* kLookAtSuccess = "look_at_success";

    // A shape: a geometry the player points at, carried by a scene node that
    // moves it and whose pixel effects make its glow.
    class sound_shape {
    public:
        using ArrivedSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

        sound_shape() = default;
        sound_shape(const sound_shape&) = delete;
        sound_shape& operator=(const sound_shape&) = delete;
        virtual ~sound_shape() = default;

        virtual void Activate();
        virtual void Deactivate();
        virtual void OnDoFrame(uint32_t elapsed_ms, uint32_t frame);
        virtual void OnCursorEnter(tavik::Resource* resource);
        virtual void OnCursorLeave(tavik::Resource* resource);
        virtual void OnLoadInitStruct(InitStruct& init);

        void OnHoverTimer(Timer& timer);
        void SetGlow(bool on);
        // One motion step of `elapsed_ms`.
        void Move(uint32_t elapsed_ms);
        // Pauses the shape's connections, then writes its place.
        void SaveState();
        void StopHover() { m_hover_timer.Stop(); }
        void ResumeConnections() { m_registry.Resume(); }
        void RemoveConnections() { m_registry.DisconnectAll(); }

        void SetPosition(float pitch, float yaw);
        void SetTarget(float pitch, float yaw, float planarSpeed);
        void SetYaw(float yaw);
        void SetDepth(float depth);
        void SetDepthMove(float target, float speed);
        void MarkChanged() { m_transformChanged = true; }

        float GetPitch() const { return m_pitch; }
        float GetYaw() const { return m_yaw; }
        float GetDepth() const { return m_depth; }
        bool IsMoving() const { return m_planarSpeed != 0.0f || m_depthSpeed != 0.0f; }
        bool IsGlowing() const { return m_glow; }
        const Timer& GetHoverTimer() const { return m_hover_timer; }

        uint32_t GetPositionOnObject() const { return m_positionOnObject; }
        uint32_t GetObjectId() const { return m_objectId; }
        void SetPlace(uint32_t objectId, uint32_t position)
        {
            m_objectId = objectId;
            m_positionOnObject = position;
        }

        ArrivedSignal m_signal_arrived;
        ResPtr m_shape;
        ResPtr m_shape_glow;
        ResPtr m_shape_dummy;
        ResPtr m_sound;

    private:
        static constexpr uint32_t kLayers = 4;

        void FetchLayers();

        ResPtr m_layers[kLayers];
        bool m_transformChanged = false;
        float m_pitch = 0.0f;
        float m_yaw = 0.0f;
        float m_depth = 7.0f;
        oxa::Vector2 m_target{0.0f, 0.0f};
        float m_targetDepth = 0.0f;
        float m_planarSpeed = 0.0f;
        float m_depthSpeed = 0.0f;
        oxa::Vector2 m_velocity{0.0f, 0.0f};
        oxa::Vector2 m_travelled{0.0f, 0.0f};
        oxa::Vector2 m_toTravel{0.0f, 0.0f};
        Timer m_hover_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
        bool m_glow = false;
        oxa::BasicString m_icon_position_on_object_variable;
        oxa::BasicString m_icon_object_id_variable;
        uint32_t m_positionOnObject = 0;
        uint32_t m_objectId = 0;
        oxa::SlotHolder m_registry;
    };

    // A column of shapes: an object's, its solution, or the hand.
    class shape_group {
    public:
        using ClickedSignal = oxa::Signal<oxa::DescArg2<void, shape_group*, sound_shape*>, 1>;
        using ArrivedSignal = oxa::Signal<oxa::DescArg1<void, shape_group*>, 1>;
        using Shapes = std::vector<std::unique_ptr<sound_shape>>;

        shape_group() = default;
        shape_group(const shape_group&) = delete;
        shape_group& operator=(const shape_group&) = delete;
        virtual ~shape_group();

        virtual void Place(float yaw);
        virtual void ActivateShapes();
        virtual void DeactivateShapes();
        virtual void OnLoadInitStruct(InitStruct& init, const char* key);

        // Spreads the column around the centre pitch, at once or by a move;
        // `zoomed` takes the held spacing.
        void Arrange(float yaw, bool immediate, bool zoomed = false);
        void Bind(uint32_t index);
        void Rebind();
        void SetClickable(bool on);
        void OnShapeClicked(tavik::Resource* resource, bool& handled, bool& stop);
        void OnShapeArrived();
        void Add(std::unique_ptr<sound_shape> shape);
        std::unique_ptr<sound_shape> TakeFirst();
        void FollowYaw(float yaw);
        void ZoomIn();
        bool Matches(shape_group& other);
        void ResumeConnections();
        // Removes the connections of both registries.
        void RemoveConnections();
        // Pauses the arrival registry.
        void PauseArrivals() { m_arrivals.Pause(); }
        void EnableHotspots() { m_hotspots.EnableAll(); }
        void DisableHotspots() { m_hotspots.DisableAll(); }

        // The connections templated callers make on the hotspot registry
        // (the user controls' contextual click among them).
        template <class Desc, uint32_t Levels, class Object>
        void Connect(oxa::Signal<Desc, Levels>& signal, Object* object,
                     typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
        {
            m_hotspots.ConnectWith<detail::Guarded<Desc, Object>>(signal, object, handler, level);
        }

        Shapes& GetShapes() { return m_shapes; }
        float GetYaw() const { return m_yaw; }
        bool IsClickable() const { return m_clickable; }
        uint32_t GetObjectIndex() const { return m_objectIndex; }
        void SetObjectIndex(uint32_t index) { m_objectIndex = index; }
        void ResetArrivals() { m_arrivalCounter = 0; }

        ClickedSignal m_signal_clicked;
        ArrivedSignal m_signal_arrived;

    private:
        float m_yaw = 0.0f;
        uint32_t m_arrivalCounter = 0;
        Shapes m_shapes;
        uint32_t m_objectIndex = 0;
        uint32_t m_lastBoundIndex = 0;
        oxa::SlotHolder m_arrivals;
        oxa::SlotHolder m_hotspots;
        bool m_clickable = true;
    };

    // One object of the ring: its column, the column that solves it and
    // the halo shown while it is solved.
    class puzzle_object {
    public:
        using SelectedSignal = oxa::Signal<oxa::DescArg1<void, puzzle_object*>, 1>;

        puzzle_object() = default;
        puzzle_object(const puzzle_object&) = delete;
        puzzle_object& operator=(const puzzle_object&) = delete;
        virtual ~puzzle_object() = default;

        virtual void PlaceShapes();
        virtual void Activate();
        virtual void Deactivate();
        virtual void OnLoadInitStruct(InitStruct& init);

        void OnShapeClicked(shape_group* group, sound_shape* shape);
        void Pause() { m_registry.Pause(); }
        void Resume() { m_registry.Resume(); }
        // Fades the halo in or out when the solved state changed.
        void ShowSolved(bool solved);

        float m_yaw = 1.0f;
        ResPtr m_anim_object;
        ResPtr m_halo;
        ResPtr m_halo_interpolator;
        bool m_haloLit = false;
        shape_group m_shape_vector;
        shape_group m_shape_group_solution;
        SelectedSignal m_signal_selected;

    private:
        oxa::SlotHolder m_registry;
    };

    using Objects = std::vector<std::unique_ptr<puzzle_object>>;

    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    static Ai* Create();

    w4_final_puzzle() = default;
    w4_final_puzzle(const w4_final_puzzle&) = delete;
    w4_final_puzzle& operator=(const w4_final_puzzle&) = delete;
    ~w4_final_puzzle() override = default;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;
    virtual void OnFirstFrame(uint32_t elapsed_ms, uint32_t frame);

    void OnPuzzleObjectSelected(puzzle_object* object);
    void OnCameraOrientationChanged(float pitch, float yaw);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnShapeGroupArrived(shape_group* group);
    void OnSuccessStep(tavik::Resource* resource);
    void CheckSolution();

    // The class-wide state, for every instance and the nested classes.
    static uint32_t GetState() { return ms_state; }
    static const std::vector<sound_shape*>& GetActiveSoundShapes() { return ms_active_sound_shapes; }
    // Forgets the class-wide state, as a fresh load of the plug-in has it.
    static void ResetClassState();
    static void StopAllHovers();
    static void SetGlowAll(bool on);

    // AngleDelta: the signed turn from one yaw to another, both in degrees,
    // taken the short way round.
    static float AngleDelta(float from, float to);

    Objects& GetObjects() { return m_puzzle_object_vector; }
    puzzle_object* GetCurrentObject() const { return m_current_puzzle_object; }
    shape_group& GetHand() { return m_hand; }
    uint32_t GetSuccessObjectIndex() const { return m_success_object_index; }
    uint32_t GetSuccessShapeIndex() const { return m_success_shape_index; }
    float GetSavedMaxPitch() const { return m_saved_max_pitch; }
    float GetSavedMinPitch() const { return m_saved_min_pitch; }

private:
    // Places every shape in its object's column from its saved place.
    void Distribute();
    void LookAt(const char* name, float yaw);
    void RestorePitchLimits();

    Objects m_puzzle_object_vector;
    puzzle_object* m_current_puzzle_object = nullptr;
    float m_depth_distance = 10.0f;
    float m_depth_distance_in_hand = 10.0f;
    uint32_t m_num_puzzle_object = 10;
    float m_pitch_center = 10.0f;
    float m_pitch_offset = 10.0f;
    float m_pitch_offset_when_zoomed = 10.0f;
    float m_yaw_offset = 10.0f;
    float m_saved_max_pitch = 0.0f;
    float m_saved_min_pitch = 0.0f;
    shape_group m_hand;
    uint32_t m_world_to_go = 4;
    uint32_t m_zone_to_go = 6;
    uint32_t m_node_to_go = 310;
    uint32_t m_success_object_index = 0;
    uint32_t m_success_shape_index = 0;
    ResPtr m_final_puzzle_state_variable;
    uint32_t m_final_puzzle_state_value_when_win = 10;
    // Whether an activation took the camera's pitch limits, so that a
    // deactivation gives back only limits it holds.
    bool m_tookPitchLimits = false;
    NamedLookAt m_lookAts;

    static uint32_t ms_state;
    static float ms_pitch_center;
    static float ms_pitch_offset;
    static float ms_pitch_offset_when_zoomed;
    static float ms_depth_distance;
    static float ms_depth_distance_in_hand;
    static std::vector<sound_shape*> ms_active_sound_shapes;
};

} // namespace ai
