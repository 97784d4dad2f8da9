#include "check/RunCheck.h"

#include "check/Finding.h"
#include "check/ReportText.h"
#include "model/cTranslationCompare.h"
#include "util/FileReader.h"
#include "util/NativeFiles.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace tesmora {
namespace {

// The one place that decides whether a path names a file to load, and says
// why not: `missing` and the reason, or nothing when it names one.
std::optional<CheckResult> Missing(std::u16string_view path, CheckOutcome missing) {
    std::optional<FileAbsence> absent = FindAbsence(path);
    if (!absent) {
        return std::nullopt;
    }
    return CheckResult{missing, absent->folder ? u"is a folder" : std::move(absent->reason)};
}

// Loads `path`, which Missing() found.
CheckResult LoadFound(std::u16string_view path, cTranslationCompare& store,
                      CheckOutcome unreadable) {
    if (!store.LoadTranslations(path)) {
        return {unreadable, store.LoadFailure()};
    }
    return {CheckOutcome::Completed, {}};
}

// Loads `path`; only a load that fails asks whether the path was missing,
// so that a file that loads is looked up once, by the store.
CheckResult Load(std::u16string_view path, cTranslationCompare& store, CheckOutcome missing,
                 CheckOutcome unreadable) {
    if (store.LoadTranslations(path)) {
        return {CheckOutcome::Completed, {}};
    }
    return Missing(path, missing).value_or(CheckResult{unreadable, store.LoadFailure()});
}

// Only the checked file's ignored lines are reported.
void PrepareReference(cTranslationCompare& store) {
    store.KeepIgnoredLines(false);
}

} // namespace

std::u16string DefaultReferencePath(std::u16string_view programFolder) {
    std::u16string path(programFolder);
    path += native::FolderSeparator;
    path += ReferenceFileName;
    return path;
}

void ReportSink::AppendLogParts(std::span<const std::u16string_view> parts) {
    std::u16string line;
    for (const std::u16string_view part : parts) {
        line.append(part);
    }
    AppendLog(line);
}

void ReportSink::AppendLogTexts(std::span<const TextView> parts) {
    std::deque<std::u16string> decoded;
    std::vector<std::u16string_view> views;
    views.reserve(parts.size());
    for (const TextView& part : parts) {
        views.push_back(part.IsDecoded()
                            ? part.Units()
                            : std::u16string_view(decoded.emplace_back(part.Decoded())));
    }
    AppendLogParts(views);
}

CheckResult LoadReference(std::u16string_view path, cTranslationCompare& store) {
    PrepareReference(store);
    return Load(path, store, CheckOutcome::ReferenceMissing, CheckOutcome::ReferenceUnreadable);
}

CheckResult LoadChecked(std::u16string_view path, cTranslationCompare& store) {
    return Load(path, store, CheckOutcome::CheckedMissing, CheckOutcome::CheckedUnreadable);
}

CheckResult RunCheck(std::u16string_view referencePath, std::u16string_view checkedPath,
                     ReportSink& sink) {
    // Both files must exist before either is loaded.
    if (std::optional<CheckResult> absent =
            Missing(referencePath, CheckOutcome::ReferenceMissing)) {
        return *std::move(absent);
    }
    if (std::optional<CheckResult> absent = Missing(checkedPath, CheckOutcome::CheckedMissing)) {
        return *std::move(absent);
    }
    cTranslationCompare reference;
    PrepareReference(reference);
    if (CheckResult loaded = LoadFound(referencePath, reference, CheckOutcome::ReferenceUnreadable);
        loaded.outcome != CheckOutcome::Completed) {
        return loaded;
    }
    cTranslationCompare checked;
    if (CheckResult loaded = LoadFound(checkedPath, checked, CheckOutcome::CheckedUnreadable);
        loaded.outcome != CheckOutcome::Completed) {
        return loaded;
    }
    WriteReport(referencePath, reference, checkedPath, checked, sink);
    return {CheckOutcome::Completed, {}};
}

} // namespace tesmora
