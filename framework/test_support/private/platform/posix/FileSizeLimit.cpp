/*
 * Lowers only the soft file-size limit, leaving the hard one alone so that Lift can raise it
 * again.
 */
#include <test_support/FileSizeLimit.h>

#include <csignal>
#include <sys/resource.h>

namespace oxa::test {

FileSizeLimit::FileSizeLimit(uint64_t bytes)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_Saved = limit.rlim_cur;
    // The signal is ignored before the limit drops, so no write in between can end the process.
    m_SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::signal(SIGXFSZ, m_SavedHandler);
        return;
    }
    m_Active = true;
}

void FileSizeLimit::Lift()
{
    if (!m_Active)
        return;
    // Cleared first, so the destructor does nothing after an explicit Lift.
    m_Active = false;
    struct rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_Saved;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_SavedHandler);
}

} // namespace oxa::test
