#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

class SequenceFader;

// Shows the first n of a row of geometries, n being the value of a global
// state variable (or the row's length minus it): each change of the
// variable sets the row at once, through the vertex diffuse alpha.
class AiSequenceFader : public Ai {
public:
    static Ai* Create();

    AiSequenceFader();
    AiSequenceFader(const AiSequenceFader&) = delete;
    AiSequenceFader& operator=(const AiSequenceFader&) = delete;
    ~AiSequenceFader() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The count the variable asks for, held to the row: whole numbers
    // below 0 count as 0, values of other types as 0.
    uint32_t GetShownCount() const;
    // Null while inactive.
    const SequenceFader* GetFader() const { return m_sequenceFader.get(); }

private:
    void UpdateVisibility();
    void OnVariableValueChanged(tavik::Resource* variable);

    std::unique_ptr<SequenceFader> m_sequenceFader;
    uint32_t m_geometryCount = 1;
    bool m_invertCount = false;
    ResPtr m_visibilityVariable;
    std::vector<ResPtr> m_geometry;
};

} // namespace ai
