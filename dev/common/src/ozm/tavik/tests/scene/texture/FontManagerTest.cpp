/*
 * Checks the cache of fonts by name: one read per font, shared pointers, release on Shutdown and
 * no entry for a failed read. Each test first writes small fonts to a temporary folder, then asks
 * the singleton manager for them. As the manager is shared by the tests, TearDown empties it.
 */
#include "TextureFixture.h"

#include "TavikTestUtil.h"

#include <ozm_tavik/FontManager.h>

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Module.h>

#include <orvo_loader/Module.h>

#include <test_support/TempFolder.h>

namespace tavik_texture_test {
namespace {

using tavik::FontManager;

class FontManagerTest : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        orvo_tools::Init();
        // Taken before Init, so that TearDown can put back the exact count found here, whatever
        // the test adds to it.
        m_LoaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
    }
    void TearDown() override
    {
        // Fonts are released while the font module is still up, and a "serif" from one test can't
        // be served to the next.
        FontManager::GetSingletonInstance()->Shutdown();
        orvo_loader::SetInitCount(m_LoaderCount);
        orvo_tools::Shutdown();
        TextureFixture::TearDown();
    }

    void SaveFont(const char* name, uint16_t letter)
    {
        oxa::RefPtr<orvo_tools::Font> saved(orvo_tools::Font::Create());
        // The font gets this single letter, so a test can tell which file was read by asking
        // whether the letter is renderable.
        saved->SetLetter(orvo_tools::Letter(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.25f, 0.5f), 0), letter);
        orvo_tools::SaveFontToFile(name, saved.Get(), m_Folder.Virtual().c_str());
    }

    oxa::test::TempFolder m_Folder{"fonts"};
    int32_t m_LoaderCount = 0;
};

TEST_F(FontManagerTest, AFontIsReadOnceAndSharedUntilShutdown)
{
    FontManager* fonts = FontManager::GetSingletonInstance();
    EXPECT_EQ(FontManager::GetSingletonInstanceFast(), fonts);
    SaveFont("serif", 'a');
    SaveFont("mono", 'b');

    orvo_tools::Font* serif = fonts->GetFont("serif", m_Folder.Virtual().c_str(), 1);
    ASSERT_NE(serif, nullptr);
    EXPECT_TRUE(serif->IsLetterRenderable('a'));
    // The manager's reference keeps it.
    EXPECT_EQ(serif->GetRefCount(), 1);
    // The same pointer shows that the second request was answered from the cache.
    EXPECT_EQ(fonts->GetFont("serif", m_Folder.Virtual().c_str(), 1), serif);
    orvo_tools::Font* mono = fonts->GetFont("mono", m_Folder.Virtual().c_str(), 1);
    ASSERT_NE(mono, nullptr);
    EXPECT_NE(mono, serif);
    EXPECT_TRUE(mono->IsLetterRenderable('b'));
    EXPECT_EQ(fonts->GetFontCount(), 2u);

    // A user's reference outlives the manager's.
    oxa::RefPtr<orvo_tools::Font> held(serif);
    fonts->Shutdown();
    // The count falls from 2 to 0, although "serif" itself lives on through held.
    EXPECT_EQ(fonts->GetFontCount(), 0u);
    EXPECT_EQ(held->GetRefCount(), 1);
    // Still usable: the font is read again.
    orvo_tools::Font* again = fonts->GetFont("serif", m_Folder.Virtual().c_str(), 1);
    ASSERT_NE(again, nullptr);
    // The comparison is sound because held keeps the old font alive, so the new one can't be given
    // the same address.
    EXPECT_NE(again, held.Get());
}

TEST_F(FontManagerTest, AFontThatCannotBeReadIsNullAndNotKept)
{
    FontManager* fonts = FontManager::GetSingletonInstance();
    {
        tavik_test::WarningRecorder warnings;
        EXPECT_EQ(fonts->GetFont("late", m_Folder.Virtual().c_str(), 1), nullptr);
        EXPECT_TRUE(warnings.Contains("No font \"late\""));
        EXPECT_EQ(fonts->GetFont(nullptr, m_Folder.Virtual().c_str(), 1), nullptr);
        EXPECT_EQ(fonts->GetFont("late", nullptr, 1), nullptr);
    }
    // None of the three failed requests, unknown name, null name or null folder, may leave an
    // entry behind; a kept null would block the retry below.
    EXPECT_EQ(fonts->GetFontCount(), 0u);
    // Once its files are there, the next request reads it.
    SaveFont("late", 'c');
    EXPECT_NE(fonts->GetFont("late", m_Folder.Virtual().c_str(), 1), nullptr);
}

} // namespace
} // namespace tavik_texture_test
