#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <ozm_base/Time.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

namespace oxa {
class Serializer;
}

namespace ai {

// The game's menus (the main menu, the in-game menu and their pages), the
// service of "global.menu_manager".
class AiMenuManager : public Ai, public LogicSingleton<AiMenuManager> {
public:
    static constexpr char kInstanceName[] = "AiMenuManager";
    static Ai* Create();

    // Whether a menu is shown: the player's clicks then belong to it.
    bool IsInMenu() const { return m_inMenu; }
    void IsInMenu(bool inMenu) { m_inMenu = inMenu; }
    // When the player left the game for the menus, and the screen grabbed
    // then (null before the first grab): a save's time stamp and preview.
    const ozm_base::Time& LastNodeTime() const { return m_lastNodeTime; }
    orvo::Texture* LastNodePreview() const { return m_lastNodePreview.Get(); }
    // Keeps the picture (null for none) and the local time as the moment
    // the player left the game.
    void SetLastNodeInfo(orvo::Texture* preview);
    // While disabled the menu key does nothing.
    bool Enabled() const { return m_enabled; }
    void Enabled(bool enabled) { m_enabled = enabled; }

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

private:
    bool m_inMenu = false;
    ozm_base::Time m_lastNodeTime;
    oxa::RefPtr<orvo::Texture> m_lastNodePreview;
    bool m_enabled = true;
};

} // namespace ai
