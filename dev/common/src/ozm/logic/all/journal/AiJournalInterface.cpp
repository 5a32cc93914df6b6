/*
 * Runs the journal screen: it shows the current page of the journal held by the interface bar and
 * turns slider moves, buttons, clicks, typing and Escape into page changes, stored notes, a
 * full-screen picture or the way out. OnActivate connects the handlers, and signals drive the
 * rest. OnSliderMoved alone sets the current page; the next and previous buttons just place the
 * slider. One interpolator serves the page, picture and black-screen fades, and each fade's
 * finished handler does the follow-up work. While m_modal is set, a note or the full-screen
 * picture is open, and LeaveMode closes that instead of the journal.
 */
#include <ozm_ai_all/AiJournalInterface.h>

#include "../core/UserControls.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <ozm_tavik/InputEvents.h>

#include <orvo/Texture.h>

#include <ozm_base/Any.h>

#include <base/Exception.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cmath>

namespace ai {

namespace {

constexpr uint32_t kAiJournalInterfaceButtonCursorState = 7;
constexpr uint32_t kPictureCursorState = 3;
constexpr CollisionPrecision kButtonPrecision = static_cast<CollisionPrecision>(2);
constexpr InputCategory kInputCategory = INPUT_CATEGORY_ALWAYS;
constexpr uint32_t kAiJournalInterfaceFrameLevel = 5;
// The key the input manager binds to "INPUT_ESCAPE".
constexpr tavik::KeyEvent::KeyType kEscape = 72;
constexpr float kAspectTolerance = 0.0001f;
constexpr const char* kPagesWithText = "global.state.personality_test.player_personality_PageInJournal";

// Get gives null when the Any holds another type than float. The result is then 0, which the
// callers use as fully transparent.
float FloatOf(const ozm_base::Any& value)
{
    const float* const number = value.Get<float>();
    return number ? *number : 0.0f;
}

// Gives a borrowed pointer, or null both when there is no interface bar and when GetJournal throws
// an oxa::Exception; other exceptions pass through. OnActivate treats null as a screen without a
// journal.
AiJournal* JournalOfInterfaceBar()
{
    if (!AiGameInterfaceBar::HasInstance())
        return nullptr;
    try {
        return &AiGameInterfaceBar::GetInstance().GetJournal();
    } catch (const oxa::Exception&) {
        return nullptr;
    }
}

void PlayButtonAnimation()
{
    if (AiUserControls* const controls = all::UserControls())
        controls->PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
}

void WakeUpControls()
{
    if (AiUserControls* const controls = all::UserControls())
        controls->WakeUp();
}

} // namespace

Ai* AiJournalInterface::Create() { return CreateLogic<AiJournalInterface>(); }

AiJournalInterface::AiJournalInterface() = default;

// The slots are cut first, so that the interpolator can't call into an object whose members are
// going away. ReleasePicture does nothing if OnDesactivate already dropped the picture.
AiJournalInterface::~AiJournalInterface()
{
    m_onTransitionValue.Disconnect();
    m_onTransitionFinished.Disconnect();
    ReleasePicture();
}

void AiJournalInterface::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_titlePageText", m_titlePageText, ResPtr());
    init.ReadMember("m_rightPagePicture", m_rightPagePicture, ResPtr());
    init.ReadMember("m_rightPageText", m_rightPageText, ResPtr());
    init.ReadMember("m_rightPageTextOnly", m_rightPageTextOnly, ResPtr());
    init.ReadMember("m_fullScreenBlack", m_fullScreenBlack, ResPtr());
    init.ReadMember("m_fullScreenPicture", m_fullScreenPicture, ResPtr());
    init.ReadMember("m_wideScreenPicture", m_wideScreenPicture, ResPtr());
    init.ReadMember("m_nextButtonPanel", m_nextButtonPanel, ResPtr());
    init.ReadMember("m_nextButtonState", m_nextButtonState, ResPtr());
    init.ReadMember("m_nextButtonStateOver", m_nextButtonStateOver, ResPtr());
    init.ReadMember("m_previousButtonPanel", m_previousButtonPanel, ResPtr());
    init.ReadMember("m_previousButtonState", m_previousButtonState, ResPtr());
    init.ReadMember("m_previousButtonStateOver", m_previousButtonStateOver, ResPtr());
    init.ReadMember("m_fullScreenButtonPanel", m_fullScreenButtonPanel, ResPtr());
    init.ReadMember("m_fullScreenButtonState", m_fullScreenButtonState, ResPtr());
    init.ReadMember("m_fullScreenButtonStateOver", m_fullScreenButtonStateOver, ResPtr());
    init.ReadMember("m_deleteButtonPanel", m_deleteButtonPanel, ResPtr());
    init.ReadMember("m_deleteButtonState", m_deleteButtonState, ResPtr());
    init.ReadMember("m_deleteButtonStateOver", m_deleteButtonStateOver, ResPtr());
    init.ReadMember("m_fullPanel", m_fullPanel, ResPtr());
    init.ReadMember("m_fullPanelState", m_fullPanelState, ResPtr());
    init.ReadMember("m_manettePanel", m_manettePanel, ResPtr());
    init.ReadMember("m_manettePanelStateIntro", m_manettePanelStateIntro, ResPtr());
    init.ReadMember("m_manettePanelStateNorm", m_manettePanelStateNorm, ResPtr());
    init.ReadMember("m_manettePanelStateNormOver", m_manettePanelStateNormOver, ResPtr());
    {
        // The braces end this scope before m_pageCounter is read; without them the members that
        // follow would be looked up under m_slider.
        InitScope scope(init, "m_slider");
        m_slider.Serialize(init);
    }
    init.ReadMember("m_pageCounter", m_pageCounter, ResPtr());
    // These two are named without the m_ prefix in the init file, unlike their neighbours, so the
    // strings must not be brought into line with the members.
    init.ReadMember("pictureContextualState", m_pictureContextualState, 2u);
    init.ReadMember("textContextualState", m_textContextualState, 2u);
    init.ReadMember("m_fullScreenPictureFadingTime", m_fullScreenPictureFadingTime, 50u);
    init.ReadMember("m_deletePictureFadingTime", m_deletePictureFadingTime, 50u);
    init.ReadMember("m_pageTurnFadingTime", m_pageTurnFadingTime, 5u);
    init.ReadMember("m_noise_video", m_noise_video, ResPtr());
    init.ReadMember("m_noise_widget", m_noise_widget, ResPtr());
    init.ReadMember("m_typing_sound", m_typing_sound, ResPtr());
    // Forces OnActivate to ask the interface bar again instead of using a pointer from before the
    // load.
    m_journal = nullptr;
}

// Rounds a rail position to the nearest page, halves going up. With 3 pages, 0.2 gives y = 0.4 and
// page 0, while 0.3 gives y = 0.6 and page 1. The caller must pass at least one page, because
// pages - 1 would wrap round at zero.
uint32_t AiJournalInterface::PageAt(float position, uint32_t pages)
{
    const float y = position * static_cast<float>(pages - 1);
    // The negated test below also sends a NaN to page 0, which a plain whole < 0.0f would let
    // through.
    const float whole = std::floor(y);
    // Held inside the journal: a position off the rail selects its end page.
    if (!(whole >= 0.0f))
        return 0;
    // The limit is applied while the number is still a float, since converting a float beyond the
    // integer's range is undefined. With 3 pages, 1.8 gives y = 3.6 and whole 3, held to page 2;
    // the test on page + 1 then keeps the rounding from passing the last page.
    const uint32_t page = static_cast<uint32_t>(std::fmin(whole, static_cast<float>(pages - 1)));
    return (y - whole >= 0.5f && page + 1 < pages) ? page + 1 : page;
}

void AiJournalInterface::CreateFullScreenEffect()
{
    using Effect = ozm_shaderlib::EffectMultiTexture_1Texture;
    // The factory's Create hands over the one reference the node holds
    // until the canvases have taken theirs.
    oxa::RefPtr<Effect> effect(static_cast<Effect*>(Effect::Create()));
    if (!effect) {
        AI_WARNING("AiJournalInterface: the full-screen picture effect could not be made");
        return;
    }
    effect->m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    effect->m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect->m_material.m_diffuse.Set(1.0f, 1.0f, 1.0f, 1.0f);
    effect->m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect->m_material.m_specularExponent.Set(1.0f);
    effect->m_material.m_alpha.Set(1.0f);
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
    effect->m_twoSided.Set(false);
    effect->m_lighting.Set(false);
    effect->m_uvChannel[0].Set(0);
    effect->m_texCoordMatrix[0].Set(oxa::Matrix44::Identity);
    effect->m_colorOp[0].Set(orvo::TEXTUREOP_MODULATE);
    effect->m_alphaOp[0].Set(orvo::TEXTUREOP_SELECTARG2);
    // Clamping keeps linear filtering from mixing in the opposite edge along the picture's
    // borders.
    effect->m_addressU[0].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    effect->m_addressV[0].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    effect->m_filter[0].Set(orvo::TEXTUREFILTERTYPE_LINEAR);
    effect->m_texCoordMode[0].Set(orvo::TEXCOORDMODE_PASSTHRU);
    WidgetCanvasSetEffect(m_fullScreenPicture, effect.Get());
    WidgetCanvasSetEffect(m_wideScreenPicture, effect.Get());
}

// Connects the screen's handlers, leaves those for special modes disabled and starts the opening
// videos. No page is drawn yet: OnFullPanelOpened does that when the panel video reaches its last
// frame.
void AiJournalInterface::OnActivate()
{
    CreateFullScreenEffect();
    if (!m_journal)
        m_journal = JournalOfInterfaceBar();
    if (!m_journal) {
        ActivateWithoutJournal();
        return;
    }
    // Has to be read before ResetPage, which hands the mask back to the same canvas with no
    // picture. ShowPage uses it again for each picture.
    m_pictureMask = WidgetCanvasGetTexture(m_rightPagePicture);
    ResetPage();

    const uint32_t pages = m_journal->GetNumberOfActivePages();
    // At least 1, so that a journal without active pages doesn't divide by zero. On page 2 of 4
    // pages the handle opens at 2 / 4 = 0.5 and moves to 2 / 3 once the page is shown.
    const float count = static_cast<float>(pages == 0 ? 1u : pages);
    // The opening places the handle by the page count; the page's own
    // position follows when the opening video ends.
    m_slider.Init(true, static_cast<float>(m_journal->GetCurrentPage()) / count);
    m_slider.SetRealTimeUpdate(true);
    m_slider.SetActivity(true);
    Connect(m_slider.m_signalPositionChanged, this, &AiJournalInterface::OnSliderMoved);

    m_onTransitionValue.Disconnect();
    m_onTransitionFinished.Disconnect();
    m_transition.InterpolatorValueSignal.Connect(m_onTransitionValue);
    m_transition.InterpolatorFinishedSignal.Connect(m_onTransitionFinished);
    m_transition.Loop(false);
    m_transition.Start(0.0f);
    m_transition.End(0.0f);

    if (AiUserControls* const controls = all::UserControls())
        Connect(controls->m_signalExitSubnode, this, &AiJournalInterface::OnReturnToLastNode);
    Connect(VideoGetSignalLastFrame(m_fullPanelState), this, &AiJournalInterface::OnFullPanelOpened);

    tavik::InputManager::MouseSignal& mouse = InputGetSignalMouse(kInputCategory);
    // All three listen to the same mouse signal and are switched by enabling. At first just
    // OnMouseClick is live; OnTextClick turns on the note handler and OnFullScreenFadedIn the
    // full-screen one.
    Connect(mouse, this, &AiJournalInterface::OnNoteEntryMouseClick);
    Connect(mouse, this, &AiJournalInterface::OnMouseClick);
    Connect(mouse, this, &AiJournalInterface::OnFullScreenMouseClick);
    DisableConnection(mouse, this, &AiJournalInterface::OnNoteEntryMouseClick);
    DisableConnection(mouse, this, &AiJournalInterface::OnFullScreenMouseClick);
    Connect(EngineGetSignalDoFrame(), this, &AiJournalInterface::OnFrameAfterNoteEntry, kAiJournalInterfaceFrameLevel);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiJournalInterface::OnFrameAfterNoteEntry);
    Connect(InputGetSignalKey(kInputCategory), this, &AiJournalInterface::OnKeyPress);

    WidgetVisible(m_fullScreenBlack, false);
    WidgetVisible(m_fullScreenPicture, false);
    WidgetVisible(m_wideScreenPicture, false);

    // The journal came from the bar, so the bar is taken to exist here. OnDesactivate takes back
    // both this and the menu manager's state.
    AiGameInterfaceBar::GetInstance().SetBookMode(true);
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().Enabled(false);

    PanelSetState(m_nextButtonPanel, m_nextButtonState);
    PanelSetState(m_previousButtonPanel, m_previousButtonState);
    PanelSetState(m_fullScreenButtonPanel, m_fullScreenButtonState);
    PanelSetState(m_deleteButtonPanel, m_deleteButtonState);
    PanelSetState(m_fullPanel, m_fullPanelState);
    PanelSetState(m_manettePanel, m_manettePanelStateIntro);
    VideoPlay(m_fullPanelState);
    VideoPlay(m_manettePanelStateIntro);

    if (AiUserControls* const controls = all::UserControls()) {
        const auto state = static_cast<AiUserControls::CursorState>(kAiJournalInterfaceButtonCursorState);
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(m_nextButtonPanel), this,
                                         &AiJournalInterface::OnNextButtonClick, m_nextButtonPanel, state);
        Connect(GeometryGetSignalCursorEnter(m_nextButtonPanel), this, &AiJournalInterface::OnNextButtonEnter);
        Connect(GeometryGetSignalCursorLeave(m_nextButtonPanel), this, &AiJournalInterface::OnNextButtonLeave);
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(m_previousButtonPanel), this,
                                         &AiJournalInterface::OnPreviousButtonClick, m_previousButtonPanel, state);
        Connect(GeometryGetSignalCursorEnter(m_previousButtonPanel), this,
                &AiJournalInterface::OnPreviousButtonEnter);
        Connect(GeometryGetSignalCursorLeave(m_previousButtonPanel), this,
                &AiJournalInterface::OnPreviousButtonLeave);
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(m_deleteButtonPanel), this,
                                         &AiJournalInterface::OnDeleteButtonClick, m_deleteButtonPanel, state);
        Connect(GeometryGetSignalCursorEnter(m_deleteButtonPanel), this, &AiJournalInterface::OnDeleteButtonEnter);
        Connect(GeometryGetSignalCursorLeave(m_deleteButtonPanel), this, &AiJournalInterface::OnDeleteButtonLeave);
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(m_fullScreenButtonPanel), this,
                                         &AiJournalInterface::OnFullScreenButtonClick, m_fullScreenButtonPanel,
                                         state);
        Connect(GeometryGetSignalCursorEnter(m_fullScreenButtonPanel), this,
                &AiJournalInterface::OnFullScreenButtonEnter);
        Connect(GeometryGetSignalCursorLeave(m_fullScreenButtonPanel), this,
                &AiJournalInterface::OnFullScreenButtonLeave);

        controls->ConnectContextualClick(WidgetGetSignalClick(m_rightPagePicture), this,
                                         &AiJournalInterface::ShowFullScreenPicture, m_rightPagePicture,
                                         static_cast<AiUserControls::CursorState>(kPictureCursorState));

        Connect(WidgetTextGetSignalTextChanged(m_rightPageTextOnly), this, &AiJournalInterface::OnTextChanged);
        Connect(WidgetTextGetSignalTextChanged(m_rightPageText), this, &AiJournalInterface::OnTextChanged);
        const auto textState = static_cast<AiUserControls::CursorState>(m_textContextualState);
        controls->ConnectContextualClick(WidgetGetSignalClick(m_rightPageText), this,
                                         &AiJournalInterface::OnTextClick, m_rightPageText, textState);
        controls->ConnectContextualClick(WidgetGetSignalClick(m_rightPageTextOnly), this,
                                         &AiJournalInterface::OnTextClick, m_rightPageTextOnly, textState);
        // Both notes start deaf to clicks; ShowPage enables the one that fits the type of the
        // page.
        DisableTextClick(m_rightPageText);
        DisableTextClick(m_rightPageTextOnly);
    }

    GeometrySetCollisionPrecision(m_nextButtonPanel, kButtonPrecision);
    GeometrySetCollisionPrecision(m_previousButtonPanel, kButtonPrecision);
    GeometrySetCollisionPrecision(m_fullScreenButtonPanel, kButtonPrecision);
    GeometrySetCollisionPrecision(m_deleteButtonPanel, kButtonPrecision);
}

void AiJournalInterface::ActivateWithoutJournal()
{
    // Every page operation needs the journal: only the ways out remain.
    AI_WARNING("AiJournalInterface: the interface bar gives no journal; only leaving the journal works");
    if (AiUserControls* const controls = all::UserControls())
        Connect(controls->m_signalExitSubnode, this, &AiJournalInterface::OnReturnToLastNode);
    Connect(InputGetSignalMouse(kInputCategory), this, &AiJournalInterface::OnMouseClick);
    Connect(InputGetSignalKey(kInputCategory), this, &AiJournalInterface::OnKeyPress);
}

void AiJournalInterface::OnDesactivate()
{
    m_transition.Stop();
    ReleasePicture();
    // Without a journal the activation changed neither the view nor the menus.
    if (!m_journal)
        return;
    AiGameInterfaceBar::GetInstance().SetBookMode(false);
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().Enabled(true);
    const uint32_t withText = m_journal->CountPageWithText();
    VariableSetValue(ResPtr(kPagesWithText), withText);
}

// m_picture is a plain pointer that owns one reference, taken by AddRef in ShowPage. Setting it to
// null makes a second call do nothing.
void AiJournalInterface::ReleasePicture()
{
    if (m_picture)
        m_picture->Release();
    m_picture = nullptr;
}

// Starts the one interpolator these fades share, so a new fade replaces the finished handler of
// one still running, whose follow-up work is then lost. A null value keeps the value handler of
// the previous fade, which is how a fade back goes on driving the same widgets.
void AiJournalInterface::StartFade(ValueSlot::Function value, FinishedSlot::Function finished, uint32_t duration,
                                   float start, float end)
{
    if (value)
        m_onTransitionValue.Set(this, value);
    m_onTransitionFinished.Set(this, finished);
    m_transition.Duration(static_cast<float>(duration));
    m_transition.Start(start);
    m_transition.End(end);
    // Reset comes after the new limits, so that the fade begins from start and not from where the
    // last one ended.
    m_transition.Reset();
    m_transition.Play();
}

void AiJournalInterface::EnableTextChanges()
{
    EnableConnection(WidgetTextGetSignalTextChanged(m_rightPageTextOnly), this, &AiJournalInterface::OnTextChanged);
    EnableConnection(WidgetTextGetSignalTextChanged(m_rightPageText), this, &AiJournalInterface::OnTextChanged);
}

// Needed while the code itself empties or fills the note widgets: OnTextChanged could take that
// for typing and store it, possibly empty, on the current page. A path that calls this has to
// reach EnableTextChanges again, or later typing isn't saved as it happens.
void AiJournalInterface::DisableTextChanges()
{
    DisableConnection(WidgetTextGetSignalTextChanged(m_rightPageTextOnly), this, &AiJournalInterface::OnTextChanged);
    DisableConnection(WidgetTextGetSignalTextChanged(m_rightPageText), this, &AiJournalInterface::OnTextChanged);
}

void AiJournalInterface::EnableTextClick(ResPtr& widget)
{
    EnableConnection(WidgetGetSignalClick(widget), this, &AiJournalInterface::OnTextClick);
}

void AiJournalInterface::DisableTextClick(ResPtr& widget)
{
    DisableConnection(WidgetGetSignalClick(widget), this, &AiJournalInterface::OnTextClick);
}

void AiJournalInterface::ClearTextWidget(ResPtr& widget)
{
    WidgetVisible(widget, false);
    WidgetEnable(widget, false);
    const uint16_t empty[1] = {0};
    WidgetTextSetText(widget, empty);
}

// Puts the view back to a blank page without touching the journal. Text changes must be disabled
// or not yet connected when it is called, because it empties the note widgets.
void AiJournalInterface::ResetPage()
{
    ReleasePicture();
    WidgetVisible(m_rightPagePicture, false);
    WidgetEnable(m_rightPagePicture, false);
    WidgetCanvasSetTextureWithMask(m_rightPagePicture, static_cast<orvo::Texture*>(nullptr), m_pictureMask);
    WidgetVisible(m_fullScreenBlack, false);
    WidgetVisible(m_fullScreenPicture, false);
    WidgetCanvasSetTexture(m_fullScreenPicture, static_cast<orvo::Texture*>(nullptr));
    WidgetVisible(m_wideScreenPicture, false);
    WidgetCanvasSetTexture(m_wideScreenPicture, static_cast<orvo::Texture*>(nullptr));
    ClearTextWidget(m_titlePageText);
    ClearTextWidget(m_rightPageText);
    ClearTextWidget(m_rightPageTextOnly);
}

namespace {

// Shows the note and lets the player type at once into an empty one.
void ShowNote(ResPtr& widget, const tavik::WideString& text)
{
    WidgetTextSetText(widget, reinterpret_cast<const uint16_t*>(text.c_str()));
    WidgetVisible(widget, true);
    WidgetEnable(widget, true);
    // An empty note opens for typing with the value 0 as its position; a filled one waits for a
    // click, which OnTextClick handles.
    if (text.empty())
        WidgetTextActivateTextEntry(widget, uint16_t{0});
    else
        WidgetTextDeactivateTextEntry(widget);
}

} // namespace

// Fills the widgets from the journal but doesn't clear the ones the page has no use for, so a
// change of page needs ResetPage first. A page that is neither picture nor text leaves the view as
// it was.
void AiJournalInterface::ShowPage()
{
    if (!m_journal)
        return;
    const uint32_t page = m_journal->GetCurrentPage();
    switch (m_journal->GetPageType(page)) {
    case AiJournal::PAGE_TYPE_PICTURE: {
        // The local RefPtr keeps the new texture alive until the AddRef that makes m_picture an
        // owner, even though ReleasePicture runs in between. If the same picture is already held,
        // the reference is left alone.
        oxa::RefPtr<orvo::Texture> picture = m_journal->GetPicture(page);
        if (picture.Get() != m_picture) {
            ReleasePicture();
            m_picture = picture.Get();
            if (m_picture)
                m_picture->AddRef();
        }
        WidgetCanvasSetTextureWithMask(m_rightPagePicture, m_picture, m_pictureMask);
        if (m_picture) {
            WidgetVisible(m_rightPagePicture, true);
            WidgetEnable(m_rightPagePicture, true);
        }
        ShowNote(m_rightPageText, m_journal->GetText(page));
        EnableTextClick(m_rightPageText);
        WidgetTextDeactivateTextEntry(m_rightPageTextOnly);
        break;
    }
    case AiJournal::PAGE_TYPE_TEXT:
        ShowNote(m_rightPageTextOnly, m_journal->GetText(page));
        EnableTextClick(m_rightPageTextOnly);
        WidgetTextDeactivateTextEntry(m_rightPageText);
        break;
    }
}

// The inverse of PageAt: page 1 of 3 sits at 1 / 2 = 0.5, and PageAt(0.5, 3) is 1 again. A single
// page sits at 0, which also avoids a zero divisor. The caller has to check m_journal.
float AiJournalInterface::CurrentPagePosition()
{
    const uint32_t pages = m_journal->GetNumberOfActivePages();
    if (pages <= 1)
        return 0.0f;
    return static_cast<float>(m_journal->GetCurrentPage()) / static_cast<float>(pages - 1);
}

void AiJournalInterface::RefreshPage()
{
    if (!m_journal)
        return;
    ShowPage();
    // If the slider reports this position, PageAt gives the page already current and OnSliderMoved
    // stops there, so a refresh doesn't start a page turn.
    m_slider.SetPosition(CurrentPagePosition(), false);
}

void AiJournalInterface::UpdatePageCounter(uint32_t page)
{
    // A journal that holds nothing, fresh or with its last page deleted,
    // counts no page: its blank page waits for a note or a picture.
    const bool empty = m_journal && m_journal->GetNumberOfActivePages() <= 1 && !m_journal->IsPictureStored(0) &&
                       m_journal->GetText(0).empty();
    // Pages count from 0 in the journal and from 1 on the screen, in three digits with leading
    // zeros: page 11 shows as "012". The thousands are cut off, so a count of 1000 shows as "000".
    const uint32_t n = empty ? 0 : page + 1;
    const uint16_t digits[4] = {static_cast<uint16_t>(u'0' + (n % 1000) / 100),
                                static_cast<uint16_t>(u'0' + (n % 100) / 10), static_cast<uint16_t>(u'0' + n % 10),
                                0};
    WidgetTextSetText(m_pageCounter, digits);
}

void AiJournalInterface::OnFullPanelOpened(tavik::Resource*)
{
    PanelSetState(m_manettePanel, m_manettePanelStateNorm);
    if (!m_journal)
        return;
    UpdatePageCounter(m_journal->GetCurrentPage());
    RefreshPage();
}

// Follows the handle. While it is moving, pages are swapped at once and the handler returns; when
// moving is false the new page is also faded out and in. The counter is updated even if the page
// stays the same.
void AiJournalInterface::OnSliderMoved(float position, bool moving, void*)
{
    if (!m_journal)
        return;
    m_shownPage = m_journal->GetCurrentPage();
    const uint32_t pages = m_journal->GetNumberOfActivePages();
    m_sliderPage = PageAt(position, pages == 0 ? 1u : pages);
    UpdatePageCounter(m_sliderPage);
    if (m_sliderPage == m_shownPage)
        return;
    DisableTextChanges();
    // Changed with text changes off: the widgets still hold the old page's note, which could
    // otherwise land on the new page.
    m_journal->SetCurrentPage(m_sliderPage);
    ResetPage();
    ShowPage();
    EnableTextChanges();
    if (moving)
        return;
    DisableTextChanges();
    StartFade(&AiJournalInterface::OnPageAlphaChanged, &AiJournalInterface::OnPageFadedOut, m_pageTurnFadingTime,
              1.0f, 0.0f);
    all::ShowHand(false);
    // LeaveMode reads this mode as a transition in progress, so Escape or a right press doesn't
    // close the journal in the middle of the fade. OnPageFadedIn restores mode and hand.
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
}

void AiJournalInterface::OnPageAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    const float alpha = FloatOf(value);
    WidgetSetAlpha(m_rightPagePicture, alpha);
    WidgetSetAlpha(m_titlePageText, alpha);
    WidgetSetAlpha(m_rightPageText, alpha);
    WidgetSetAlpha(m_rightPageTextOnly, alpha);
}

void AiJournalInterface::OnPageFadedOut(tavik::Resource*)
{
    ResetPage();
    RefreshPage();
    EnableTextChanges();
    // The null keeps OnPageAlphaChanged as the value handler, so the same widgets fade back in.
    StartFade(nullptr, &AiJournalInterface::OnPageFadedIn, m_pageTurnFadingTime, 0.0f, 1.0f);
}

void AiJournalInterface::OnPageFadedIn(tavik::Resource*)
{
    all::ShowHand(true);
    all::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
}

void AiJournalInterface::OnNextButtonClick(tavik::Resource*, bool&, bool&)
{
    PlayButtonAnimation();
    if (m_journal) {
        const uint32_t pages = m_journal->GetNumberOfActivePages();
        const float page = static_cast<float>(m_journal->GetCurrentPage());
        // Computed as a float, so a count of 0 gives -1 and the test fails, where an unsigned 0 -
        // 1 would wrap round. With one page 0 < 0 fails too, so the division below doesn't meet a
        // zero.
        const float last = static_cast<float>(pages) - 1.0f;
        if (page < last) {
            // The page itself changes in OnSliderMoved. From page 1 of 4 the handle goes to 2 / 3,
            // which PageAt turns into page 2.
            DisableTextChanges();
            m_slider.SetPosition((page + 1.0f) / last, false);
        }
    }
    VideoPlay(m_nextButtonState);
    VideoPlay(m_nextButtonStateOver);
}

void AiJournalInterface::OnPreviousButtonClick(tavik::Resource*, bool&, bool&)
{
    PlayButtonAnimation();
    if (m_journal) {
        const uint32_t pages = m_journal->GetNumberOfActivePages();
        const uint32_t page = m_journal->GetCurrentPage();
        // A page above 0 means at least two pages: the divisor is not 0.
        if (page > 0 && pages > 1) {
            DisableTextChanges();
            m_slider.SetPosition(static_cast<float>(page - 1) / static_cast<float>(pages - 1), false);
        }
    }
    VideoPlay(m_previousButtonState);
    VideoPlay(m_previousButtonStateOver);
}

void AiJournalInterface::OnNextButtonEnter(tavik::Resource*) { PanelSetState(m_nextButtonPanel, m_nextButtonStateOver); }
void AiJournalInterface::OnNextButtonLeave(tavik::Resource*) { PanelSetState(m_nextButtonPanel, m_nextButtonState); }
void AiJournalInterface::OnPreviousButtonEnter(tavik::Resource*)
{
    PanelSetState(m_previousButtonPanel, m_previousButtonStateOver);
}
void AiJournalInterface::OnPreviousButtonLeave(tavik::Resource*)
{
    PanelSetState(m_previousButtonPanel, m_previousButtonState);
}
void AiJournalInterface::OnFullScreenButtonEnter(tavik::Resource*)
{
    PanelSetState(m_fullScreenButtonPanel, m_fullScreenButtonStateOver);
}
void AiJournalInterface::OnFullScreenButtonLeave(tavik::Resource*)
{
    PanelSetState(m_fullScreenButtonPanel, m_fullScreenButtonState);
}

// Full-screen picture view.

void AiJournalInterface::ShowFullScreenPicture(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    if (!m_picture)
        return;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    m_picture->GetRequestedTextureDimensions(width, height, depth, 0);
    // Made transparent before it is made visible, so the black doesn't flash up at an alpha left
    // from before.
    WidgetSetAlpha(m_fullScreenBlack, 0.0f);
    WidgetVisible(m_fullScreenBlack, true);
    // A picture of no height has no aspect: it goes to the wide canvas.
    bool bookAspect = false;
    if (height != 0) {
        // Scaled so that a picture of 4 to 3 has aspect 1: 1024 by 768 gives 1024 * 0.75 / 768 =
        // 1, and 1920 by 1080 gives 1.33. Without an interface bar to compare with, the wide
        // canvas is used.
        const float aspect = static_cast<float>(width) * 0.75f / static_cast<float>(height);
        bookAspect = AiGameInterfaceBar::HasInstance() &&
                     std::fabs(aspect - AiGameInterfaceBar::GetInstance().GetBookModeAspectRatio()) <= kAspectTolerance;
    }
    ResPtr& shown = bookAspect ? m_fullScreenPicture : m_wideScreenPicture;
    ResPtr& hidden = bookAspect ? m_wideScreenPicture : m_fullScreenPicture;
    WidgetCanvasSetTexture(shown, m_picture);
    WidgetVisible(shown, true);
    WidgetVisible(hidden, false);
    HidePageTexts();
    // The black alone is faded. m_modal stays false until the fade is over, and the static mode
    // set below keeps LeaveMode from closing the journal meanwhile.
    StartFade(&AiJournalInterface::OnBlackAlphaChanged, &AiJournalInterface::OnFullScreenFadedIn,
              m_fullScreenPictureFadingTime, 0.0f, 1.0f);
    all::ShowHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
}

void AiJournalInterface::OnBlackAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    WidgetSetAlpha(m_fullScreenBlack, FloatOf(value));
}

// Modal from here on: a press that comes before the black is fully up, such as the click that
// opened the view, can't close it.
void AiJournalInterface::OnFullScreenFadedIn(tavik::Resource*)
{
    m_modal = true;
    EnableConnection(InputGetSignalMouse(kInputCategory), this, &AiJournalInterface::OnFullScreenMouseClick);
}

void AiJournalInterface::OnFullScreenMouseClick(const tavik::MouseEvent& event)
{
    if (event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    LeaveMode();
    DisableConnection(InputGetSignalMouse(kInputCategory), this, &AiJournalInterface::OnFullScreenMouseClick);
}

void AiJournalInterface::OnFullScreenButtonClick(tavik::Resource* panel, bool& handled, bool& stop)
{
    PlayButtonAnimation();
    ShowFullScreenPicture(panel, handled, stop);
    VideoPlay(m_fullScreenButtonState);
}

void AiJournalInterface::OnFullScreenFadedOut(tavik::Resource*)
{
    WidgetVisible(m_fullScreenBlack, false);
    WidgetVisible(m_fullScreenPicture, false);
    WidgetCanvasSetTexture(m_fullScreenPicture, static_cast<orvo::Texture*>(nullptr));
    WidgetVisible(m_wideScreenPicture, false);
    WidgetCanvasSetTexture(m_wideScreenPicture, static_cast<orvo::Texture*>(nullptr));
    ShowPageTexts();
    all::ShowHand(true);
    all::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    WakeUpControls();
}

// Remembers just the texts that were visible, since the note widget of the other page type has to
// stay hidden when ShowPageTexts runs. The list holds pointers to members of this object. A second
// call finds the texts hidden and adds none twice.
void AiJournalInterface::HidePageTexts()
{
    for (ResPtr* text : {&m_rightPageText, &m_rightPageTextOnly, &m_pageCounter})
        if (text->Exist() && WidgetIsVisible(*text)) {
            WidgetVisible(*text, false);
            m_hiddenPageTexts.push_back(text);
        }
}

void AiJournalInterface::ShowPageTexts()
{
    for (ResPtr* text : m_hiddenPageTexts)
        if (text->Exist())
            WidgetVisible(*text, true);
    m_hiddenPageTexts.clear();
}

// Note entry.

void AiJournalInterface::OnTextClick(tavik::Resource* widget, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    // The flag lasts until the frame after the entry has ended, so the press that ends a note
    // can't open it again through a click in the same frame.
    if (m_noteEntry)
        return;
    WidgetTextActivateTextEntry(ResPtr(widget), CursorGetPosition());
    all::ShowHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    m_modal = true;
    tavik::InputManager::MouseSignal& mouse = InputGetSignalMouse(kInputCategory);
    EnableConnection(mouse, this, &AiJournalInterface::OnNoteEntryMouseClick);
    DisableConnection(mouse, this, &AiJournalInterface::OnMouseClick);
    m_noteEntry = true;
}

// Stores each change as it is typed, into the page that is current, and reads the text from that
// page's own widget, whichever widget sent the signal.
void AiJournalInterface::OnTextChanged(tavik::Resource*)
{
    if (!m_journal)
        return;
    const uint32_t page = m_journal->GetCurrentPage();
    // Read before SetText for the comparison below. If the first text on page 2 of 3 adds a fourth
    // page, the handle has to move from 2 / 2 = 1 to 2 / 3.
    const tavik::WideString before = m_journal->GetText(page);
    ResPtr* const widget = NoteWidget(page);
    if (!widget)
        return;
    tavik::WideString text;
    WidgetTextGetText(*widget, text);
    m_journal->SetText(page, text);
    // The first text on a free page can add a page to the active ones.
    if (before.empty() && !text.empty())
        m_slider.SetPosition(CurrentPagePosition(), false);
}

// Picks the note widget by page type and gives null for a type without one. The callers check
// m_journal first; the pointer refers to a member and isn't to be freed.
ResPtr* AiJournalInterface::NoteWidget(uint32_t page)
{
    switch (m_journal->GetPageType(page)) {
    case AiJournal::PAGE_TYPE_PICTURE:
        return &m_rightPageText;
    case AiJournal::PAGE_TYPE_TEXT:
        return &m_rightPageTextOnly;
    }
    return nullptr;
}

void AiJournalInterface::OnNoteEntryMouseClick(const tavik::MouseEvent& event)
{
    if (event.m_State == tavik::MouseEvent::STATE_PRESSED)
        EndNoteEntry();
}

// LeaveMode comes first because it stores the note: RefreshPage fills the widget from the journal
// and could otherwise bring back older text. m_noteEntry stays set until OnFrameAfterNoteEntry.
void AiJournalInterface::EndNoteEntry()
{
    LeaveMode();
    RefreshPage();
    tavik::InputManager::MouseSignal& mouse = InputGetSignalMouse(kInputCategory);
    DisableConnection(mouse, this, &AiJournalInterface::OnNoteEntryMouseClick);
    EnableConnection(mouse, this, &AiJournalInterface::OnMouseClick);
    EnableConnection(EngineGetSignalDoFrame(), this, &AiJournalInterface::OnFrameAfterNoteEntry);
}

void AiJournalInterface::OnFrameAfterNoteEntry(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiJournalInterface::OnFrameAfterNoteEntry);
    m_noteEntry = false;
}

void AiJournalInterface::StoreNote(uint32_t page)
{
    ResPtr* const widget = NoteWidget(page);
    if (!widget)
        return;
    WidgetTextDeactivateTextEntry(*widget);
    tavik::WideString text;
    WidgetTextGetText(*widget, text);
    m_journal->SetText(page, text);
}

// Goes one step back: with nothing open it presses the bar's journal button, with the full-screen
// picture it starts the fade out, and with a note it stores the text. m_modal tells the first case
// apart, the visible black the second.
void AiJournalInterface::LeaveMode()
{
    if (!m_modal) {
        AiUserControls* const controls = all::UserControls();
        // During a page turn or a full-screen fade the mode is static, and the request is dropped.
        // A second Escape while the full-screen picture fades out ends here, since m_modal is
        // already false.
        const bool inTransition = controls && controls->GetMode() == AiUserControls::GAME_MODE_STATIC;
        if (!inTransition && AiGameInterfaceBar::HasInstance())
            AiGameInterfaceBar::GetInstance().ForceButtonPressed(AiGameInterfaceBar::BUTTON_JOURNAL);
        return;
    }
    m_modal = false;
    if (WidgetIsVisible(m_fullScreenBlack)) {
        StartFade(nullptr, &AiJournalInterface::OnFullScreenFadedOut, m_fullScreenPictureFadingTime, 1.0f, 0.0f);
        return;
    }
    if (m_journal)
        StoreNote(m_journal->GetCurrentPage());
    all::ShowHand(true);
    all::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    WakeUpControls();
}

// Deleting a page.

void AiJournalInterface::OnDeleteButtonEnter(tavik::Resource*)
{
    // Starts from the alpha the widget has now, so that a quick enter and leave doesn't make the
    // noise jump. It has its own fader and leaves m_transition to the other fades.
    m_noiseFader.Fade(m_noise_widget, 0.5f, WidgetGetAlpha(m_noise_widget), 1.0f);
    VideoGotoStart(m_noise_video);
    VideoSetLooping(m_noise_video, true);
    VideoPlay(m_noise_video);
    PanelSetState(m_deleteButtonPanel, m_deleteButtonStateOver);
}

void AiJournalInterface::OnDeleteButtonLeave(tavik::Resource*)
{
    VideoStop(m_noise_video);
    m_noiseFader.Fade(m_noise_widget, 0.5f, WidgetGetAlpha(m_noise_widget), 0.0f);
    PanelSetState(m_deleteButtonPanel, m_deleteButtonState);
}

void AiJournalInterface::OnDeleteButtonClick(tavik::Resource*, bool&, bool&)
{
    PlayButtonAnimation();
    VideoPlay(m_deleteButtonState);
    VideoPlay(m_deleteButtonStateOver);
    if (!m_journal)
        return;
    DisableTextChanges();
    // Nothing is deleted yet: OnPictureDeleted clears the page when the fade is over. The note
    // isn't faded and goes at that moment.
    StartFade(&AiJournalInterface::OnPictureAlphaChanged, &AiJournalInterface::OnPictureDeleted,
              m_deletePictureFadingTime, 1.0f, 0.0f);
}

void AiJournalInterface::OnPictureAlphaChanged(tavik::Resource*, ozm_base::Any& value)
{
    WidgetSetAlpha(m_rightPagePicture, FloatOf(value));
}

// Clears the journal's page first, so that RefreshPage draws whatever page is current after the
// deletion. m_journal isn't checked because OnDeleteButtonClick starts this fade only with a
// journal. Text changes, off since the click, come back last.
void AiJournalInterface::OnPictureDeleted(tavik::Resource*)
{
    m_journal->ClearPage(m_journal->GetCurrentPage());
    ReleasePicture();
    all::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    ResetPage();
    RefreshPage();
    EnableTextChanges();
}

// Leaving the journal.

void AiJournalInterface::OnMouseClick(const tavik::MouseEvent& event)
{
    // While something is modal the other mouse handlers decide. Otherwise a right press leaves the
    // journal, or just refreshes the page if LeaveMode finds a transition running.
    if (m_modal || event.m_Button != tavik::MouseEvent::BUTTON_RIGHT ||
        event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    LeaveMode();
    RefreshPage();
}

void AiJournalInterface::OnKeyPress(const tavik::KeyEvent& event)
{
    if (event.m_Key != kEscape)
        return;
    if (m_noteEntry) {
        EndNoteEntry();
        return;
    }
    LeaveMode();
    // OnFullScreenMouseClick turns itself off after a press; when Escape closes the view, that has
    // to happen here.
    DisableConnection(InputGetSignalMouse(kInputCategory), this, &AiJournalInterface::OnFullScreenMouseClick);
}

// Adds one objection to each exit the user controls announce and leaves the other numbers alone;
// LeaveMode takes the way out through the interface bar.
void AiJournalInterface::OnReturnToLastNode(uint32_t&, uint32_t&, uint32_t&, uint32_t& objections) { ++objections; }

} // namespace ai
