/*
 * Keeps a set of named text pages, shows one of them at a time and sends key presses to it or to
 * the command line. The map owns the pages, while m_activePage is a plain pointer into it, so a
 * change to the map must keep the two in step. Calls without a page name act on the active page,
 * and calls with one look the page up; both do nothing when no page is found. Two slots listen to
 * the input manager, one per input category, and Visible picks the category and so the slot that
 * hears the keys. Activate may run after construction to make connections that were not possible
 * then, and Shutdown drops the pages and starts again with the default one.
 */
#include <ozm_tavik/Console.h>

#include "core/ResettableSingleton.h"

#include <ozm_tavik/InputManager.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace tavik {
namespace {

// The values for left, right and delete repeat those of the Key enumeration in
// ConsoleCommandLine.cpp, so a change to the key numbering has to be made in both places.
constexpr KeyEvent::KeyType kKeyPageUp = 91;
constexpr KeyEvent::KeyType kKeyLeft = 93;
constexpr KeyEvent::KeyType kKeyRight = 94;
constexpr KeyEvent::KeyType kKeyPageDown = 97;
constexpr KeyEvent::KeyType kKeyDelete = 99;

// Calls `piece` with each part of `text` that ends in a line feed (without
// it) and with the rest, telling which it is.
template <class Piece>
void SplitLines(const char* text, Piece piece)
{
    // "a\nb" gives ("a", true) and then ("b", false). "a\n" gives only ("a", true), because the
    // rest is empty, and "\n" gives one empty line.
    while (const char* end = std::strchr(text, '\n')) {
        piece(oxa::BasicString(text, static_cast<size_t>(end - text)), true);
        text = end + 1;
    }
    if (*text)
        piece(oxa::BasicString(text), false);
}

} // namespace

const ozm_base::Class Console::ms_class("Console", &Resource::ms_class, 0, nullptr);

Console* Console::GetSingletonInstance()
{
    return ms_SingletonInstance
               ? ms_SingletonInstance
               : CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance, [] { return new Console(); });
}

void Console::DestroySingletonInstance()
{
    // The shared pointer is cleared before the delete, so nothing run by the destructor can reach
    // the dying object through it. The next GetSingletonInstance then builds a new console.
    Console* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

Console::Console()
    : m_commandLine(m_sigValidate, m_sigAutoComplete), m_gameKeySlot(this, &Console::OnKeyPressInGame),
      m_consoleKeySlot(this, &Console::OnKeyPressInConsole)
{
    SetName(ResourceName());
    // The default page is created here, so text can be written before Activate has run.
    ActivatePage(DEFAULT_PAGE);
    ConnectInput();
}

Console::~Console() = default;

void Console::ConnectInput()
{
    // The input manager comes and goes with the device: the console joins
    // whichever one exists now.
    if (!InputManager::IsInitialised())
        return;
    InputManager::KeySignal& game = InputManager::GetKeySignal(InputManager::CATEGORY_GAME);
    // Comparing the signals lets this run from both the constructor and Activate without
    // connecting a slot twice to the same signal.
    if (m_gameKeySlot.GetSignal() != &game)
        game.Connect(m_gameKeySlot);
    InputManager::KeySignal& console = InputManager::GetKeySignal(InputManager::CATEGORY_CONSOLE);
    if (m_consoleKeySlot.GetSignal() != &console)
        console.Connect(m_consoleKeySlot);
}

void Console::Visible(bool visible)
{
    // The frames drawn while hidden were not the console's: its rate counts
    // from the opening.
    if (visible && !m_visible)
        ConsoleHeader::StartTime();
    m_visible = visible;
    // From here on the other key slot is the one in use: opening hands the keys to
    // OnKeyPressInConsole, closing gives them back to OnKeyPressInGame.
    InputManager::SetCategory(visible ? InputManager::CATEGORY_CONSOLE : InputManager::CATEGORY_GAME);
}

void Console::OnKeyPressInGame(const KeyEvent& event)
{
    // m_active only guards the opening. A console that is already open can still be closed when
    // the flag is off.
    if (m_active && event.m_Key == kToggleKey)
        Visible(true);
}

void Console::OnKeyPressInConsole(const KeyEvent& event)
{
    const bool ctrl = (event.m_Modifiers & KeyEvent::MODIFIER_CTRL) != 0;
    // The toggle key is tested first and so never reaches the command line. Left, right and delete
    // are taken here only together with Ctrl; without it they fall through to the last branch and
    // edit the line.
    if (event.m_Key == kToggleKey)
        Visible(false);
    else if (event.m_Key == kKeyPageUp)
        PageUp();
    else if (event.m_Key == kKeyPageDown)
        PageDown();
    else if (ctrl && event.m_Key == kKeyDelete)
        Clear();
    else if (ctrl && event.m_Key == kKeyLeft)
        NextPage();
    else if (ctrl && event.m_Key == kKeyRight)
        PrevPage();
    else if (m_activePage)
        m_commandLine.OnKeyPressed(event);
}

ConsolePage* Console::FindPage(const char* name) const
{
    if (!name)
        return nullptr;
    const auto found = m_pages.find(name);
    return found == m_pages.end() ? nullptr : found->second.get();
}

const ConsolePage* Console::GetPage(const char* name) const
{
    return FindPage(name);
}

// Printing falls back to the default page when none is active, unlike Write and WriteLine, which
// then drop their text. The result is null if the default page has been removed too.
ConsolePage* Console::PrintPage() const
{
    return m_activePage ? m_activePage : FindPage(DEFAULT_PAGE);
}

void Console::Write(const char* text)
{
    if (m_activePage)
        m_activePage->Write(text);
}

void Console::WriteLine(const char* text)
{
    if (m_activePage)
        m_activePage->WriteLine(text);
}

void Console::Clear()
{
    if (m_activePage)
        m_activePage->Clear();
}

void Console::PageUp()
{
    if (m_activePage)
        m_activePage->PageUp();
}

void Console::PageDown()
{
    if (m_activePage)
        m_activePage->PageDown();
}

void Console::TextColor(float a, float b, float c)
{
    if (m_activePage)
        m_activePage->TextColor(a, b, c);
}

void Console::Write(const char* text, const char* page)
{
    if (ConsolePage* target = FindPage(page))
        target->Write(text);
}

void Console::WriteLine(const char* text, const char* page)
{
    if (ConsolePage* target = FindPage(page))
        target->WriteLine(text);
}

void Console::Clear(const char* page)
{
    if (ConsolePage* target = FindPage(page))
        target->Clear();
}

void Console::ClearPages()
{
    for (const auto& [name, page] : m_pages)
        page->Clear();
}

void Console::Write(Resource* resource)
{
    WriteResource(m_activePage, resource, false);
}

void Console::WriteLine(Resource* resource)
{
    WriteResource(m_activePage, resource, true);
}

void Console::Write(Resource* resource, const char* page)
{
    WriteResource(FindPage(page), resource, false);
}

void Console::WriteLine(Resource* resource, const char* page)
{
    WriteResource(FindPage(page), resource, true);
}

// With `lines` set, each non-empty line of the description goes to WriteLine and blank ones are
// skipped. Without it the pieces go to Write one after another, their line feeds dropped.
void Console::WriteResource(ConsolePage* page, Resource* resource, bool lines)
{
    if (!page || !resource)
        return;
    m_scratch.clear();
    resource->ToString(m_scratch);
    // The description is split first: writing must not read the scratch
    // string while a nested write could fill it again.
    oxa::Vector<oxa::BasicString> pieces;
    SplitLines(m_scratch.c_str(), [&pieces](oxa::BasicString piece, bool) { pieces.push_back(std::move(piece)); });
    for (const oxa::BasicString& piece : pieces) {
        if (!lines)
            page->Write(piece.c_str());
        else if (!piece.empty())
            page->WriteLine(piece.c_str());
    }
}

void Console::Print(const char* format, ...)
{
    if (!format)
        return;
    char text[kPrintBufferSize];
    va_list arguments;
    va_start(arguments, format);
    // Longer output is cut to kPrintBufferSize - 1 characters and still ends in a null. A negative
    // result means that formatting failed, and then nothing is printed.
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (written < 0)
        return;
    PrintString(text);
}

// The text is taken as it is, so percent signs have no meaning here. "one\ntwo" becomes
// WriteLine("one") and Write("two"), which leaves the last part open for the next print.
void Console::PrintString(const char* text)
{
    ConsolePage* page = PrintPage();
    if (!text || !page)
        return;
    SplitLines(text, [page](const oxa::BasicString& piece, bool line) {
        if (line)
            page->WriteLine(piece.c_str());
        else
            page->Write(piece.c_str());
    });
    // Done once per call, however many lines were written. If a page is active, it is the one
    // PrintPage chose above.
    if (m_activePage)
        m_activePage->PageDown();
}

void Console::AddPage(const char* name)
{
    // A name already in use keeps its page and contents, which is what lets ActivatePage call this
    // for new and existing pages alike.
    if (!name || FindPage(name))
        return;
    std::unique_ptr<ConsolePage> page = ConsolePage::Create(name);
    // Activate visits just the pages that exist when it runs, so a page added later has to be
    // activated here.
    if (m_activated)
        page->Activate();
    m_pages.emplace(oxa::BasicString(name), std::move(page));
}

void Console::RemovePage(const char* name)
{
    if (!name)
        return;
    const auto found = m_pages.find(name);
    if (found == m_pages.end())
        return;
    // The active pointer must move on before the erase destroys the page. With a single page
    // NextPage wraps round to the same one, which is how that case is recognised.
    if (found->second.get() == m_activePage) {
        NextPage();
        // The only page: none is left to show.
        if (m_activePage == found->second.get())
            m_activePage = nullptr;
    }
    m_pages.erase(found);
}

void Console::ActivatePage(const char* name)
{
    AddPage(name);
    if (ConsolePage* page = FindPage(name))
        m_activePage = page;
}

const char* Console::GetActivePage() const
{
    return m_activePage ? m_activePage->GetName() : "";
}

void Console::NextPage()
{
    if (m_pages.empty())
        return;
    // The active page is found again by its name, so that name must equal its key in the map. With
    // no active page, or after the last one, the first page is taken.
    auto it = m_activePage ? m_pages.find(m_activePage->GetName()) : m_pages.end();
    if (it == m_pages.end() || ++it == m_pages.end())
        it = m_pages.begin();
    m_activePage = it->second.get();
}

void Console::PrevPage()
{
    if (m_pages.empty())
        return;
    auto it = m_activePage ? m_pages.find(m_activePage->GetName()) : m_pages.end();
    // Stepping back from the end gives the last page, which serves both the wrap from the first
    // page and the case of no active page. The check for an empty map above makes the decrement
    // valid.
    if (it == m_pages.end() || it == m_pages.begin())
        it = m_pages.end();
    m_activePage = (--it)->second.get();
}

void Console::Render()
{
    if (m_visible && m_activePage)
        m_activePage->Render(m_commandLine);
}

void Console::Activate()
{
    Resource::Activate();
    // The console may have been built before the input manager or the engine existed, so both
    // connections are tried again.
    ConnectInput();
    m_commandLine.ConnectFrame();
    m_activated = true;
    for (auto& entry : m_pages)
        entry.second->Activate();
}

void Console::Shutdown()
{
    // Cleared before the map, which destroys the page it points to.
    m_activePage = nullptr;
    m_pages.clear();
    // Reset before the default page is made again, so that AddPage leaves the new page inactive
    // until the next Activate.
    m_activated = false;
    // The console works again once the device is back.
    ActivatePage(DEFAULT_PAGE);
}

} // namespace tavik
