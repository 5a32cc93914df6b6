#pragma once

#include <ozm_tavik/ConsoleCommandLine.h>
#include <ozm_tavik/ConsolePage.h>
#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace tavik {

// The debug console drawn over the frame: named pages of text the logic
// writes to, a header and a command line. The grave key opens it once it
// is active (SetActive) and closes it again; while it is visible it has the
// keyboard (the input manager's console category). Typed commands are not
// run here: Enter emits the validate signal with the line, completion emits
// the auto-complete signal with a list for the listeners to fill.
//
// Writes go to the active page or to a page named; writes to a page that
// does not exist, or to the active page when there is none, are dropped.
class Console : public Resource {
public:
    using ValidateSignal = ConsoleCommandLine::ValidateSignal;
    using AutoCompleteSignal = ConsoleCommandLine::AutoCompleteSignal;
    using Candidates = ConsoleCommandLine::Candidates;
    // Pages by name, in name order.
    using PageMap = oxa::Map<oxa::BasicString, std::unique_ptr<ConsolePage>, std::less<>>;

    static const ozm_base::Class ms_class;
    static constexpr const char* DEFAULT_PAGE = "default";
    // Print formats into this many bytes, the rest cut off.
    static constexpr size_t kPrintBufferSize = 1024;
    static constexpr KeyEvent::KeyType kToggleKey = 43; // the grave key

    static Console* GetSingletonInstance();
    static Console* Instance() { return GetSingletonInstance(); }
    static Console* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the console (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static const char* ResourceName() { return "Console"; }

    // Emitted with the command line's text when Enter is pressed on it.
    ValidateSignal& GetSignalValidate() { return m_sigValidate; }
    // Emitted with the line to complete and the list to fill with candidates.
    AutoCompleteSignal& GetSignalAutoComplete() { return m_sigAutoComplete; }

    // Shown, the console takes the keyboard; hidden, the game has it back.
    void Visible(bool visible);
    bool IsVisible() const { return m_visible; }
    // While inactive the grave key does not open the console.
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    // On the active page.
    void Write(const char* text);
    void WriteLine(const char* text);
    void Clear();
    void PageUp();
    void PageDown();
    void TextColor(float a, float b, float c);
    // On a named page.
    void Write(const char* text, const char* page);
    void WriteLine(const char* text, const char* page);
    void Clear(const char* page);
    // On every page: what was written goes, the pages stay.
    void ClearPages();
    // A resource's description, line by line.
    void Write(Resource* resource);
    void WriteLine(Resource* resource);
    void Write(Resource* resource, const char* page);
    void WriteLine(Resource* resource, const char* page);

    // printf-style, into the active page (else the page "default"), then
    // scrolled down.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void PrintString(const char* text);

    // Pages. AddPage does nothing for a page that exists; ActivatePage
    // makes the page first when it is missing. Removing the active page
    // activates the next one; removing the last page leaves none active.
    void AddPage(const char* name);
    void RemovePage(const char* name);
    void ActivatePage(const char* name);
    // The active page's name; empty when no page is active.
    const char* GetActivePage() const;
    // The following page, wrapping from the last to the first.
    void NextPage();
    // The preceding page, wrapping from the first to the last.
    void PrevPage();
    const PageMap& GetPages() const { return m_pages; }
    // Null when absent.
    const ConsolePage* GetPage(const char* name) const;

    // Draws the active page when visible (last in the frame).
    void Render();
    // After each context's scene: activates every page, and joins the input
    // manager's and the engine's signals as they now are.
    void Activate() override;
    // At device release: the pages go, with their fonts; the page "default"
    // is made anew and active.
    void Shutdown();

    const ConsoleCommandLine& GetCommandLine() const { return m_commandLine; }

private:
    using KeySlot = oxa::DescArg1<void, const KeyEvent&>::FunctionMember<Console>;

    Console();
    ~Console() override;

    ConsolePage* FindPage(const char* name) const;
    // The active page, else the page "default".
    ConsolePage* PrintPage() const;
    void WriteResource(ConsolePage* page, Resource* resource, bool lines);
    void ConnectInput();
    void OnKeyPressInGame(const KeyEvent& event);
    void OnKeyPressInConsole(const KeyEvent& event);

    static inline Console* ms_SingletonInstance = nullptr;

    ValidateSignal m_sigValidate;
    AutoCompleteSignal m_sigAutoComplete;
    PageMap m_pages;
    ConsolePage* m_activePage = nullptr;
    oxa::BasicString m_scratch;
    bool m_visible = false;
    bool m_active = false;
    // Activated since the last shutdown: pages added now are activated at once.
    bool m_activated = false;
    ConsoleCommandLine m_commandLine;
    KeySlot m_gameKeySlot;
    KeySlot m_consoleKeySlot;
};

} // namespace tavik
