/*
 * Runs a puzzle in which objects set around the camera each carry a column of sounding shapes that
 * the player redistributes until every column equals its solution list. A click moves a whole
 * column into the hand group, which follows the camera. Turning past a neighbouring object hands
 * it the first held shape, and this repeats until the hand is empty. Look-at ends and group
 * arrivals drive the shared state from free through zooming in, holding and giving. Once all
 * columns match, the sounds play in column order and the context changes. Class-wide statics carry
 * the state, layout values and active shape list.
 */
#include <ozm_ai_w4/w4_final_puzzle.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <base/Matrix44.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ai {

namespace {

constexpr float kFinalPuzzleLookAtSpeed = 0.7f;
constexpr uint32_t kHoverDelay = 700;
constexpr uint32_t kGlowScroll = 700;
constexpr float kColumnSpeed = 15.0f;
// Depth speeds carry the direction in their sign, and Move picks its stop test by that sign. A
// target lying on the wrong side of the sign ends the move after a single step.
constexpr float kDepthOutSpeed = 15.0f;
constexpr float kDepthInSpeed = -12.0f;
constexpr uint32_t kFinalPuzzleFrameLevel = 5;
constexpr uint32_t kShapeCursorState = 4;

constexpr const char* kBlockGlowIcon = "shared.snd_w4_z6_final_puzzle_glow_icon";
constexpr const char* kBlockGlowObject = "shared.snd_w4_z6_final_puzzle_glow_object";
constexpr const char* kBlockZoomIn = "shared.snd_w4_z6_final_puzzle_selection_zoom_in";
constexpr const char* kBlockZoomInEnd = "shared.snd_w4_z6_final_puzzle_selection_zoom_in_end";
constexpr const char* kBlockZoomOut = "shared.snd_w4_z6_final_puzzle_zoom_out";
constexpr const char* kBlockGiveBegin = "shared.snd_w4_z6_final_puzzle_give_object_begin";
constexpr const char* kBlockZoomOutEnd = "shared.snd_w4_z6_final_puzzle_zoom_out_end";

void StartBlock(const char* name)
{
    ResPtr block(name);
    CommandBlockStart(block);
}

float Length(const oxa::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The connections of the nested parts are guarded as the logic object's
// are: a handler that raises is reported and the emission goes on.
template <class Desc, uint32_t Levels, class Object>
void Link(oxa::SlotHolder& registry, oxa::Signal<Desc, Levels>& signal, Object* object,
          typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
{
    registry.ConnectWith<detail::Guarded<Desc, Object>>(signal, object, handler, level);
}

// An element of an init-file list of owned parts.
template <class T>
struct OwnedItem {
    // Parts live on the heap because signal connections and the active shape list keep their raw
    // addresses. The pointers may move from vector to vector, but the parts themselves must stay
    // where they are.
    std::unique_ptr<T> part;
    void Serialize(InitStruct& init)
    {
        part = std::make_unique<T>();
        part->OnLoadInitStruct(init);
    }
};

// Reads the list into `parts`; an empty or missing list leaves them.
template <class T>
void ReadOwnedList(InitStruct& init, const char* key, std::vector<std::unique_ptr<T>>& parts)
{
    std::vector<OwnedItem<T>> items;
    init.ReadList(key, items);
    // Returning here, before the clear, is what keeps the earlier parts when the list gives
    // nothing.
    if (items.empty())
        return;
    parts.clear();
    for (OwnedItem<T>& item : items)
        parts.push_back(std::move(item.part));
}

void WritePlace(const oxa::BasicString& name, uint32_t value)
{
    ResPtr variable(name.c_str());
    // A shape whose variable does not resolve keeps its place for this run.
    if (variable.Exist())
        VariableSetValue(variable, value);
}

} // namespace

const ozm_base::Class w4_final_puzzle::ms_class("w4_final_puzzle", Ai::GetStaticType(), 0, nullptr);

uint32_t w4_final_puzzle::ms_state = w4_final_puzzle::STATE_FREE;
float w4_final_puzzle::ms_pitch_center = 10.0f;
float w4_final_puzzle::ms_pitch_offset = 10.0f;
float w4_final_puzzle::ms_pitch_offset_when_zoomed = 10.0f;
float w4_final_puzzle::ms_depth_distance = 10.0f;
float w4_final_puzzle::ms_depth_distance_in_hand = 10.0f;
// Non-owning pointers, added by Activate. The list outlives the shapes, so a shape must leave it
// before it is destroyed, which ~shape_group does for the shapes it still owns.
std::vector<w4_final_puzzle::sound_shape*> w4_final_puzzle::ms_active_sound_shapes;

// --- Sound shape -------------------------------------------------------------

void w4_final_puzzle::sound_shape::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_shape", m_shape, ResPtr("NULL"));
    init.ReadMember("m_shape_glow", m_shape_glow, ResPtr("NULL"));
    init.ReadMember("m_shape_dummy", m_shape_dummy, ResPtr("NULL"));
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
    init.ReadMember("m_icon_position_on_object_variable", m_icon_position_on_object_variable,
                    oxa::BasicString("NULL"));
    init.ReadMember("m_icon_object_id_variable", m_icon_object_id_variable, oxa::BasicString("NULL"));
    // A place that cannot be read is the first object's first place (with
    // a warning); the distribution then keeps the shape in play.
    ResPtr position(m_icon_position_on_object_variable.c_str());
    ResPtr object(m_icon_object_id_variable.c_str());
    ReadSavedValue(position, m_positionOnObject, 0u, std::numeric_limits<uint32_t>::max(), 0u);
    ReadSavedValue(object, m_objectId, 0u, std::numeric_limits<uint32_t>::max(), 0u);
}

void w4_final_puzzle::sound_shape::FetchLayers()
{
    for (uint32_t i = 0; i < kLayers; ++i)
        m_layers[i] = GeometryGetPixelEffect(m_shape_dummy, i);
}

// Makes the shape react to the cursor and to frames. The transform set here is only a start value:
// puzzle_object::Activate calls Place right after, which overwrites it with the shape's real
// position in the column.
void w4_final_puzzle::sound_shape::Activate()
{
    m_hover_timer.SetTick(kHoverDelay);
    m_hover_timer.Stop();
    ms_active_sound_shapes.push_back(this);
    GeometrySetCollisionPrecision(m_shape, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    GeometrySetAsVolumetricLight(m_shape_dummy);
    NevraNodeSetTransform(m_shape_dummy, 10.0f, 10.0f, 10.0f, 1.0f);
    FetchLayers();
    PfxSetUvScrollSpeed(m_layers[0], 1, 0.02f, 0.4f);
    Link(m_registry, GeometryGetSignalCursorEnter(m_shape), this, &sound_shape::OnCursorEnter);
    Link(m_registry, GeometryGetSignalCursorLeave(m_shape), this, &sound_shape::OnCursorLeave);
    // From here on each frame drives Move, so the setters for targets and depth only record a wish
    // and the motion happens on later frames.
    Link(m_registry, EngineGetSignalDoFrame(), this, &sound_shape::OnDoFrame, kFinalPuzzleFrameLevel);
    Link(m_registry, m_hover_timer, this, &sound_shape::OnHoverTimer);
}

void w4_final_puzzle::sound_shape::Deactivate()
{
    // The shared list is emptied whole, not by entry, so one call drops the shapes of every
    // column. StopAllHovers and SetGlowAll then find nothing until shapes are activated again.
    ms_active_sound_shapes.clear();
    m_registry.DisableAll();
}

void w4_final_puzzle::sound_shape::OnCursorEnter(tavik::Resource*)
{
    // Hovering counts only in the free state. During a zoom, a hold or the closing sequence a
    // shape passing under the cursor must not start its glow or its sound.
    if (ms_state != STATE_FREE)
        return;
    // Silences the shape hovered before and its pending timer, so that two hover sounds do not
    // overlap. The sound of this shape follows only if the cursor stays for kHoverDelay, 700 ms.
    StopAllHovers();
    m_hover_timer.Reset();
    m_hover_timer.Start();
    SetGlow(true);
    StartBlock(kBlockGlowIcon);
}

void w4_final_puzzle::sound_shape::OnCursorLeave(tavik::Resource*)
{
    // Unlike OnCursorEnter this does not test the state: a glow lit while free still has to go out
    // if the cursor leaves after the state has changed.
    StopAllHovers();
    m_hover_timer.Stop();
    SetGlow(false);
}

void w4_final_puzzle::sound_shape::OnHoverTimer(Timer&)
{
    SoundPlayOver(m_sound);
    // Makes the timer a one-shot, so that the sound plays once per hover rather than again after
    // each further delay.
    m_hover_timer.Stop();
}

// The glow scrolls the two glow layers forward to the next offset whose
// fraction is 0.5 (lit) or 0 (dark), never back.
void w4_final_puzzle::sound_shape::SetGlow(bool on)
{
    if (on == m_glow)
        return;
    const float fraction = on ? 0.5f : 0.0f;
    FetchLayers();
    for (uint32_t layer = 2; layer < kLayers; ++layer) {
        oxa::Matrix44 matrix;
        PfxGetTexCoordMatrix(m_layers[layer], 1, matrix);
        const float u = matrix(0, 3);
        // Offsets only grow, and a matrix read back from a stage may hold
        // anything: a value no whole number can hold starts again from 0.
        const float whole = u >= 0.0f && u < 4.0e9f ? std::floor(u) : 0.0f;
        // From u = 0.5, switching off gives 1.0, since the fraction 0.5 is past 0. From 1.0,
        // switching on gives 1.5. From 0.7, switching on also gives 1.5, because 0.5 of the
        // present unit is already behind. An offset already on the wanted fraction stays there.
        const float next = u - whole > fraction ? whole + 1.0f + fraction : whole + fraction;
        PfxScrollUvTo(m_layers[layer], 1, true, false, next, 0.0f, kGlowScroll);
    }
    // The flag follows the request, not the end of the scroll, so a repeated request while the
    // layers still move is dropped at the top of the method.
    m_glow = on;
}

void w4_final_puzzle::sound_shape::SetPosition(float pitch, float yaw)
{
    m_pitch = pitch;
    m_yaw = yaw;
    m_transformChanged = true;
}

// Only records the move; the next Move plans it when no planar velocity is left from an earlier
// one. planarSpeed must not be 0, because 0 means that no planar move is pending.
void w4_final_puzzle::sound_shape::SetTarget(float pitch, float yaw, float planarSpeed)
{
    m_target = oxa::Vector2(pitch, yaw);
    m_planarSpeed = planarSpeed;
}

void w4_final_puzzle::sound_shape::SetYaw(float yaw)
{
    m_yaw = yaw;
    m_transformChanged = true;
}

void w4_final_puzzle::sound_shape::SetDepth(float depth)
{
    m_depth = depth;
    m_transformChanged = true;
}

void w4_final_puzzle::sound_shape::SetDepthMove(float target, float speed)
{
    m_targetDepth = target;
    m_depthSpeed = speed;
}

void w4_final_puzzle::sound_shape::OnDoFrame(uint32_t elapsed_ms, uint32_t) { Move(elapsed_ms); }

// A move is planned when it starts and ends where the last step leaves it:
// positions are not snapped to the target. Each move reports one arrival,
// once both its planar and its depth motion have stopped.
void w4_final_puzzle::sound_shape::Move(uint32_t elapsed_ms)
{
    const float t = static_cast<float>(elapsed_ms) * 0.001f;
    bool arrived = false;
    // A pending speed with no velocity marks a move that is set but not yet planned. Going from
    // (10, 0) to (13, 4) at speed 15, d is (3, 4) and its length 5, so the velocity becomes (9,
    // 12) and both axes take the same time.
    if (Length(m_velocity) == 0.0f && m_planarSpeed != 0.0f) {
        m_travelled = oxa::Vector2(0.0f, 0.0f);
        m_toTravel = oxa::Vector2(std::fabs(m_target.x - m_pitch), std::fabs(m_target.y - m_yaw));
        const oxa::Vector2 d(m_target.x - m_pitch, m_target.y - m_yaw);
        const float length = Length(d);
        if (length != 0.0f) {
            m_velocity = oxa::Vector2(d.x / length * m_planarSpeed, d.y / length * m_planarSpeed);
        } else {
            // A shape already at its target still has to report an arrival, as its group waits for
            // one from every shape. If a depth move is running, the depth branch below reports
            // instead.
            m_planarSpeed = 0.0f;
            arrived = m_depthSpeed == 0.0f;
        }
    }
    if (m_planarSpeed != 0.0f) {
        // Progress is measured by distance covered, not by comparing positions, so SetYaw can
        // change the yaw during a move without upsetting the stop test. With (3, 4) to travel at
        // (9, 12) and steps of 0.1 s, three steps cover (2.7, 3.6) and the fourth (3.6, 4.8),
        // which stops both axes.
        m_travelled.x += std::fabs(t * m_velocity.x);
        m_travelled.y += std::fabs(t * m_velocity.y);
        m_pitch += t * m_velocity.x;
        m_yaw += t * m_velocity.y;
        if (m_travelled.x >= m_toTravel.x)
            m_velocity.x = 0.0f;
        if (m_travelled.y >= m_toTravel.y)
            m_velocity.y = 0.0f;
        if (Length(m_velocity) == 0.0f)
            m_planarSpeed = 0.0f;
        m_transformChanged = true;
        // When planar motion ends while depth still runs this stays false, and the depth branch
        // emits later. When both end in the same step the depth branch emits alone, so the arrival
        // is not counted twice.
        arrived = m_planarSpeed == 0.0f && m_depthSpeed == 0.0f;
    }
    if (m_depthSpeed != 0.0f) {
        m_depth += t * m_depthSpeed;
        if ((m_depthSpeed > 0.0f && m_depth >= m_targetDepth) || (m_depthSpeed < 0.0f && m_depth <= m_targetDepth))
            m_depthSpeed = 0.0f;
        m_transformChanged = true;
        if (m_planarSpeed == 0.0f && m_depthSpeed == 0.0f)
            m_signal_arrived.Emit();
    } else if (arrived) {
        m_signal_arrived.Emit();
    }
    // The node is written once per step, after both motions, and only if something changed.
    // Setters called between frames raise the same flag, so their values reach the node here too.
    if (m_transformChanged) {
        NevraNodeSetTransform(m_shape_dummy, m_pitch, m_yaw, m_depth, 1.0f);
        m_transformChanged = false;
    }
}

// Pauses the shape's own connections and writes its place. ResumeConnections on the owning group
// is the counterpart that must follow on resume. A held shape writes the place it had in its old
// column, since only Add and Distribute assign a new one.
void w4_final_puzzle::sound_shape::SaveState()
{
    m_registry.Pause();
    WritePlace(m_icon_position_on_object_variable, m_positionOnObject);
    WritePlace(m_icon_object_id_variable, m_objectId);
}

// --- Shape group -------------------------------------------------------------

w4_final_puzzle::shape_group::~shape_group()
{
    // Connections go first, so that no signal can reach the group while its shapes are being taken
    // off the shared list and destroyed.
    RemoveConnections();
    for (const std::unique_ptr<sound_shape>& shape : m_shapes)
        std::erase(ms_active_sound_shapes, shape.get());
}

void w4_final_puzzle::shape_group::OnLoadInitStruct(InitStruct& init, const char* key)
{
    ReadOwnedList(init, key, m_shapes);
}

// Spreads the shapes evenly in pitch around the centre, index 0 at the highest pitch. With centre
// 10, spacing 10 and three shapes, last is 2 and the pitches are 20, 10 and 0. In the
// non-immediate form every shape gets a target, even one that does not need to move, so each will
// report an arrival.
void w4_final_puzzle::shape_group::Arrange(float yaw, bool immediate, bool zoomed)
{
    const float spacing = zoomed ? ms_pitch_offset_when_zoomed : ms_pitch_offset;
    const float last = static_cast<float>(m_shapes.size()) - 1.0f;
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const float pitch = ms_pitch_center - spacing * 0.5f * last + spacing * (last - static_cast<float>(i));
        if (immediate)
            m_shapes[i]->SetPosition(pitch, yaw);
        else
            m_shapes[i]->SetTarget(pitch, yaw, kColumnSpeed);
    }
}

void w4_final_puzzle::shape_group::Place(float yaw)
{
    m_yaw = yaw;
    Arrange(yaw, true);
    for (uint32_t i = 0; i < m_shapes.size(); ++i) {
        m_shapes[i]->SetDepth(ms_depth_distance);
        // A step of zero time moves nothing but writes the new position to the node at once,
        // instead of leaving the shape at its old place until the next frame.
        m_shapes[i]->Move(0);
        Bind(i);
    }
}

void w4_final_puzzle::shape_group::ActivateShapes()
{
    for (const std::unique_ptr<sound_shape>& shape : m_shapes)
        shape->Activate();
}

void w4_final_puzzle::shape_group::DeactivateShapes()
{
    RemoveConnections();
    for (const std::unique_ptr<sound_shape>& shape : m_shapes)
        shape->Deactivate();
}

void w4_final_puzzle::shape_group::RemoveConnections()
{
    m_arrivals.DisconnectAll();
    m_hotspots.DisconnectAll();
}

// Ties a shape's click and arrival signals to this group. The connections hold the group, not the
// shape's present owner, so a shape that changes groups must be unbound from the old one before it
// is bound to the new one.
void w4_final_puzzle::shape_group::Bind(uint32_t index)
{
    m_lastBoundIndex = index;
    sound_shape& shape = *m_shapes[index];
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(
            GeometryGetSignalCursorClick(shape.m_shape), this, &shape_group::OnShapeClicked, shape.m_shape,
            static_cast<AiUserControls::CursorState>(kShapeCursorState));
    else
        Connect(GeometryGetSignalCursorClick(shape.m_shape), this, &shape_group::OnShapeClicked, kHotspotClickLevel);
    Link(m_arrivals, shape.m_signal_arrived, this, &shape_group::OnShapeArrived);
    // Applies the group's current setting to the connection just made; otherwise a shape joining a
    // group whose clicks are off could be clicked.
    SetClickable(m_clickable);
}

// Drops the connections of all shapes before binding them again, so that a shape already bound is
// not connected twice. A double arrival connection would make the counter reach the group size too
// early.
void w4_final_puzzle::shape_group::Rebind()
{
    RemoveConnections();
    for (uint32_t i = 0; i < m_shapes.size(); ++i)
        Bind(i);
}

void w4_final_puzzle::shape_group::SetClickable(bool on)
{
    if (on) {
        m_hotspots.EnableAll();
        if (AiUserControls::HasInstance())
            AiUserControls::GetInstance().ContextualClear();
    } else {
        m_hotspots.DisableAll();
    }
    m_clickable = on;
}

// The clicked geometry names the shape: the hotspot of each shape is its
// own geometry.
void w4_final_puzzle::shape_group::OnShapeClicked(tavik::Resource* resource, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    for (const std::unique_ptr<sound_shape>& shape : m_shapes) {
        if (shape->m_shape == resource) {
            m_signal_clicked.Emit(this, shape.get());
            // The emission can run OnPuzzleObjectSelected, which moves the shapes out and clears
            // this very vector. The loop must end here, because its iterators are no longer valid
            // afterwards.
            return;
        }
    }
}

// Turns the single arrivals into one for the group: with three shapes, the first two only count
// and the third emits. This relies on every shape being given a move together, as Arrange does,
// and on the size staying the same until all have arrived.
void w4_final_puzzle::shape_group::OnShapeArrived()
{
    if (++m_arrivalCounter != m_shapes.size())
        return;
    // Cleared before the emission, so that a move started by a handler counts from zero.
    m_arrivalCounter = 0;
    m_signal_arrived.Emit(this);
}

// Takes ownership of a shape and appends it at the end, the lowest pitch of the column. The whole
// column is rearranged because one more shape shifts every pitch, and so all shapes report and the
// arrival count can come full.
void w4_final_puzzle::shape_group::Add(std::unique_ptr<sound_shape> shape)
{
    sound_shape& added = *shape;
    m_shapes.push_back(std::move(shape));
    Bind(static_cast<uint32_t>(m_shapes.size() - 1));
    Arrange(m_yaw, false);
    added.SetDepthMove(ms_depth_distance, kDepthOutSpeed);
    // The place is what SaveState writes. The third shape of object 1 gets place (1, 2). The hand
    // is not a place that can be saved, so a shape added there would keep its last one.
    if (m_objectIndex != kHandIndex)
        added.SetPlace(m_objectIndex, static_cast<uint32_t>(m_shapes.size() - 1));
}

// Gives up the first shape, the one at the highest pitch, and returns null for an empty group. All
// connections are dropped first, so the departing shape no longer reports here; the rest are bound
// again.
std::unique_ptr<w4_final_puzzle::sound_shape> w4_final_puzzle::shape_group::TakeFirst()
{
    RemoveConnections();
    if (m_shapes.empty())
        return nullptr;
    std::unique_ptr<sound_shape> first = std::move(m_shapes.front());
    m_shapes.erase(m_shapes.begin());
    Rebind();
    return first;
}

void w4_final_puzzle::shape_group::FollowYaw(float yaw)
{
    // Kept even while the group is empty, because ZoomIn later arranges around this value. The
    // hand therefore already knows the camera's yaw when a column is put into it.
    m_yaw = yaw;
    for (const std::unique_ptr<sound_shape>& shape : m_shapes)
        shape->SetYaw(yaw);
}

void w4_final_puzzle::shape_group::ZoomIn()
{
    Arrange(m_yaw, false, true);
    for (const std::unique_ptr<sound_shape>& shape : m_shapes)
        shape->SetDepthMove(ms_depth_distance_in_hand, kDepthInSpeed);
}

// Order matters, and two empty groups match. The geometry is compared rather than the shape
// object, since the solution list owns sound_shape objects of its own that are never the ones in
// play.
bool w4_final_puzzle::shape_group::Matches(shape_group& other)
{
    if (m_shapes.size() != other.m_shapes.size())
        return false;
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        if (!(m_shapes[i]->m_shape == other.m_shapes[i]->m_shape))
            return false;
    }
    return true;
}

void w4_final_puzzle::shape_group::ResumeConnections()
{
    for (const std::unique_ptr<sound_shape>& shape : m_shapes)
        shape->ResumeConnections();
    m_arrivals.Resume();
}

// --- Puzzle object -----------------------------------------------------------

void w4_final_puzzle::puzzle_object::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_anim_object", m_anim_object, ResPtr("NULL"));
    init.ReadMember("m_halo", m_halo, ResPtr("NULL"));
    init.ReadMember("m_halo_interpolator", m_halo_interpolator, ResPtr("NULL"));
    init.ReadMember("m_yaw", m_yaw, 1.0f);
    m_shape_vector.OnLoadInitStruct(init, "m_shape_vector");
    m_shape_group_solution.OnLoadInitStruct(init, "m_shape_group_solution");
}

void w4_final_puzzle::puzzle_object::PlaceShapes() { m_shape_vector.Place(m_yaw); }

void w4_final_puzzle::puzzle_object::Activate()
{
    m_shape_vector.ActivateShapes();
    PlaceShapes();
    InterpolatorStop(m_halo_interpolator);
    GeometrySetVisibility(m_halo, false);
    Link(m_registry, m_shape_vector.m_signal_clicked, this, &puzzle_object::OnShapeClicked);
}

void w4_final_puzzle::puzzle_object::Deactivate()
{
    m_shape_vector.DeactivateShapes();
    m_registry.Disable(m_shape_vector.m_signal_clicked, this, &puzzle_object::OnShapeClicked);
}

void w4_final_puzzle::puzzle_object::OnShapeClicked(shape_group*, sound_shape*) { m_signal_selected.Emit(this); }

void w4_final_puzzle::puzzle_object::ShowSolved(bool solved)
{
    // CheckSolution calls this for every object after each arrival, so the halo animation must
    // start only when the answer changes.
    if (solved == m_haloLit)
        return;
    GeometrySetVisibility(m_halo, true);
    // The alpha starts at 0 for an object just solved and at 1 for one just spoilt, before the
    // matching animation, 0 or 1, is played from its reset point.
    GeometrySetBlendAlpha(m_halo, solved ? 0.0f : 1.0f);
    InterpolatorVolmCurrentAnim(m_halo_interpolator, solved ? 0u : 1u);
    InterpolatorReset(m_halo_interpolator);
    InterpolatorPlay(m_halo_interpolator);
    m_haloLit = solved;
}

// --- The puzzle --------------------------------------------------------------

Ai* w4_final_puzzle::Create() { return CreateLogic<w4_final_puzzle>(); }

// Puts the statics back to their initial values, as they outlive any one puzzle object and would
// otherwise carry its state and layout over to the next.
void w4_final_puzzle::ResetClassState()
{
    ms_state = STATE_FREE;
    ms_pitch_center = 10.0f;
    ms_pitch_offset = 10.0f;
    ms_pitch_offset_when_zoomed = 10.0f;
    ms_depth_distance = 10.0f;
    ms_depth_distance_in_hand = 10.0f;
    ms_active_sound_shapes.clear();
}

void w4_final_puzzle::StopAllHovers()
{
    // A copy: stopping a sound may reach handlers that change the list.
    const std::vector<sound_shape*> shapes = ms_active_sound_shapes;
    for (sound_shape* shape : shapes) {
        SoundStop(shape->m_sound);
        shape->StopHover();
    }
}

void w4_final_puzzle::SetGlowAll(bool on)
{
    const std::vector<sound_shape*> shapes = ms_active_sound_shapes;
    for (sound_shape* shape : shapes)
        shape->SetGlow(on);
}

// Signed turn from one yaw to the other the short way round. From 350 to 10 the plain difference
// is -340, so the result is 10 + 360 - 350 = 20; from 10 to 350 it is -20. One full turn at most
// is corrected, so both angles should lie within the same 360 degree range.
float w4_final_puzzle::AngleDelta(float from, float to)
{
    const float d = to - from;
    if (std::fabs(d) > 180.0f)
        return from < to ? to - 360.0f - from : to + 360.0f - from;
    return d;
}

void w4_final_puzzle::LookAt(const char* name, float yaw)
{
    m_lookAts.Start(name, yaw, ms_pitch_center, kFinalPuzzleLookAtSpeed);
}

void w4_final_puzzle::OnLoadInitStruct(InitStruct& init)
{
    ReadOwnedList(init, "m_puzzle_object_vector", m_puzzle_object_vector);
    init.ReadMember("m_depth_distance", m_depth_distance, 10.0f);
    init.ReadMember("m_depth_distance_in_hand", m_depth_distance_in_hand, 10.0f);
    init.ReadMember("m_num_puzzle_object", m_num_puzzle_object, 10u);
    init.ReadMember("m_pitch_center", m_pitch_center, 10.0f);
    init.ReadMember("m_pitch_offset", m_pitch_offset, 10.0f);
    init.ReadMember("m_pitch_offset_when_zoomed", m_pitch_offset_when_zoomed, 10.0f);
    init.ReadMember("m_yaw_offset", m_yaw_offset, 10.0f);
    init.ReadMember("m_world_to_go", m_world_to_go, 4u);
    init.ReadMember("m_zone_to_go", m_zone_to_go, 6u);
    init.ReadMember("m_node_to_go", m_node_to_go, 310u);
    init.ReadMember("m_final_puzzle_state_variable", m_final_puzzle_state_variable, ResPtr("NULL"));
    init.ReadMember("m_final_puzzle_state_value_when_win", m_final_puzzle_state_value_when_win, 10u);
    // The nested shapes and groups hold no pointer to the puzzle and read these values from the
    // statics, so they must be copied before anything is placed.
    ms_pitch_center = m_pitch_center;
    ms_pitch_offset = m_pitch_offset;
    ms_pitch_offset_when_zoomed = m_pitch_offset_when_zoomed;
    ms_depth_distance = m_depth_distance;
    ms_depth_distance_in_hand = m_depth_distance_in_hand;
}

// Each object takes the shapes whose saved object it is, by ascending saved
// position (the pool's order among equal positions); a shape whose object
// is no object of the ring joins the first. Saved places may have gaps and
// duplicates: a pause while shapes are held writes their old places, and
// every shape must stay in play.
void w4_final_puzzle::Distribute()
{
    m_hand.SetObjectIndex(kHandIndex);
    std::vector<std::unique_ptr<sound_shape>> pool;
    for (uint32_t a = 0; a < m_puzzle_object_vector.size(); ++a) {
        shape_group& column = m_puzzle_object_vector[a]->m_shape_vector;
        column.SetObjectIndex(a);
        column.RemoveConnections();
        for (std::unique_ptr<sound_shape>& shape : column.GetShapes())
            pool.push_back(std::move(shape));
        column.GetShapes().clear();
    }
    // Shapes still held from an earlier activation go back by their places.
    m_hand.RemoveConnections();
    for (std::unique_ptr<sound_shape>& shape : m_hand.GetShapes())
        pool.push_back(std::move(shape));
    m_hand.GetShapes().clear();
    // Must not be 0, as a stray shape goes to object 0 below; OnActivate returns before the call
    // when the list is empty.
    const uint32_t objects = static_cast<uint32_t>(m_puzzle_object_vector.size());
    std::stable_sort(pool.begin(), pool.end(), [](const auto& a, const auto& b) {
        return a->GetPositionOnObject() < b->GetPositionOnObject();
    });
    for (std::unique_ptr<sound_shape>& shape : pool) {
        const uint32_t object = shape->GetObjectId() < objects ? shape->GetObjectId() : 0u;
        shape_group::Shapes& column = m_puzzle_object_vector[object]->m_shape_vector.GetShapes();
        // Places are renumbered without gaps as the columns fill. With three objects and saved
        // (object, position) pairs (1,0), (1,0), (9,1) and (0,2), object 1 gets places 0 and 1,
        // the stray shape becomes (0,0) and the last one (0,1).
        shape->SetPlace(object, static_cast<uint32_t>(column.size()));
        column.push_back(std::move(shape));
    }
}

void w4_final_puzzle::OnActivate()
{
    if (m_puzzle_object_vector.empty())
        return;
    // Has to come before the objects are activated, since Activate places, binds and registers
    // whatever shapes each column holds at that moment.
    Distribute();
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector) {
        object->Activate();
        Connect(object->m_signal_selected, this, &w4_final_puzzle::OnPuzzleObjectSelected);
    }
    Connect(CameraGetSignalOrientationChanged(), this, &w4_final_puzzle::OnCameraOrientationChanged);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_final_puzzle::OnEndOfLookAt);
    Connect(m_hand.m_signal_arrived, this, &w4_final_puzzle::OnShapeGroupArrived);
    Connect(EngineGetSignalDoFrame(), this, &w4_final_puzzle::OnFirstFrame, kFinalPuzzleFrameLevel);
    m_saved_max_pitch = CameraGetMaxPitch();
    m_saved_min_pitch = CameraGetMinPitch();
    // Tells RestorePitchLimits that the two values were really read. Without it, deactivating a
    // puzzle with no objects, which returns early above, would write limits never taken from the
    // camera.
    m_tookPitchLimits = true;
    ms_state = STATE_FREE;
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector)
        for (const std::unique_ptr<sound_shape>& shape : object->m_shape_vector.GetShapes())
            Connect(SoundGetSignalStop(shape->m_sound), this, &w4_final_puzzle::OnSuccessStep);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector)
        GeometrySetVisibility(object->m_halo, object->m_shape_vector.Matches(object->m_shape_group_solution));
}

void w4_final_puzzle::OnFirstFrame(uint32_t, uint32_t)
{
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    if (AiUserControls* const controls = FindUserControls())
        controls->AllowToggle(false);
    // Disconnects itself, so this work is done on one frame per activation.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_final_puzzle::OnFirstFrame);
    if (AiGameInterfaceBar::HasInstance()) {
        AiGameInterfaceBar::GetInstance().EnableDreamworld(true);
        AiGameInterfaceBar::GetInstance().EnableDreamWorldAmulet(false, false);
    }
}

// Takes the whole column of the clicked object into the hand and starts the look-at that precedes
// the zoom. Clicks outside the free state are ignored, so the hand is filled from one column at a
// time.
void w4_final_puzzle::OnPuzzleObjectSelected(puzzle_object* object)
{
    if (ms_state != STATE_FREE || !object)
        return;
    m_current_puzzle_object = object;
    shape_group& column = object->m_shape_vector;
    // The column must let go before the shapes move, or their arrivals would also count there.
    // ResetArrivals and Rebind then prepare the hand for its new number of shapes.
    column.RemoveConnections();
    for (std::unique_ptr<sound_shape>& shape : column.GetShapes())
        m_hand.GetShapes().push_back(std::move(shape));
    column.GetShapes().clear();
    m_hand.ResetArrivals();
    m_hand.Rebind();
    // Set before the hovers are stopped, so that a cursor entering a shape from now on is refused
    // by OnCursorEnter.
    ms_state = STATE_ZOOMING_IN;
    for (const std::unique_ptr<sound_shape>& shape : m_hand.GetShapes())
        shape->SetGlow(false);
    StopAllHovers();
    LookAt(kLookAtBottomShape, object->m_yaw);
    for (const std::unique_ptr<puzzle_object>& each : m_puzzle_object_vector)
        each->m_shape_vector.SetClickable(false);
    m_hand.SetClickable(false);
}

void w4_final_puzzle::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name))
        return;
    if (std::strcmp(name.c_str(), kLookAtBottomShape) == 0) {
        StartBlock(kBlockZoomIn);
        // Connected at every pick-up because giving a shape disables this connection further down.
        Connect(m_hand.m_signal_arrived, this, &w4_final_puzzle::OnShapeGroupArrived);
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        ChangeCursorState(6);
        m_hand.ZoomIn();
    } else if (std::strcmp(name.c_str(), kLookAtCurrentObject) == 0) {
        StartBlock(kBlockZoomOut);
        StartBlock(kBlockGiveBegin);
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        std::unique_ptr<sound_shape> given = m_hand.TakeFirst();
        if (given && m_current_puzzle_object)
            m_current_puzzle_object->m_shape_vector.Add(std::move(given));
        // Closing the gap makes the remaining held shapes report an arrival as well. While giving,
        // only the arrival of the receiving column may end the step, so the hand is not listened
        // to.
        DisableConnection(m_hand.m_signal_arrived, this, &w4_final_puzzle::OnShapeGroupArrived);
        m_hand.Arrange(CameraGetYaw(), false, true);
    } else if (std::strcmp(name.c_str(), kLookAtSuccess) == 0) {
        OnSuccessStep(nullptr);
    }
}

void w4_final_puzzle::RestorePitchLimits()
{
    if (!m_tookPitchLimits)
        return;
    CameraSetMaxPitch(m_saved_max_pitch);
    CameraSetMinPitch(m_saved_min_pitch);
}

void w4_final_puzzle::OnShapeGroupArrived(shape_group*)
{
    if (ms_state == STATE_ZOOMING_IN) {
        StartBlock(kBlockZoomInEnd);
        ms_state = STATE_HOLDING;
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        // Maximum and minimum both become the current pitch, so the player can only turn sideways
        // while holding shapes. RestorePitchLimits undoes this once the hand is empty.
        CameraSetMaxPitch(CameraGetPitch());
        CameraSetMinPitch(CameraGetPitch());
        CheckSolution();
        return;
    }
    if (ms_state != STATE_GIVING)
        return;
    StartBlock(kBlockZoomOutEnd);
    if (!m_hand.GetShapes().empty()) {
        ms_state = STATE_HOLDING;
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    } else {
        ms_state = STATE_FREE;
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
        RestorePitchLimits();
        ChangeCursorState(1);
        for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector)
            object->m_shape_vector.SetClickable(true);
        m_hand.SetClickable(true);
    }
    // Comes last because a win replaces the state and game mode set just above. Run earlier, it
    // would have its success state overwritten by holding or free.
    CheckSolution();
}

// Runs in every state so that held shapes stay in front of the camera, but picks a receiver only
// while holding. The objects must be listed by rising yaw around the ring, as the next one is
// expected on the positive side and the previous one on the negative side.
void w4_final_puzzle::OnCameraOrientationChanged(float, float yaw)
{
    m_hand.FollowYaw(yaw);
    if (ms_state != STATE_HOLDING || !m_current_puzzle_object)
        return;
    const size_t count = m_puzzle_object_vector.size();
    size_t current = 0;
    while (current < count && m_puzzle_object_vector[current].get() != m_current_puzzle_object)
        ++current;
    if (current == count)
        return;
    puzzle_object& c = *m_current_puzzle_object;
    puzzle_object& next = *m_puzzle_object_vector[(current + 1) % count];
    // Adding count before subtracting 1 keeps the unsigned index from wrapping: for index 0 of 3
    // the result is 2.
    puzzle_object& previous = *m_puzzle_object_vector[(current + count - 1) % count];
    const float a = AngleDelta(c.m_yaw, yaw);
    puzzle_object* chosen = nullptr;
    // With objects at yaws 0, 120 and 240 and the first current, camera yaw 125 gives a = 125,
    // past 120, so the next is chosen. Camera yaw 235 gives a = -125, beyond the previous object's
    // -120, so that one is chosen. Between the two nothing happens.
    if (AngleDelta(c.m_yaw, next.m_yaw) <= a)
        chosen = &next;
    else if (AngleDelta(c.m_yaw, previous.m_yaw) >= a)
        chosen = &previous;
    if (!chosen)
        return;
    DisableConnection(c.m_shape_vector.m_signal_arrived, this, &w4_final_puzzle::OnShapeGroupArrived);
    m_current_puzzle_object = chosen;
    Connect(chosen->m_shape_vector.m_signal_arrived, this, &w4_final_puzzle::OnShapeGroupArrived);
    // Set before the look-at starts, because the camera turn it causes comes back to this method
    // and must not choose another receiver.
    ms_state = STATE_GIVING;
    LookAt(kLookAtCurrentObject, chosen->m_yaw + m_yaw_offset);
}

void w4_final_puzzle::CheckSolution()
{
    bool allSolved = true;
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector) {
        const bool solved = object->m_shape_vector.Matches(object->m_shape_group_solution);
        object->ShowSolved(solved);
        if (solved)
            StartBlock(kBlockGlowObject);
        else
            allSolved = false;
    }
    if (!allSolved)
        return;
    // The win is recorded before the closing sequence begins, so it does not depend on that
    // sequence reaching its end.
    VariableSetValue(m_final_puzzle_state_variable, m_final_puzzle_state_value_when_win);
    ms_state = STATE_SUCCESS;
    w4::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    if (m_success_object_index < m_puzzle_object_vector.size())
        LookAt(kLookAtSuccess, m_puzzle_object_vector[m_success_object_index]->m_shape_vector.GetYaw());
}

// One step of the closing sequence, called at the end of a look-at and at the end of each sound.
// With columns of two and one shapes: look-at, sound, sound, look-at, sound, then the change of
// context.
void w4_final_puzzle::OnSuccessStep(tavik::Resource*)
{
    if (ms_state != STATE_SUCCESS)
        return;
    // Empty columns are passed over at once.
    while (m_success_object_index < m_puzzle_object_vector.size()) {
        shape_group& column = m_puzzle_object_vector[m_success_object_index]->m_shape_vector;
        const uint32_t n = static_cast<uint32_t>(column.GetShapes().size());
        const bool last = m_success_object_index + 1 == m_puzzle_object_vector.size();
        if (m_success_shape_index < n) {
            sound_shape& shape = *column.GetShapes()[m_success_shape_index];
            SoundPlayOver(shape.m_sound);
            // All glows go out first, so that just the shape now sounding is lit.
            SetGlowAll(false);
            shape.SetGlow(true);
            ++m_success_shape_index;
            return;
        }
        if (last) {
            ContextChange(m_world_to_go, m_zone_to_go, m_node_to_go);
            return;
        }
        ++m_success_object_index;
        m_success_shape_index = 0;
        shape_group& following = m_puzzle_object_vector[m_success_object_index]->m_shape_vector;
        if (!following.GetShapes().empty()) {
            // Waits for the camera: the look-at end calls this method again, and only then does
            // the first sound of the new column play.
            LookAt(kLookAtSuccess, following.GetYaw());
            return;
        }
    }
}

void w4_final_puzzle::OnDesactivate()
{
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector) {
        object->Deactivate();
        DisableConnection(object->m_signal_selected, this, &w4_final_puzzle::OnPuzzleObjectSelected);
    }
    if (AiUserControls* const controls = FindUserControls())
        controls->AllowToggle(true);
    DisableConnection(CameraGetSignalOrientationChanged(), this, &w4_final_puzzle::OnCameraOrientationChanged);
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_final_puzzle::OnEndOfLookAt);
    DisableConnection(m_hand.m_signal_arrived, this, &w4_final_puzzle::OnShapeGroupArrived);
    RestorePitchLimits();
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().EnableDreamworld(false);
}

void w4_final_puzzle::ResPause()
{
    Ai::ResPause();
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector) {
        for (const std::unique_ptr<sound_shape>& shape : object->m_shape_vector.GetShapes())
            shape->SaveState();
        object->m_shape_vector.PauseArrivals();
        object->Pause();
    }
    for (const std::unique_ptr<sound_shape>& shape : m_hand.GetShapes())
        shape->SaveState();
    m_hand.PauseArrivals();
    // Comes after all places, those of held shapes included, have been written to their variables.
    TakeSavePoint();
}

void w4_final_puzzle::ResResume()
{
    Ai::ResResume();
    for (const std::unique_ptr<puzzle_object>& object : m_puzzle_object_vector) {
        object->m_shape_vector.ResumeConnections();
        object->Resume();
    }
    m_hand.ResumeConnections();
}

} // namespace ai
