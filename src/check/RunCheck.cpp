#include "check/RunCheck.h"

#include "check/Finding.h"
#include "check/ReportText.h"
#include "model/cTranslationCompare.h"
#include "util/mMisc.h"

namespace tesmora {
namespace {

CheckResult Load(std::u16string_view path, cTranslationCompare& store, CheckOutcome missing,
                 CheckOutcome unreadable) {
    if (!mMisc::FileExists(path)) {
        return {missing, {}};
    }
    if (!store.LoadTranslations(path)) {
        return {unreadable, store.LoadFailure()};
    }
    return {CheckOutcome::Completed, {}};
}

} // namespace

void ReportSink::AppendLogParts(std::span<const std::u16string_view> parts) {
    std::u16string line;
    for (const std::u16string_view part : parts) {
        line.append(part);
    }
    AppendLog(line);
}

CheckResult LoadReference(std::u16string_view path, cTranslationCompare& store) {
    // Only the checked file's ignored lines are reported.
    store.KeepIgnoredLines(false);
    return Load(path, store, CheckOutcome::ReferenceMissing, CheckOutcome::ReferenceUnreadable);
}

CheckResult LoadChecked(std::u16string_view path, cTranslationCompare& store) {
    return Load(path, store, CheckOutcome::CheckedMissing, CheckOutcome::CheckedUnreadable);
}

CheckResult RunCheck(std::u16string_view referencePath, std::u16string_view checkedPath,
                     ReportSink& sink) {
    // Both files must exist before either is loaded.
    if (!mMisc::FileExists(referencePath)) {
        return {CheckOutcome::ReferenceMissing, {}};
    }
    if (!mMisc::FileExists(checkedPath)) {
        return {CheckOutcome::CheckedMissing, {}};
    }
    cTranslationCompare reference;
    if (CheckResult loaded = LoadReference(referencePath, reference);
        loaded.outcome != CheckOutcome::Completed) {
        return loaded;
    }
    cTranslationCompare checked;
    if (CheckResult loaded = LoadChecked(checkedPath, checked);
        loaded.outcome != CheckOutcome::Completed) {
        return loaded;
    }
    WriteReport(referencePath, reference, checkedPath, checked, sink);
    return {CheckOutcome::Completed, {}};
}

} // namespace tesmora
