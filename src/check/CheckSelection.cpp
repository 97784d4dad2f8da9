/*
 * Builds selections from the FindingKinds table, which also supplies the names that Parse matches
 * and Names lists. Parse starts from Report, so a list can only widen the selection.
 */
#include "check/CheckSelection.h"

namespace tesmora {

CheckSelection CheckSelection::Report() {
    CheckSelection checks;
    for (const FindingKindInfo& kind : FindingKinds()) {
        if (kind.origin == KindOrigin::Report) {
            checks.Add(kind.kind);
        }
    }
    return checks;
}

CheckSelection CheckSelection::All() {
    CheckSelection checks;
    for (const FindingKindInfo& kind : FindingKinds()) {
        checks.Add(kind.kind);
    }
    return checks;
}

std::optional<CheckSelection> CheckSelection::Parse(std::string_view list, std::string& unknown) {
    CheckSelection checks = Report();
    for (;;) {
        // Without a comma, find gives npos and substr takes the whole rest; "a,b" yields "a", then
        // "b". A trailing comma leaves an empty name, looked up like the others.
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "all") {
            // Replacing loses nothing, as All holds every kind that earlier names could have
            // added.
            checks = All();
        } else if (name != "report") {
            bool known = false;
            for (const FindingKindInfo& kind : FindingKinds()) {
                if (kind.name == name) {
                    checks.Add(kind.kind);
                    known = true;
                }
            }
            if (!known) {
                unknown = name;
                return std::nullopt;
            }
        }
        if (comma == std::string_view::npos) {
            return checks;
        }
        list.remove_prefix(comma + 1);
    }
}

std::string CheckSelection::Names() {
    std::string names = "all, report";
    for (const FindingKindInfo& kind : FindingKinds()) {
        // Parse accepts the report kinds' names too, but they add nothing to its starting
        // selection.
        if (kind.origin == KindOrigin::Added) {
            names.append(", ").append(kind.name);
        }
    }
    return names;
}

} // namespace tesmora
