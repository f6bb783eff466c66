// Makes the calling thread obey file permissions even when the tests run
// as root (as CI does): root reads and writes through any mode bits by its
// capabilities to override them, so a test of an unreadable folder or a
// read-only one proved nothing there. Lowers those capabilities from the
// thread's effective set while the object lives and raises them again
// after; they stay in the permitted set, so no privilege is lost for
// later tests. For anyone else it does nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class TNoFileOverride {
public:
    TNoFileOverride()
    {
        if (geteuid() != 0 || syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~TNoFileOverride()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    TNoFileOverride(const TNoFileOverride &) = delete;
    TNoFileOverride &operator=(const TNoFileOverride &) = delete;

private:
    static unsigned bit(int cap) { return 1u << cap; }

    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

} // namespace testsupport
