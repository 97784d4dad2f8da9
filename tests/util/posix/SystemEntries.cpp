#include "util/SystemEntries.h"

#include <stdexcept>
#include <sys/stat.h>

namespace tesmora::test {

SystemEntries::SystemEntries(const TempFolder& folder)
    : pipe_(folder.PathOf("pipe")), device_("/dev/zero"),
      // The kernel answers every read of this regular file with EIO.
      readError_("/proc/self/mem"), readErrorReason_(u"read error (input/output error)") {
    if (::mkfifo(pipe_.c_str(), 0644) != 0) {
        throw std::runtime_error("mkfifo failed");
    }
}

SystemEntries::~SystemEntries() = default;

bool SystemEntries::PipeIsAnEntry() {
    return true;
}

} // namespace tesmora::test
