/*
 * Asks the user a question whose buttons, icon and default answer are packed into one 32-bit type
 * word. QueryUser first works out the default answer, returns it at once in silent mode, and
 * otherwise fills a Question and hands it to the installed presenter, or prints it to the standard
 * error when there is none. What comes back counts only if it names one of the buttons shown. The
 * presenter and the silent flag are shared by all callers and kept in atomics, which are read and
 * exchanged without a lock.
 */
#include <base/QueryDevice.h>

#include <cstdio>

namespace oxa {

std::atomic<bool> QueryDevice::ms_IsSilent{false};

namespace {

// Null means that nothing can show a window. The pointer is stored with release and loaded with
// acquire order, so what a thread prepared before installing its presenter is visible to the
// thread that calls it.
std::atomic<QueryDevice::Presenter> g_Presenter{nullptr};

struct Style {
    uint32_t value;
    uint32_t count;
    // Only the first count entries are answers; the rest are zero-filled, and the loops below stop
    // before them.
    QueryDevice::QueryAnswer answers[3];
};

constexpr Style kStyles[] = {
    {QueryDevice::StyleRetryCancel, 2, {QueryDevice::Retry, QueryDevice::Cancel}},
    {QueryDevice::StyleAbortRetryIgnore, 3, {QueryDevice::Abort, QueryDevice::Retry, QueryDevice::Ignore}},
    {QueryDevice::StyleOk, 1, {QueryDevice::Ok}},
    {QueryDevice::StyleOkCancel, 2, {QueryDevice::Ok, QueryDevice::Cancel}},
    {QueryDevice::StyleYesNo, 2, {QueryDevice::Yes, QueryDevice::No}},
    {QueryDevice::StyleYesNoCancel, 3, {QueryDevice::Yes, QueryDevice::No, QueryDevice::Cancel}},
};

const Style* FindStyle(uint32_t style)
{
    for (const Style& entry : kStyles) {
        if (entry.value == style)
            return &entry;
    }
    return nullptr;
}

// ceil(log2(n)) of the default-button field: 0 and 1 give 0, 2 gives 1, 3 and
// 4 give 2, and so on.
uint32_t DefaultIndex(uint32_t type)
{
    const uint32_t n = type >> 28;
    uint32_t index = 0;
    while ((1u << index) < n)
        ++index;
    return index;
}

const char* AnswerName(uint32_t answer)
{
    switch (answer) {
    case QueryDevice::Abort: return "Abort";
    case QueryDevice::Cancel: return "Cancel";
    case QueryDevice::Ignore: return "Ignore";
    case QueryDevice::Retry: return "Retry";
    case QueryDevice::Ok: return "OK";
    case QueryDevice::Yes: return "Yes";
    case QueryDevice::No: return "No";
    default: return "none";
    }
}

// Without a window the question is written to the standard error, in one
// call, and the default answer is taken.
uint32_t AskOnStandardError(const QueryDevice::Question& question)
{
    char buttons[64] = {};
    int used = 0;
    // snprintf returns the length it wanted to write, so after a cut used can pass the end of the
    // buffer; the loop then stops before the remaining size could wrap. The longest set, "Abort /
    // Retry / Ignore", takes 22 characters.
    for (uint32_t i = 0; i < question.buttonCount && used >= 0 && used < static_cast<int>(sizeof(buttons)); ++i)
        used += std::snprintf(buttons + used, sizeof(buttons) - used, "%s%s", i ? " / " : "",
                              AnswerName(question.buttons[i]));
    std::fprintf(stderr, "[%s]\n%s\n(%s) no window to ask: answering %s\n", question.caption ? question.caption : "",
                 question.text ? question.text : "", buttons, AnswerName(question.defaultAnswer));
    std::fflush(stderr);
    return question.defaultAnswer;
}

} // namespace

QueryDevice::QueryAnswer QueryDevice::ExtractDefaultChoice(uint32_t type)
{
    QueryAnswer choices[3];
    const uint32_t count = GetChoices(type, choices);
    const uint32_t index = DefaultIndex(type);
    // GetChoices fills only count entries, so the index is checked before the read. For an
    // OK/Cancel word, 2 in the top four bits gives index 1 and Cancel; 4 gives index 2, past both
    // buttons, and the answer is 0, as for an unknown style.
    return index < count ? choices[index] : static_cast<QueryAnswer>(0);
}

uint32_t QueryDevice::GetChoices(uint32_t type, QueryAnswer (&choices)[3])
{
    const Style* style = FindStyle(type & StyleMask);
    if (!style)
        return 0;
    for (uint32_t i = 0; i < style->count; ++i)
        choices[i] = style->answers[i];
    return style->count;
}

QueryDevice::Presenter QueryDevice::SetPresenter(Presenter presenter)
{
    // The previous presenter is returned, so a caller can put it back later.
    return g_Presenter.exchange(presenter, std::memory_order_acq_rel);
}

bool QueryDevice::CanAsk()
{
    // True only for this moment: QueryUser loads the presenter again and copes with null.
    return !IsSilent() && g_Presenter.load(std::memory_order_acquire) != nullptr;
}

QueryDevice::QueryAnswer QueryDevice::QueryUser(uint32_t type, const char* caption, const char* text)
{
    // Taken from the style and default-button bits alone, so the stray bits that reduce the box
    // below to a plain OK do not change it.
    const QueryAnswer fallback = ExtractDefaultChoice(type);
    if (IsSilent())
        return fallback;

    Question question{};
    question.caption = caption;
    question.text = text;
    question.defaultAnswer = fallback;

    // The box: a word with stray bits between the icon and the default
    // button matches no style and shows a plain OK box.
    const Style* style = (type & 0x0FFFF000u) ? nullptr : FindStyle(type & StyleMask);
    if (style) {
        for (uint32_t i = 0; i < style->count; ++i)
            question.buttons[i] = style->answers[i];
        question.buttonCount = style->count;
    } else {
        question.buttons[0] = Ok;
        question.buttonCount = 1;
    }
    switch (type & IconMask) {
    case IconWarning:
    case IconInformation:
    case IconQuestion:
    case IconError: question.icon = type & IconMask; break;
    default: question.icon = 0; break;
    }
    switch (type & DefaultButtonMask) {
    case DefaultButton2: question.focusedButton = 1; break;
    case DefaultButton3: question.focusedButton = 2; break;
    default: question.focusedButton = 0; break;
    }
    // A focus on a button the box lacks goes to the first one: DefaultButton3 on a two-button box
    // gives 2, which is not below 2, hence 0.
    if (question.focusedButton >= question.buttonCount)
        question.focusedButton = 0;

    const Presenter presenter = g_Presenter.load(std::memory_order_acquire);
    const uint32_t answer = presenter ? presenter(question) : AskOnStandardError(question);
    // A presenter may return a value that is none of the buttons; the caller then gets the default
    // answer instead.
    for (uint32_t i = 0; i < question.buttonCount; ++i) {
        if (question.buttons[i] == answer)
            return question.buttons[i];
    }
    return fallback;
}

} // namespace oxa
