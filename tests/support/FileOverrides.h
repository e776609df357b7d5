#pragma once
// Takes the file-permission overrides (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH,
// CAP_FOWNER) out of the calling thread's effective capabilities while it
// lives, so that a test run as root meets file modes as any user does.
// Capabilities belong to each thread: only the calling thread and the threads
// it starts meanwhile (which keep the reduced set) are concerned. For a user
// without those capabilities it changes nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TvTest
{

class WithoutFileOverrides
{
public:
    WithoutFileOverrides()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        m_read = true;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        m_applied = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~WithoutFileOverrides()
    {
        if (!m_applied)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }
    WithoutFileOverrides(const WithoutFileOverrides &) = delete;
    WithoutFileOverrides &operator=(const WithoutFileOverrides &) = delete;

    // False when the capabilities could not be read or lowered.
    bool applied() const { return m_read && m_applied; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_read = false;
    bool m_applied = false;
};

} // namespace TvTest
