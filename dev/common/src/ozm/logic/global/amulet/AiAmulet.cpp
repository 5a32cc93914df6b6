#include <ozm_ai_global/AiAmulet.h>

#include <ozm_ai_tavik/AiAmuletManager.h>

namespace ai {

const ozm_base::Class AiAmulet::ms_class("AiAmulet", Ai::GetStaticType(), 0, nullptr);

AiAmulet::AiAmulet() = default;
AiAmulet::~AiAmulet() = default;

void AiAmulet::OnActivate() {}
void AiAmulet::OnDesactivate() {}
void AiAmulet::OnLoadInitStruct(InitStruct&) {}

void AiAmulet::EndOfBlend(uint32_t) {}
void AiAmulet::OnLoopingTimer(Timer&) {}
void AiAmulet::OnDoFrame(uint32_t, uint32_t) {}
void AiAmulet::OnInterpolatorFinished(tavik::Resource*) {}
void AiAmulet::OnKeyPress(const tavik::KeyEvent&) {}
void AiAmulet::InterruptEffect() {}

AiAmuletManager& AiAmulet::GetAmuletManager() { return AiAmuletManager::GetInstance(); }

void AiAmulet::StartEffect() {}
void AiAmulet::StartBlend(uint32_t) {}
void AiAmulet::Blend(ResPtr&) {}
void AiAmulet::BlendAll() {}
void AiAmulet::EvaluateAll() {}
void AiAmulet::SetAllCurrentAnimIndex(uint32_t) {}
void AiAmulet::SetAllInterpolators(uint32_t) {}
void AiAmulet::PlayInterpolators() {}
void AiAmulet::ResetInterpolators() {}
void AiAmulet::StopInterpolators() {}
void AiAmulet::ConnectInterpolators() {}

void AiAmulet::UpdateAmulet() {}
void AiAmulet::OnAmuletHasBeenFound() {}
void AiAmulet::EndFlashback() {}
void AiAmulet::OnFadeValueChanged(tavik::Resource*, ozm_base::Any&) {}
void AiAmulet::OnSaturationValueChanged(tavik::Resource*, ozm_base::Any&) {}
void AiAmulet::OnBlurValueChanged(tavik::Resource*, ozm_base::Any&) {}
void AiAmulet::OnVertexColorIntensityChanged(tavik::Resource*, ozm_base::Any&) {}
void AiAmulet::RestoreDepthOfField() {}
void AiAmulet::FinishEffect() {}

} // namespace ai
