/*
 * Gives handle-based access to widgets: their signals, placement, textures, button states, text,
 * lists, sliders and credits. A call that takes a handle resolves it, turns it into the widget
 * class it needs and forwards to that object; no state is kept here. Strict insists on the class,
 * Guarded turns a resource of another class into a quiet no-op or a neutral result, and CrossCast
 * reaches the button interface. Which of them a call uses decides what a handle of the wrong class
 * does, so swapping one for another changes what callers see.
 */
#include <ozm_aisdk/Widget.h>

#include <ozm_aisdk/Geometry.h>

#include "handle/CrossCast.h"

#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WindowManager.h>

namespace ai {
namespace {

// Resolving only caches: the handles are const at the interface.
template <class T>
T& Strict(const ResPtr& handle)
{
    return *const_cast<ResPtr&>(handle).Cast<T>();
}

// The widget when it is of the class, else null; the instance test still
// resolves the handle, so a missing resource raises.
template <class T>
T* Guarded(const ResPtr& handle)
{
    ResPtr& resolved = const_cast<ResPtr&>(handle);
    // The cast runs only once the instance test has passed, so a resource of another class gives
    // null here instead of a failed cast.
    return resolved.IsInstanceOf(T::GetStaticType()) ? resolved.Cast<T>() : nullptr;
}

// The number crosses over unchanged and without a range test, so ButtonState and
// tavik::IButton::State must give the same state the same number. WidgetButtonGetState relies on
// this in the other direction.
tavik::IButton::State ToState(uint32_t state) { return static_cast<tavik::IButton::State>(state); }

// Stands in for the text of a combo box that is not there. It has static storage, so the pointer
// handed out stays valid after the call.
const uint16_t kEmptyText[1] = {0};

} // namespace

// The class objects let a caller test a handle with IsInstanceOf before using a call that insists
// on the class.
const ozm_base::Class* WidgetClass() { return tavik::Widget::GetStaticType(); }
const ozm_base::Class* Widget2DClass() { return tavik::Widget2D::GetStaticType(); }

bool WidgetProcessMouseClick() { return tavik::WindowManager::GetSingletonInstance()->ProcessMouseClick(); }

// The signal is returned by reference and belongs to the widget the handle resolves to, so the
// reference must not be used once that widget is gone. The same holds for the other signal getters
// that take a handle.
tavik::Widget::CursorSignal& WidgetGetSignalEnter(const ResPtr& widget) { return Strict<tavik::Widget>(widget).SignalEnter; }
tavik::Widget::CursorSignal& WidgetGetSignalLeave(const ResPtr& widget) { return Strict<tavik::Widget>(widget).SignalLeave; }
tavik::Widget::ClickSignal& WidgetGetSignalClick(const ResPtr& widget) { return Strict<tavik::Widget>(widget).SignalClick; }
tavik::IButton::PressSignal& WidgetButtonGetSignalPress(const ResPtr& button)
{
    // Press and state go through the IButton interface, so they are not tied to tavik::Button.
    // Flashing and state textures are, and use Strict.
    return CrossCast<tavik::IButton>(button).SignalPress;
}
tavik::Button::FlashSignal& WidgetButtonGetSignalFlash(const ResPtr& button)
{
    return Strict<tavik::Button>(button).SignalFlash;
}
tavik::ZipWidget::ThumbClickSignal& WidgetZipGetSignalThumbClick(const ResPtr& zip)
{
    return Strict<tavik::ZipWidget>(zip).SignalThumbClick;
}
tavik::ZipWidget::ArrowClickSignal& WidgetZipGetSignalArrowClick(const ResPtr& zip)
{
    return Strict<tavik::ZipWidget>(zip).SignalArrowClick;
}
tavik::ListBox::SelectionSignal& WidgetListBoxGetSignalSelChange(const ResPtr& list)
{
    return Strict<tavik::ListBox>(list).SignalSelChange;
}
tavik::ListBox::SelectionSignal& WidgetListBoxGetSignalItemDeleted(const ResPtr& list)
{
    return Strict<tavik::ListBox>(list).SignalItemDeleted;
}
tavik::ListBox::SelectionSignal& WidgetComboBoxGetSignalSelChange(const ResPtr& combo)
{
    // Combo boxes share the list box's signal type, so one handler signature serves both kinds of
    // widget.
    return Strict<tavik::ComboBox>(combo).SignalSelChange;
}
tavik::ListBox::SelectionSignal& WidgetComboBoxGetSignalItemDeleted(const ResPtr& combo)
{
    return Strict<tavik::ComboBox>(combo).SignalItemDeleted;
}
tavik::Popup::ButtonPressedSignal& WidgetPopupGetSignalButtonPressed(const ResPtr& popup)
{
    return Strict<tavik::Popup>(popup).SignalButtonPressed;
}
tavik::Slider::PositionSignal& WidgetSliderGetSignalPositionChange(const ResPtr& slider)
{
    return Strict<tavik::Slider>(slider).SignalPositionChange;
}
tavik::Slider::PositionSignal& WidgetSliderGetSignalReleased(const ResPtr& slider)
{
    return Strict<tavik::Slider>(slider).SignalReleased;
}
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextChanged(const ResPtr& text)
{
    return Strict<tavik::TextWidget>(text).SignalTextChanged;
}
tavik::Credits::EndSignal& WidgetCreditsGetSignalCreditsEnd(const ResPtr& credits)
{
    return Strict<tavik::Credits>(credits).SignalCreditsEnd;
}
// These signals are static members of the popup class, hence no handle: one signal is shared by
// all popups, and a handler connected here is not tied to a single one.
tavik::Popup::ActivateButtonSignal& WidgetPopupGetSignalButtonActivated() { return tavik::Popup::SignalActivatePopupButton; }
tavik::Popup::DeactivateButtonSignal& WidgetPopupGetSignalButtonDeactivated()
{
    return tavik::Popup::SignalDeactivatePopupButton;
}
// Insert, new line and delete are shared by the whole text widget class, while the text-changed
// signal above is reached through one widget's handle.
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextInsertChar() { return tavik::TextWidget::SignalInsertChar; }
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextNewLine() { return tavik::TextWidget::SignalNewLine; }
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextDeleteChar() { return tavik::TextWidget::SignalDeleteChar; }

void WidgetSetPosition(const ResPtr& widget, const oxa::Vector2& position)
{
    Strict<tavik::Widget>(widget).SetPosition(position);
}
// Forwards to the vector form, so both take the same path to the widget.
void WidgetSetPosition2f(const ResPtr& widget, float x, float y) { WidgetSetPosition(widget, oxa::Vector2(x, y)); }
void WidgetSetWidth(const ResPtr& widget, float width) { Strict<tavik::Widget>(widget).SetWidth(width); }
void WidgetSetHeight(const ResPtr& widget, float height) { Strict<tavik::Widget>(widget).SetHeight(height); }
// The value is passed on as given; no clamping is done on this side.
void WidgetSetAlpha(const ResPtr& widget, float alpha) { Strict<tavik::Widget>(widget).SetBlendAlpha(alpha); }
void WidgetVisible(const ResPtr& widget, bool visible) { Strict<tavik::Widget>(widget).Visible(visible); }
void WidgetEnable(const ResPtr& widget, bool enable) { Strict<tavik::Widget>(widget).Enable(enable); }
const oxa::Vector2& WidgetGetPosition(const ResPtr& widget) { return Strict<tavik::Widget>(widget).GetPosition(); }
float WidgetGetWidth(const ResPtr& widget) { return Strict<tavik::Widget>(widget).GetWidth(); }
float WidgetGetHeight(const ResPtr& widget) { return Strict<tavik::Widget>(widget).GetHeight(); }
float WidgetGetAlpha(const ResPtr& widget) { return Strict<tavik::Widget>(widget).GetBlendAlpha(); }
bool WidgetIsCursorOver(const ResPtr& widget) { return Strict<tavik::Widget>(widget).IsCursorOver(); }
bool WidgetIsVisible(const ResPtr& widget) { return Strict<tavik::Widget>(widget).IsVisible(); }

void WidgetCanvasSetTexture(const ResPtr& canvas, const char* path) { Strict<tavik::Canvas>(canvas).SetTexture(path); }
void WidgetCanvasSetTexture(const ResPtr& canvas, orvo::Texture* texture)
{
    Strict<tavik::Canvas>(canvas).SetTexture(texture);
}
void WidgetCanvasSetTexture(const ResPtr& canvas, const ResPtr& texture)
{
    // The canvas is resolved before the texture, so a bad canvas handle fails first and the
    // texture handle is left unresolved.
    tavik::Canvas& shown = Strict<tavik::Canvas>(canvas);
    shown.SetTexture(Strict<tavik::TextureResource>(texture).Get());
}
void WidgetCanvasSetTextureWithMask(const ResPtr& canvas, orvo::Texture* texture, orvo::Texture* mask)
{
    Strict<tavik::Canvas>(canvas).SetTextureWithMask(texture, mask);
}
void WidgetCanvasSetTextureWithMask(const ResPtr& canvas, const ResPtr& texture, const ResPtr& mask)
{
    tavik::Canvas& shown = Strict<tavik::Canvas>(canvas);
    // Canvas, picture and mask are all resolved before the canvas is changed: if the mask handle
    // fails, the canvas still shows what it had.
    orvo::Texture* picture = Strict<tavik::TextureResource>(texture).Get();
    shown.SetTextureWithMask(picture, Strict<tavik::TextureResource>(mask).Get());
}
orvo::Texture* WidgetCanvasGetTexture(const ResPtr& canvas) { return Strict<tavik::Canvas>(canvas).GetTexture(); }
void WidgetCanvasShow(const ResPtr& canvas, bool show) { Strict<tavik::Canvas>(canvas).Visible(show); }
void WidgetCanvasSetEffect(const ResPtr& canvas, orvo::Effect* effect)
{
    // A canvas without an overlay ignores the effect without a word, but a handle that is no
    // canvas still fails in Strict.
    if (tavik::GraphicOverlay* overlay = Strict<tavik::Canvas>(canvas).GetOverlay())
        overlay->SetEffect(effect);
}

void WidgetCanvasSetBlendMode(const ResPtr& canvas, uint32_t source, uint32_t destination)
{
    // As with the effect, no overlay means nothing to set and no warning.
    tavik::GraphicOverlay* const overlay = Strict<tavik::Canvas>(canvas).GetOverlay();
    if (!overlay)
        return;
    // Numbers past the geometry table are refused there, with its warning.
    auto number = [](uint32_t value) { return value <= 15u ? static_cast<int32_t>(value) : 0; };
    // The geometry call takes a handle, so the raw overlay pointer is wrapped in one that lives
    // until the call returns.
    ResPtr held(overlay);
    // Source 5 with destination 16 goes on as 5 and 0. Cutting at 15 before the signed cast also
    // keeps a huge value such as 4294967295 from turning into -1.
    GeometrySetBlendMode(held, number(source), number(destination));
}

void WidgetButtonSetState(const ResPtr& button, ButtonState state)
{
    CrossCast<tavik::IButton>(button).SetState(ToState(state));
}
void WidgetButtonSetStatei(const ResPtr& button, int32_t state)
{
    // The integer form is for callers that hold a plain number; it is cast unchecked, so the
    // caller must pass a number that ButtonState knows.
    WidgetButtonSetState(button, static_cast<ButtonState>(state));
}
ButtonState WidgetButtonGetState(const ResPtr& button)
{
    return static_cast<ButtonState>(CrossCast<tavik::IButton>(button).GetState());
}
void WidgetButtonFlash(const ResPtr& button, float period, float duration, ButtonState first, ButtonState second)
{
    // Both states go through ToState like a single one does; period and duration are handed on in
    // the order given.
    Strict<tavik::Button>(button).Flash(period, duration, ToState(first), ToState(second));
}
void WidgetButtonFlashi(const ResPtr& button, float period, float duration, int32_t first, int32_t second)
{
    WidgetButtonFlash(button, period, duration, static_cast<ButtonState>(first), static_cast<ButtonState>(second));
}
void WidgetButtonStopFlash(const ResPtr& button) { Strict<tavik::Button>(button).StopFlash(); }
void WidgetButtonSetStateTexture(const ResPtr& button, ButtonState state, const ResPtr& texture)
{
    tavik::Button& shown = Strict<tavik::Button>(button);
    // A button takes the texture resource itself, unlike a canvas, which is given the raw texture
    // obtained from Get.
    shown.SetStateTexture(ToState(state), &Strict<tavik::TextureResource>(texture));
}
bool WidgetButtonIsFlashing(const ResPtr& button)
{
    // Anything that is not a tavik::Button answers false, even a widget that the state calls
    // accept through IButton. A missing resource still raises.
    const tavik::Button* found = Guarded<tavik::Button>(button);
    return found && found->IsFlashing();
}

void WidgetZipPushBackThumbnail(const ResPtr& zip, orvo::Texture* texture)
{
    Strict<tavik::ZipWidget>(zip).PushBackThumbnail(texture);
}
void WidgetZipSetThumbnail(const ResPtr& zip, uint32_t index, bool enabled, orvo::Texture* texture)
{
    // The index is not checked against the number of thumbnails on this side; it reaches the
    // widget as given.
    Strict<tavik::ZipWidget>(zip).SetThumbnail(index, enabled, texture);
}
void WidgetZipClearThumbnails(const ResPtr& zip) { Strict<tavik::ZipWidget>(zip).ClearThumbnails(); }
// Narrower than WidgetEnable: the handle must name a zip widget, not just some widget.
void WidgetZipEnable(const ResPtr& zip, bool enable) { Strict<tavik::ZipWidget>(zip).Enable(enable); }

void WidgetTextSetText(const ResPtr& widget, const uint16_t* text) { Strict<tavik::TextWidget>(widget).SetText(text); }
void WidgetTextSetText(const ResPtr& widget, const ResPtr& text)
{
    tavik::TextWidget& field = Strict<tavik::TextWidget>(widget);
    // The two sides store the same 16-bit units under different names.
    field.SetText(reinterpret_cast<const uint16_t*>(Strict<tavik::Text>(text).GetText()));
}
// This form fills the caller's string, while the one below returns the pointer the widget gives
// out.
void WidgetTextGetText(const ResPtr& widget, tavik::WideString& out) { Strict<tavik::TextWidget>(widget).GetText(out); }
const uint16_t* WidgetTextGetText(const ResPtr& widget) { return Strict<tavik::TextWidget>(widget).GetText(); }
void WidgetTextActivateTextEntry(const ResPtr& widget, oxa::Vector2 position)
{
    Strict<tavik::TextWidget>(widget).ActivateTextEntry(position);
}
// The caret index has 16 bits: a larger number is cut on the way in, so 70000 arrives as 4464.
void WidgetTextActivateTextEntry(const ResPtr& widget, uint16_t caretIndex)
{
    Strict<tavik::TextWidget>(widget).ActivateTextEntry(caretIndex);
}
void WidgetTextDeactivateTextEntry(const ResPtr& widget) { Strict<tavik::TextWidget>(widget).DeactivateTextEntry(); }
void WidgetTextSetTextColor(const ResPtr& widget, float red, float green, float blue)
{
    Strict<tavik::TextWidget>(widget).SetTextColor(red, green, blue);
}
void WidgetTextShowBackground(const ResPtr& widget, bool show) { Strict<tavik::TextWidget>(widget).ShowBackground(show); }
void WidgetTextSetBackgroundColor(const ResPtr& widget, float red, float green, float blue)
{
    Strict<tavik::TextWidget>(widget).SetBackgroundColor(red, green, blue);
}
void WidgetTextSetBackgroundAlpha(const ResPtr& widget, float alpha)
{
    Strict<tavik::TextWidget>(widget).SetBackgroundAlpha(alpha);
}
bool WidgetTextInsertChar(const ResPtr& widget, uint16_t character)
{
    // The second argument is fixed to true, so callers cannot choose it; the result is the
    // widget's own answer.
    return Strict<tavik::TextWidget>(widget).InsertChar(character, true);
}

void WidgetListBoxAddItem(const ResPtr& list, const tavik::WideString& text)
{
    // With a handle to another class the text is dropped and the caller gets no sign of it. The
    // list box edits below behave the same way.
    if (tavik::ListBox* found = Guarded<tavik::ListBox>(list))
        found->AddString(text);
}
void WidgetListBoxUnselectAll(const ResPtr& list)
{
    if (tavik::ListBox* found = Guarded<tavik::ListBox>(list))
        found->UnSelectAll();
}
void WidgetListSelectNext(const ResPtr& list)
{
    if (tavik::ListBox* found = Guarded<tavik::ListBox>(list))
        found->NextSelection();
}
void WidgetListSelectPrevious(const ResPtr& list)
{
    if (tavik::ListBox* found = Guarded<tavik::ListBox>(list))
        found->PreviousSelection();
}
void WidgetListBoxDeleteItem(const ResPtr& list)
{
    // No index is taken: which item goes is left to the list box.
    if (tavik::ListBox* found = Guarded<tavik::ListBox>(list))
        found->DeleteItem();
}
// The part getters are strict, unlike the edits above: a handle of the wrong class fails in the
// cast and is not reported as a null part.
tavik::Resource* WidgetListBoxGetPanelUp(const ResPtr& list) { return Strict<tavik::ListBox>(list).GetPanelUp(); }
tavik::Resource* WidgetListBoxGetPanelDown(const ResPtr& list) { return Strict<tavik::ListBox>(list).GetPanelDown(); }
tavik::Resource* WidgetListBoxGetScroll(const ResPtr& list) { return Strict<tavik::ListBox>(list).GetScroll(); }
void WidgetComboBoxAddItem(const ResPtr& combo, const tavik::WideString& text)
{
    if (tavik::ComboBox* found = Guarded<tavik::ComboBox>(combo))
        found->AddString(text);
}
const uint16_t* WidgetComboBoxGetActiveItem(const ResPtr& combo)
{
    const tavik::ComboBox* found = Guarded<tavik::ComboBox>(combo);
    // A handle that is no combo box yields the empty text, so that case needs no null test by the
    // caller. A real combo box's answer is passed on untouched.
    return found ? found->GetActiveItem() : kEmptyText;
}
void WidgetComboBoxSetActiveItem(const ResPtr& combo, const uint16_t* text)
{
    if (tavik::ComboBox* found = Guarded<tavik::ComboBox>(combo))
        found->SetActiveItem(text);
}
uint32_t WidgetComboBoxGetSize(const ResPtr& combo)
{
    const tavik::ComboBox* found = Guarded<tavik::ComboBox>(combo);
    // Zero means either an empty combo box or a handle to something else; the two cannot be told
    // apart from the result.
    return found ? found->GetCount() : 0;
}
void WidgetComboBoxUnselectAll(const ResPtr& combo)
{
    if (tavik::ComboBox* found = Guarded<tavik::ComboBox>(combo))
        found->UnSelectAll();
}
void WidgetComboBoxSelectFirst(const ResPtr& combo)
{
    if (tavik::ComboBox* found = Guarded<tavik::ComboBox>(combo))
        found->SelectFirst();
}
void WidgetComboBoxSetTextBoxReadOnly(const ResPtr& combo, bool readOnly)
{
    // Strict, unlike the other combo box calls around it: a wrong class is not ignored here.
    Strict<tavik::ComboBox>(combo).SetTextBoxReadOnly(readOnly);
}
void WidgetPopupPop(const ResPtr& popup)
{
    // A resource that is no popup is left alone, but a handle whose resource is missing still
    // raises.
    if (tavik::Popup* found = Guarded<tavik::Popup>(popup))
        found->Pop();
}

float WidgetSliderGetPosition(const ResPtr& slider) { return Strict<tavik::Slider>(slider).GetSliderPosition(); }
void WidgetSliderSetPosition(const ResPtr& slider, float position)
{
    // The position is forwarded without a range check here, and reading it back asks the slider,
    // not a copy kept on this side.
    Strict<tavik::Slider>(slider).SetSliderPosition(position);
}
tavik::Resource* WidgetSliderGetButton(const ResPtr& slider) { return Strict<tavik::Slider>(slider).GetButton(); }
// The credits calls all insist on the class, so starting, stopping or tuning anything else fails
// instead of being skipped.
void WidgetCreditsStart(const ResPtr& credits) { Strict<tavik::Credits>(credits).Start(); }
void WidgetCreditsStop(const ResPtr& credits) { Strict<tavik::Credits>(credits).Stop(); }
void WidgetCreditsSetScrollSpeed(const ResPtr& credits, float speed) { Strict<tavik::Credits>(credits).SetSpeed(speed); }
void WidgetCreditsSetSetFadingLength(const ResPtr& credits, float length)
{
    Strict<tavik::Credits>(credits).SetFadingLength(length);
}
void WidgetCreditsSetLooping(const ResPtr& credits, bool looping) { Strict<tavik::Credits>(credits).SetLooping(looping); }

} // namespace ai
