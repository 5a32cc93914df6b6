/*
 * Runs a bar of thumbnails that forms a ring and slides sideways while an arrow is held. A press
 * starts the strip, and each engine frame moves the scroll frame that carries the slots. After a
 * full step the frame jumps back and the current index moves on instead, so a few slots can show
 * an endless strip. Update derives textures, visibility and clickable slots from the index and the
 * thumbnail list, and must follow a change to either. Activation finds slots and arrows by name;
 * without them nothing scrolls.
 */
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/WindowManager.h>
#include <ozm_tavik/ZipRenderMethod.h>
#include <ozm_tavik/ZipWidget.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/Object.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/Serializer.h>

#include <cmath>

namespace tavik {

const ozm_base::Class ZipWidget::ms_class("ZipWidget", &Widget2D::ms_class, 0, nullptr);

namespace {

constexpr uint32_t kZipFrameLevel = 5;
constexpr uint32_t kClickLevel = 1;
// Where the strip lies in the bar, and the size of its window.
constexpr float kFrameWidth = 0.2475f;
constexpr float kFrameHeight = 0.10666667f;
const oxa::Vector2 kFramePosition(0.55f, 0.061666660f);
constexpr float kSlotSpacing = 0.0775f;

} // namespace

// ---------------------------------------------------------------------------
// The motion

ZipWidget::ScrollHandler::ScrollHandler()
{
    m_FrameSlot.Set(this, &ScrollHandler::OnDoFrame);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kZipFrameLevel, false);
}

ZipWidget::ScrollHandler::~ScrollHandler()
{
    m_FrameSlot.Disconnect();
}

// Begins a step from rest. A stop request left from an earlier scroll is dropped, or it would
// brake this one after its first half step.
void ZipWidget::ScrollHandler::Start(ScrollDirection direction)
{
    m_Direction = direction;
    m_A = m_Acceleration;
    m_V = 0.0f;
    m_X0 = 0.0f;
    m_T = 0.0f;
    m_X = 0.0f;
    m_StopRequested = false;
    m_Phase = Accelerating;
    m_FrameSlot.Enable();
}

void ZipWidget::ScrollHandler::PlaceFrame()
{
    if (m_Owner)
        m_Owner->ScrollTranslation(m_Direction == Left ? -m_X : m_X);
}

void ZipWidget::ScrollHandler::Finish()
{
    m_X = 0.0f;
    m_FrameSlot.Disable();
    // Set before the owner is called, so that a Stop coming back in from there finds nothing to
    // end. The step under way counts as done, even if the strip is stopped early.
    m_Phase = Idle;
    if (!m_Owner)
        return;
    m_Owner->EndScroll();
    m_Owner->Shift(Step());
}

void ZipWidget::ScrollHandler::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    // m_T is the time in seconds since the phase began, m_X0 and m_V the position and speed at
    // that point: x = x0 + v * t + a * t * t / 2.
    m_T += static_cast<float>(elapsedMs) * 0.001f;
    m_X = (m_A * m_T * 0.5f + m_V) * m_T + m_X0;
    switch (m_Phase) {
    case Accelerating:
        // The first half of a step speeds up. With a step of 1 and an acceleration of 4, x = 2 * t
        // * t reaches 0.5 at t = 0.5, and the cruising speed becomes 4 * 0.5 = 2.
        if (m_X > m_StepDistance * 0.5f) {
            m_Phase = Cruising;
            m_V += m_A * m_T;
            m_X0 = m_X;
            m_T = 0.0f;
            if (m_StopRequested) {
                m_StopRequested = false;
                Stop(false);
            }
        }
        break;
    case Cruising:
        // m_A still holds the acceleration, so the position from above is replaced by one at
        // constant speed.
        m_X = m_V * m_T + m_X0;
        // The surplus is carried over to keep the motion even: with a step of 1, a position of
        // 1.03 becomes 0.03. Shift puts the frame at rest, and PlaceFrame below then moves it by
        // the surplus.
        if (m_X > m_StepDistance) {
            m_X -= m_StepDistance;
            if (m_Owner)
                m_Owner->Shift(Step());
            m_X0 = m_X;
            m_T = 0.0f;
        }
        break;
    case Braking:
        if (m_V + m_A * m_T < 0.0f) {
            Finish();
            // The frame of the step's end is placed at rest by Shift.
        }
        break;
    case Idle:
        break;
    }
    PlaceFrame();
}

// Ends the scroll at once, or lets it run out to the end of the step. The second form brakes when
// cruising, is remembered when accelerating, and changes nothing when braking or idle.
void ZipWidget::ScrollHandler::Stop(bool immediately)
{
    if (immediately) {
        if (m_Phase == Idle)
            return;
        Finish();
        PlaceFrame();
        return;
    }
    if (m_Phase == Accelerating) {
        m_StopRequested = true;
    } else if (m_Phase == Cruising) {
        m_X = m_V * m_T + m_X0;
        // Brake so as to stop exactly at the step's end; a strip that does
        // not move forward (no acceleration in its data) cannot brake there
        // and ends at once.
        if (!(m_V > 0.0f) || !(m_StepDistance > m_X)) {
            Stop(true);
            return;
        }
        // g is the time in which a speed falling evenly to zero covers the rest of the step. With
        // a step of 1, m_X at 0.5 and a speed of 2, g is 0.5 and m_A is 2 * (0.5 - 1) / 0.25 = -4,
        // so the speed is 2 - 4 * 0.5 = 0 at the end.
        const float g = 2.0f * (m_StepDistance - m_X) / m_V;
        m_A = 2.0f * (m_StepDistance - m_X - m_V * g) / (g * g);
        m_X0 = m_X;
        m_T = 0.0f;
        m_Phase = Braking;
    }
}

void ZipWidget::ScrollHandler::Continue()
{
    m_X0 = m_X;
    m_Phase = Cruising;
    m_T = 0.0f;
    m_StopRequested = false;
    m_A = m_Acceleration;
    // The speed reached by accelerating over half a step: step 1 and acceleration 4 give 4 *
    // sqrt(0.25) = 2, as in OnDoFrame. The test keeps zero and negative data out of the division
    // and the root.
    m_V = m_A > 0.0f && m_StepDistance > 0.0f ? m_A * std::sqrt(m_StepDistance / m_A) : 0.0f;
}

// ---------------------------------------------------------------------------
// The arrows

ZipWidget::ArrowForwarder::ArrowForwarder()
{
    m_PressSlot.Set(this, &ArrowForwarder::OnPress);
    m_LeaveSlot.Set(this, &ArrowForwarder::OnLeave);
    m_EnterSlot.Set(this, &ArrowForwarder::OnEnter);
    m_ReleaseSlot.Set(this, &ArrowForwarder::OnMouseClick);
}

ZipWidget::ArrowForwarder::~ArrowForwarder()
{
    for (oxa::Slot* slot : std::initializer_list<oxa::Slot*>{&m_PressSlot, &m_LeaveSlot, &m_EnterSlot, &m_ReleaseSlot})
        slot->Disconnect();
}

void ZipWidget::ArrowForwarder::Set(ZipWidget* owner, ScrollDirection direction)
{
    m_Owner = owner;
    m_Direction = direction;
}

void ZipWidget::ArrowForwarder::Connect(Widget2D* arrow)
{
    arrow->SignalClick.Connect(m_PressSlot, kClickLevel);
    arrow->SignalLeave.Connect(m_LeaveSlot);
    arrow->SignalEnter.Connect(m_EnterSlot);
    // The release comes from the mouse itself, as the arrow's click signal starts the scroll and
    // does not end it. OnPress switches the slot on and PressStop off.
    InputManager::GetMouseSignal(InputManager::CATEGORY_ALWAYS).Connect(m_ReleaseSlot);
    m_ReleaseSlot.Disable();
    // The bar enables its arrows once it knows its thumbnails.
    m_PressSlot.Disable();
    m_LeaveSlot.Disable();
    m_EnterSlot.Disable();
    m_Enabled = false;
}

void ZipWidget::ArrowForwarder::Enable(bool enable)
{
    if (enable) {
        m_PressSlot.Enable();
        m_LeaveSlot.Enable();
        m_EnterSlot.Enable();
    } else {
        // Tests the old state, so it must come before m_Enabled changes: an arrow switched off
        // while held ends its scroll, one already off leaves the owner alone.
        if (m_Enabled)
            PressStop();
        m_PressSlot.Disable();
        m_LeaveSlot.Disable();
        m_EnterSlot.Disable();
    }
    m_Enabled = enable;
}

void ZipWidget::ArrowForwarder::OnPress(Resource*, bool& handled, bool& stop)
{
    m_Owner->SignalArrowClick.Emit(m_Owner);
    handled = true;
    stop = true;
    // A press while the strip still brakes resumes cruising in its direction.
    if (m_Owner->IsScrolling() && !m_Pressed)
        m_Owner->ContinueScroll();
    m_Pressed = true;
    m_ReleaseSlot.Enable();
    m_LeaveSlot.Enable();
    m_Owner->Highlight(true);
    // Starts a scroll if none is under way; a running one keeps its own direction, even when the
    // other arrow is pressed.
    if (!m_Owner->IsScrolling())
        m_Owner->Scroll(m_Direction);
}

void ZipWidget::ArrowForwarder::OnMouseClick(const MouseEvent& event)
{
    if (event.m_Button != MouseEvent::BUTTON_LEFT || event.m_State != MouseEvent::STATE_RELEASED)
        return;
    PressStop();
    m_Owner->Highlight(false);
}

void ZipWidget::ArrowForwarder::OnEnter(Resource*)
{
    m_Owner->MouseOverScroll();
}

void ZipWidget::ArrowForwarder::OnLeave(Resource*)
{
    PressStop();
    m_Owner->MouseLeaveScroll();
}

void ZipWidget::ArrowForwarder::PressStop()
{
    m_Pressed = false;
    m_ReleaseSlot.Disable();
    m_Owner->StopScroll();
}

// ---------------------------------------------------------------------------
// The slots

ZipWidget::SlotForwarder::SlotForwarder()
{
    m_EnterSlot.Set(this, &SlotForwarder::OnEnter);
    m_LeaveSlot.Set(this, &SlotForwarder::OnLeave);
    m_ClickSlot.Set(this, &SlotForwarder::OnClick);
}

ZipWidget::SlotForwarder::~SlotForwarder()
{
    for (oxa::Slot* slot : std::initializer_list<oxa::Slot*>{&m_EnterSlot, &m_LeaveSlot, &m_ClickSlot})
        slot->Disconnect();
}

void ZipWidget::SlotForwarder::Set(ZipWidget* owner, uint32_t index)
{
    m_Owner = owner;
    m_Index = index;
}

void ZipWidget::SlotForwarder::Connect(Widget* slot)
{
    // The stored state is passed on, so that connecting does not switch on a slot that Enable has
    // switched off.
    slot->SignalEnter.Connect(m_EnterSlot, 0, m_Enabled);
    slot->SignalLeave.Connect(m_LeaveSlot, 0, m_Enabled);
    slot->SignalClick.Connect(m_ClickSlot, kClickLevel, m_Enabled);
}

void ZipWidget::SlotForwarder::Enable(bool enable)
{
    m_Enabled = enable;
    for (oxa::Slot* slot : std::initializer_list<oxa::Slot*>{&m_EnterSlot, &m_LeaveSlot, &m_ClickSlot}) {
        if (enable)
            slot->Enable();
        else
            slot->Disable();
    }
}

void ZipWidget::SlotForwarder::OnClick(Resource*, bool& handled, bool& stop)
{
    // Stops the click, so that the click slots of widgets further down the hit list do not act on
    // it too.
    stop = true;
    handled = true;
    m_Owner->ThumbClicked(m_Index);
}

// ---------------------------------------------------------------------------
// The bar

ZipWidget::ZipWidget()
{
    m_PauseSlot.Set(this, &ZipWidget::OnPause);
    ResourceManager::GetSingletonInstance()->GetPauseStartingSignal().Connect(m_PauseSlot);
    m_ArrowForwarders[0].Set(this, Right);
    m_ArrowForwarders[1].Set(this, Left);
    m_ScrollHandler.SetOwner(this);
    for (uint32_t i = 0; i < kClickableSlots; ++i)
        m_SlotForwarders[i].Set(this, i);
}

ZipWidget::~ZipWidget()
{
    m_PauseSlot.Disconnect();
}

Resource* ZipWidget::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* ZipWidget::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ZipWidget>(serializer);
}

void ZipWidget::SerializeMember(oxa::Serializer& serializer, oxa::BasicString& name)
{
    oxa::BasicString text;
    SerializeScrambledBlock(serializer, text);
    name = kNamePrefix;
    name += text;
}

TextureResource* ZipWidget::SerializeTexture(oxa::Serializer& serializer)
{
    oxa::BasicString text;
    SerializeScrambledBlock(serializer, text);
    oxa::BasicString name = kTexturePrefix;
    name += text;
    // Looked up while reading, so the texture has to be loaded before the bar. A missing one
    // leaves null in the field, which Update and ShowScrollImages test for.
    Resource* resource = Resource::GetResource(name.c_str());
    if (!resource || !resource->IsInstanceOf(TextureResource::GetStaticType())) {
        TAVIK_WARNING("ZipWidget: the texture \"%s\" of \"%s\" is not loaded.", name.c_str(), GetName());
        return nullptr;
    }
    return static_cast<TextureResource*>(resource);
}

void ZipWidget::Serialize(oxa::Serializer& serializer)
{
    // The reads follow the layout of the record, so their order is fixed. m_Unused must be read as
    // well, or the fields after it would be taken from the wrong place.
    SerializeFrame(serializer);
    for (oxa::BasicString& name : m_ArrowNames)
        SerializeMember(serializer, name);
    for (oxa::BasicString& name : m_SlotNames)
        SerializeMember(serializer, name);
    for (TextureResource*& texture : m_StateTextures)
        texture = SerializeTexture(serializer);
    for (oxa::BasicString& name : m_OverlayNames)
        SerializeMember(serializer, name);
    serializer.Serialize(m_Unused);
    m_EmptySlotTexture = SerializeTexture(serializer);
    float acceleration = 0.0f;
    serializer.Serialize(acceleration);
    m_ScrollHandler.SetOwner(this);
    m_ScrollHandler.SetAcceleration(acceleration);
    SerializeChildren(serializer);
}

// Finds the slots, arrows and overlays by name and type. Slots and arrows are required and decide
// the result; an overlay may stay null, and the code that uses it tests for that. The warning is
// given once, however often the bar is activated.
bool ZipWidget::ResolvePartners()
{
    auto find = [](const oxa::BasicString& name, const ozm_base::Class* type) -> Resource* {
        Resource* resource = Resource::GetResource(name.c_str());
        return resource && resource->IsInstanceOf(type) ? resource : nullptr;
    };
    bool complete = true;
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        m_Slots[i] = static_cast<Canvas*>(find(m_SlotNames[i], Canvas::GetStaticType()));
        complete = complete && m_Slots[i];
    }
    for (uint32_t i = 0; i < 2; ++i) {
        m_Arrows[i] = static_cast<Widget2D*>(find(m_ArrowNames[i], Widget2D::GetStaticType()));
        complete = complete && m_Arrows[i];
    }
    bool overlays = true;
    for (uint32_t i = 0; i < kOverlayCount; ++i) {
        m_Overlays[i] = static_cast<Canvas*>(find(m_OverlayNames[i], Canvas::GetStaticType()));
        overlays = overlays && m_Overlays[i];
    }
    if (!m_MissingReported && (!complete || !overlays)) {
        m_MissingReported = true;
        TAVIK_WARNING("ZipWidget: \"%s\" misses some of its slots \"%s\" to \"%s\", arrows \"%s\" and \"%s\" or "
                      "scroll images \"%s\" to \"%s\"; %s",
                      GetName(), m_SlotNames[0].c_str(), m_SlotNames[kSlotCount - 1].c_str(), m_ArrowNames[0].c_str(),
                      m_ArrowNames[1].c_str(), m_OverlayNames[0].c_str(), m_OverlayNames[kOverlayCount - 1].c_str(),
                      complete ? "the missing images are not shown." : "it does not work.");
    }
    return complete;
}

void ZipWidget::Activate()
{
    if (!ResolvePartners()) {
        // Half a bar would scroll slots that are not there.
        if (m_Active)
            m_ScrollHandler.Stop(true);
        m_Active = false;
        return;
    }
    m_Active = true;
    Init();
    WindowManager* windows = WindowManager::GetSingletonInstance();
    for (Canvas* overlay : m_Overlays) {
        if (overlay)
            windows->MakeTopLevelWidgetTopMost(overlay);
    }
}

void ZipWidget::Init()
{
    // InitSlots makes the mask that InitRenderMethod then sets up, and Update runs last because
    // InitArrows leaves the arrows disabled.
    InitArrows();
    InitSlots();
    InitRenderMethod();
    Update();
}

void ZipWidget::InitArrows()
{
    m_ArrowForwarders[0].Set(this, Right);
    m_ArrowForwarders[0].Connect(m_Arrows[0]);
    m_ArrowForwarders[1].Set(this, Left);
    m_ArrowForwarders[1].Connect(m_Arrows[1]);
}

Canvas* ZipWidget::CreateCanvas(const char* name, float width, float height, const oxa::Vector2& position,
                                Widget2D* parent)
{
    auto* canvas = new Canvas();
    canvas->SetName(name);
    canvas->SetDimension(width, height);
    canvas->SetPosition(position);
    // The parent takes the canvas over when AddResource accepts it; a refused one is deleted here
    // and the caller gets null.
    if (!parent->AddResource(canvas)) {
        delete canvas;
        return nullptr;
    }
    parent->AddChild(canvas);
    return canvas;
}

void ZipWidget::InitSlots()
{
    m_SlotSpacing = kSlotSpacing;
    // The frame and the mask are made once: a later activation finds them.
    if (!m_ScrollFrame) {
        auto* frame = new Widget2D();
        frame->SetName("scroll_frame");
        frame->SetDimension(kFrameWidth, kFrameHeight);
        frame->SetPosition(kFramePosition);
        if (AddResource(frame)) {
            AddChild(frame);
            m_ScrollFrame = frame;
        } else {
            delete frame;
            TAVIK_WARNING("ZipWidget: \"%s\" already holds a \"scroll_frame\"; the strip does not move.", GetName());
        }
    }
    if (!m_StencilMask) {
        m_StencilMask = CreateCanvas("stencil_mask", kFrameWidth, kFrameHeight, kFramePosition, this);
        if (m_StencilMask) {
            m_StencilMask->SetBlendMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
            m_StencilMask->SetBlendAlpha(0.0f);
            m_StencilMask->SetBlendColor(0.0f, 0.0f, 0.0f);
        }
    }
    if (m_ScrollFrame) {
        // The slots hang below the frame, so that moving the frame moves them all. On a later
        // activation they are there already, and neither call changes a child list.
        for (Canvas* slot : m_Slots) {
            // The slot stays a resource of the bar.
            RemoveChild(slot);
            m_ScrollFrame->AddChild(slot);
        }
    }
    m_ScrollHandler.SetStepDistance(m_Slots[0]->GetWidth());
    for (uint32_t i = 0; i < kClickableSlots; ++i) {
        m_SlotForwarders[i].Set(this, i);
        // Slot 0 gets no forwarder, as it is shown just during a scroll. Forwarder 0 belongs to
        // slot 1, which shows the thumbnail at m_CurrentIndex.
        m_SlotForwarders[i].Connect(m_Slots[i + 1]);
    }
}

void ZipWidget::InitRenderMethod()
{
    m_RenderMethod = oxa::RefPtr<ZipRenderMethod>(static_cast<ZipRenderMethod*>(ZipRenderMethod::Create()));
    if (!m_RenderMethod)
        return;
    m_RenderMethod->Init();
    for (Canvas* slot : m_Slots)
        SetRenderTaskType(slot, ZipExternalData::SlotImage);
    SetRenderTaskType(m_StencilMask, ZipExternalData::StencilMask);
    for (Canvas* overlay : m_Overlays)
        SetRenderTaskType(overlay, ZipExternalData::OverlayImage);
}

void ZipWidget::SetRenderTaskType(Canvas* canvas, ZipExternalData::Type type)
{
    // Each link of this chain may be missing; the canvas then keeps the render method it has.
    nevra::Node* node = canvas ? canvas->GetOverlay()->GetNode() : nullptr;
    nevra::Object* object = node ? node->GetObject() : nullptr;
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    orvo::RenderTask* task = lod && lod->GetNumberOfRenderTask() > 0 ? lod->GetRenderTask(0) : nullptr;
    if (!task)
        return;
    const oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
    const oxa::RefPtr<ZipExternalData> data(ZipExternalData::Create(type));
    container->AddExternalData(data.Get());
    task->SetExternalDataContainer(container.Get());
    task->SetRenderMethod(m_RenderMethod.Get());
}

void ZipWidget::Update()
{
    if (!m_Active)
        return;
    EnableSlotForwarders(false);
    const uint32_t n = GetThumbnailCount();
    for (uint32_t j = 0; j < kSlotCount; ++j) {
        // Slot 0 shows the thumbnail before the current one, so p can be -1 and needs a signed
        // type. With 5 thumbnails and index 0, slot 0 gets (-1 + 5) % 5 = 4.
        const int64_t p = static_cast<int64_t>(m_CurrentIndex) - 1 + j;
        orvo::Texture* texture = nullptr;
        // Fewer than four thumbnails do not wrap round. With 2 of them and index 0, slots 1 and 2
        // show them and the others get the empty texture. With none, every p is out of range, so
        // the modulo by zero is not reached.
        if (n < 4 && (p < 0 || p >= static_cast<int64_t>(n))) {
            texture = m_EmptySlotTexture ? m_EmptySlotTexture->Get() : nullptr;
        } else {
            const SlotEntry& entry = m_Thumbnails[static_cast<size_t>((p + n) % n)];
            texture = entry.m_Texture.Get();
            if (j >= 1 && j <= kClickableSlots && m_ZipEnabled && m_Visible && entry.m_Enabled)
                m_SlotForwarders[j - 1].Enable(true);
        }
        m_Slots[j]->SetTexture(texture);
        m_Slots[j]->Visible((m_Visible && j >= 1 && j <= kClickableSlots) || m_Scrolling);
    }
    for (Canvas* overlay : m_Overlays) {
        if (overlay)
            overlay->Visible(m_Visible);
    }
    for (ArrowForwarder& arrow : m_ArrowForwarders)
        arrow.Enable(n > 3 && m_ZipEnabled);
}

void ZipWidget::EnableSlotForwarders(bool enable)
{
    for (SlotForwarder& forwarder : m_SlotForwarders)
        forwarder.Enable(enable);
}

void ZipWidget::PushBackThumbnail(orvo::Texture* texture)
{
    // Comes before the list grows, because ending a scroll moves the index on, modulo the count at
    // that time.
    m_ScrollHandler.Stop(true);
    m_Thumbnails.push_back(SlotEntry{true, oxa::RefPtr<orvo::Texture>(texture)});
    Update();
}

void ZipWidget::SetThumbnail(uint32_t index, bool enabled, orvo::Texture* texture)
{
    if (index >= m_Thumbnails.size())
        return;
    m_Thumbnails[index].m_Enabled = enabled;
    m_Thumbnails[index].m_Texture = texture;
    Update();
}

void ZipWidget::ClearThumbnails()
{
    m_ScrollHandler.Stop(true);
    m_Thumbnails.clear();
    m_CurrentIndex = 0;
    Update();
}

void ZipWidget::Enable(bool enable)
{
    m_ZipEnabled = enable;
    Update();
}

void ZipWidget::Visible(bool visible)
{
    m_Visible = visible;
    Update();
}

void ZipWidget::Render(nevra::NodeVisitorRender* visitor)
{
    // The flag is shared by all canvases, so it is off just while the bar's children are drawn and
    // then gets its old value back.
    const bool flush = Canvas::IsFlushOnRender();
    Canvas::SetFlushOnRender(false);
    Widget2D::Render(visitor);
    Canvas::SetFlushOnRender(flush);
}

void ZipWidget::Scroll(ScrollDirection direction)
{
    if (!m_Active)
        return;
    m_ScrollHandler.Start(direction);
    // Taken while the frame is at rest. ScrollTranslation adds the whole offset to it, so rounding
    // errors do not add up.
    if (m_ScrollFrame)
        m_RestPosition = m_ScrollFrame->GetPosition();
    for (Canvas* slot : m_Slots)
        slot->Visible(true);
    EnableSlotForwarders(false);
    m_Scrolling = true;
    if (m_RenderMethod)
        m_RenderMethod->SetScrolling(true);
}

void ZipWidget::EndScroll()
{
    EnableSlotForwarders(true);
    if (m_RenderMethod)
        m_RenderMethod->SetScrolling(false);
    // Cleared before Update, which shows the outer slots as long as it is set. Update also cuts
    // the forwarders enabled above down to the slots that may be clicked.
    m_Scrolling = false;
    Update();
}

void ZipWidget::Shift(int32_t n)
{
    const uint32_t count = GetThumbnailCount();
    if (count > 0) {
        // Around the ring, in unsigned arithmetic as the index never leaves
        // 0 to count - 1.
        const uint32_t current = static_cast<uint32_t>(m_CurrentIndex);
        // A step back relies on the wrap: index 0, n = -1 and 5 thumbnails give 4294967295 + 5,
        // which wraps to 4, and 4 % 5 is 4. n must not be below -count, or the sum wraps to a
        // wrong index.
        m_CurrentIndex = static_cast<int32_t>((current + static_cast<uint32_t>(n) + count) % count);
    }
    // The frame jumps back to rest just as Update moves the textures on, so the two belong
    // together.
    ScrollTranslation(0.0f);
    Update();
}

void ZipWidget::ScrollTranslation(float dx)
{
    if (m_ScrollFrame)
        m_ScrollFrame->SetPosition(oxa::Vector2(m_RestPosition.x + dx, m_RestPosition.y));
}

void ZipWidget::ThumbClicked(uint32_t slotIndex)
{
    const uint32_t count = GetThumbnailCount();
    if (count == 0 || SignalThumbClick.IsEmpty())
        return;
    // Forwarder i sits on slot i + 1, which shows thumbnail m_CurrentIndex + i: with index 4 of 5,
    // forwarder 2 gives (2 + 4) % 5 = 1.
    SignalThumbClick.Emit(this, (slotIndex + static_cast<uint32_t>(m_CurrentIndex)) % count);
}

void ZipWidget::ShowScrollImages(StateTextures textures)
{
    // The first number picks the texture of overlay 0, the second that of overlay 1. If either
    // side is missing, the picture stays as it is.
    const uint32_t indices[2] = {textures.first, textures.second};
    for (uint32_t i = 0; i < 2; ++i) {
        if (m_Overlays[i] && m_StateTextures[indices[i]])
            m_Overlays[i]->SetTexture(m_StateTextures[indices[i]]->Get());
    }
}

void ZipWidget::Highlight(bool pressed)
{
    ShowScrollImages(pressed ? StateTextures{7, 3} : StateTextures{6, 2});
}

void ZipWidget::MouseOverScroll()
{
    ShowScrollImages({6, 2});
}

void ZipWidget::MouseLeaveScroll()
{
    ShowScrollImages({4, 0});
}

void ZipWidget::OnPause(uint32_t, uint32_t, uint32_t)
{
    // Puts the overlays back to their pictures for no cursor; the scroll itself is not stopped
    // here.
    MouseLeaveScroll();
}

} // namespace tavik
