// The journal screen over arbitrary bytes: its init file and a script of
// frames, clicks, drags and keys on a journal of text and picture pages. A
// driver object of the same node turns each key into what the slider, the
// text widgets, the mouse and the buttons would send; Escape reaches the
// node as the input manager sends it.

#include "../tests/JournalWorld.h"

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/AiJournalInterface.h>
#include <ozm_ai_all/Init.h>

#include <ozm_ai_tavik/AiJournal.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>

namespace {

class JournalInterfaceDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new JournalInterfaceDriver(); }

    void OnActivate() override
    {
        for (uint32_t category = 0; category < 3; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &JournalInterfaceDriver::OnKey);
    }

private:
    static ai::AiJournalInterface* Journal()
    {
        // Looked up for each key rather than stored, because a script may have left the node: a
        // missing handle or an object of another class gives null, and OnKey then does nothing.
        ai::ResPtr handle(ai_bench::InJournal("probe").c_str());
        return handle.Exist() ? dynamic_cast<ai::AiJournalInterface*>(ai::Ai::GetAiInstance(handle)) : nullptr;
    }

    void OnKey(const tavik::KeyEvent& event)
    {
        ai::AiJournalInterface* journal = Journal();
        if (!journal)
            return;
        // The modifiers shift the number by sevens, so that one key reaches different cases: key 5
        // alone gives 5, a note action; with a modifier value of 1 it gives 12, and 12 % 8 = 4 is
        // the delete button.
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        bool handled = false, stop = false;
        switch (k % 8) {
        // Positions run from -0.5 to about 1.65, past both ends of the rail, and PageAt has to
        // hold them inside the journal. For k = 16 the position is 16 / 13 - 0.5 = 0.73 with
        // moving false.
        case 0: journal->OnSliderMoved(static_cast<float>(k % 29) / 13.0f - 0.5f, (k & 8) != 0, nullptr); break;
        case 1: journal->OnNextButtonClick(nullptr, handled, stop); break;
        case 2: journal->OnPreviousButtonClick(nullptr, handled, stop); break;
        case 3: journal->OnFullScreenButtonClick(nullptr, handled, stop); break;
        case 4: journal->OnDeleteButtonClick(nullptr, handled, stop); break;
        case 5: {
            // Bit 8 picks the widget and bit 16 the action: 5 types "f" into ui.note_only, 13
            // types "n" into ui.note, 21 clicks on ui.note_only.
            ai::ResPtr note((k & 8) ? ai_bench::InJournal("ui.note").c_str()
                                          : ai_bench::InJournal("ui.note_only").c_str());
            if (k & 16) {
                journal->OnTextClick(note.GetPtr(), handled, stop);
            } else {
                ai::WidgetTextInsertChar(note, static_cast<uint16_t>(u'a' + k % 26));
                // OnTextChanged ignores this pointer and reads the note widget of the current
                // page, so a letter typed into the other widget isn't stored by this call.
                journal->OnTextChanged(note.GetPtr());
            }
            break;
        }
        case 6: {
            tavik::MouseEvent mouse;
            mouse.m_Button = k % 3;
            mouse.m_State = k % 2 ? tavik::MouseEvent::STATE_PRESSED : tavik::MouseEvent::STATE_RELEASED;
            ai::InputGetSignalMouse(ai::INPUT_CATEGORY_ALWAYS).Emit(mouse);
            break;
        }
        default: {
            tavik::KeyEvent escape;
            // The same number as the interface's kEscape. If this driver hears the event too, 72
            // without modifiers falls in case 0, a slider move, so the emission doesn't repeat
            // itself.
            escape.m_Key = 72;
            ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS).Emit(escape);
            break;
        }
        }
    }
};

// Every input starts from the same journal: two text pages around a
// picture page.
void FillJournal()
{
    ai::AiJournal& journal = ai_bench::Bench::Logic<ai::AiJournal>("global.journal");
    // The journal outlives a single run, so whatever the last input typed or deleted is dropped
    // here before the pages are laid out again.
    journal.Clear();
    journal.SetCurrentPage(0);
    journal.SetText(0, u"first");
    oxa::RefPtr<orvo::Texture> picture(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 24, 1, 1,
                                                             orvo::ACCESS_DEFAULT, nullptr));
    journal.SetPicture(1, picture.Get());
    journal.SetText(2, u"third");
    journal.SetCurrentPage(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.className = "AiJournalInterface";
        scene.node = ai_bench::JournalNode(ai_bench::kJournalNode);
        scene.node.Add("driver", "ai", {{"class", "fuzz_journal_driver"}});
        scene.geometries = {"next", "previous", "fullScreen", "delete", "grip"};
        scene.rails = {"rail"};
        scene.registerClasses = [] {
            ai::InitAi_all();
            ai::Ai::RegisterCreator("fuzz_journal_driver", &JournalInterfaceDriver::Create);
        };
        return scene;
    }());
    // Described once, since the bench lives as long as the process. The variable at the end is the
    // one the interface sets to its count of pages with text when it is deactivated.
    static const bool world = [] {
        ai_bench::MakeStandardGlobal(bench, "w6_z01_n031");
        ai_bench::MakeJournalBar(bench);
        bench.Describe(ai_bench::ContextTable("shared").Add("sound.typing", "sound"));
        bench.Describe(ai_bench::ContextTable("global").Add(
            "state.personality_test.player_personality_PageInJournal", "variable", {{"type", "u32"}}));
        return true;
    }();
    (void)world;
    FillJournal();
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
