// Placeholder: the check run is being written.
#include "check/RunCheck.h"

namespace tesmora {

CheckResult RunCheck(std::u16string_view, std::u16string_view, ReportSink&) {
    return {CheckOutcome::ReferenceMissing, {}};
}

} // namespace tesmora
