/*
 * Fades a loading icon in when a resume or a node change is requested, and out when the resume has
 * ended or a node becomes active. The context handlers pass the target world to one of two fade
 * methods, and both ask Shows whether the icon is allowed there.
 */
#include <ozm_ai_global/AiLoading.h>

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

Ai* AiLoading::Create() { return CreateLogic<AiLoading>(); }

void AiLoading::OnLoadInitStruct(InitStruct& init) { init.ReadMember("m_loadingIcon", m_loadingIcon, ResPtr("")); }

void AiLoading::OnActivate()
{
    Connect(ContextGetSignalRequestResume(), this, &AiLoading::OnRequestContextResume, 1);
    Connect(ContextGetSignalRequestResumeEnd(), this, &AiLoading::OnRequestContextResumeEnd, 0);
    Connect(ContextGetSignalRequestChange(), this, &AiLoading::OnRequestContextChange, 0);
    Connect(ContextGetSignalActivate(), this, &AiLoading::OnNodeActivate, 1);
    Connect(m_fader.m_signalFadeEnd, this, &AiLoading::OnEndOfCursorFade, 0);
    // Hidden until the first request, whatever state the widget was in.
    WidgetVisible(m_loadingIcon, false);
}

bool AiLoading::Shows(uint32_t world)
{
    // Without the options service there is no animation level to allow it.
    return world != kMenuWorld && AiOptionsManager::HasInstance() &&
           AiOptionsManager::GetInstance().GetAnimationLevel() == AiOptionsManager::eAnimationLevel(1);
}

void AiLoading::FadeInIcon(uint32_t world)
{
    // A fade already running is left to finish, as starting again from 0 would make the icon jump.
    if (!Shows(world) || m_fader.IsFading())
        return;
    WidgetVisible(m_loadingIcon, true);
    m_fader.Fade(m_loadingIcon, kFadeSeconds, 0.0f, 1.0f);
}

void AiLoading::FadeOutIcon(uint32_t world)
{
    if (!Shows(world))
        return;
    // A running fade is cut off here, unlike in FadeInIcon: a short load can end while the icon is
    // still fading in, and it must go all the same. The new fade starts from 1 whatever alpha was
    // reached.
    m_fader.Stop();
    WidgetVisible(m_loadingIcon, true);
    m_fader.Fade(m_loadingIcon, kFadeSeconds, 1.0f, 0.0f);
}

void AiLoading::OnRequestContextResume(uint32_t world, uint32_t, uint32_t, bool&) { FadeInIcon(world); }

void AiLoading::OnRequestContextChange(uint32_t world, uint32_t, uint32_t, bool&, bool) { FadeInIcon(world); }

void AiLoading::OnRequestContextResumeEnd(uint32_t world, uint32_t, uint32_t) { FadeOutIcon(world); }

void AiLoading::OnNodeActivate(uint32_t world, uint32_t, uint32_t) { FadeOutIcon(world); }

void AiLoading::OnEndOfCursorFade(ResPtr&)
{
    // Hidden only after a fade out: a faded-in icon stays up.
    if (WidgetGetAlpha(m_loadingIcon) == 0.0f)
        WidgetVisible(m_loadingIcon, false);
}

} // namespace ai
