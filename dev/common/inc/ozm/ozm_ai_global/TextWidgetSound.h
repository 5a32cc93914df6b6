#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// The typewriter sounds of every text field: one per inserted character, one
// per deleted character and one per new line, each over any still playing.
// It listens to the text widgets' class-wide signals from its activation
// until it is destroyed; deactivation leaves them connected.
class TextWidgetSound : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnInsertChar(tavik::Resource* widget);
    void OnDeleteChar(tavik::Resource* widget);
    void OnNewLine(tavik::Resource* widget);

    ResPtr m_insertCharSound;
    ResPtr m_deleteCharSound;
    ResPtr m_newLineSound;
};

} // namespace ai
