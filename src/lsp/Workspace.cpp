/*
 * Keeps the open documents and finds, loads and caches the reference each is checked against.
 * Changes only set flags; the work happens when Checked is called, which picks the reference path,
 * obtains the reference and runs the check. An edit takes two steps: Edit for each change, then
 * Edited once to record the version and set the flags. A reference lives either in the open
 * document that supplies it or in the disk cache, and callers get plain pointers to it.
 */
#include "lsp/Workspace.h"

#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <utility>

namespace tesmora::lsp {
namespace {

constexpr std::u16string_view ReferenceName = u"english.lng";

} // namespace

Workspace::Workspace(std::u16string programFolder, PathStyle style)
    : programFolder_(std::move(programFolder)), style_(style) {}

// Normalised against an empty base, so later comparisons and length tests see one form of the
// root.
void Workspace::SetRoot(std::optional<std::u16string> root) {
    root_ = std::move(root);
    if (root_) {
        root_ = NormalPath(*root_, u"", style_);
    }
}

void Workspace::SetStartSetting(std::optional<std::string> setting) {
    startSetting_ = std::move(setting);
}

void Workspace::SetClientSetting(std::optional<std::string> setting) {
    clientSetting_ = std::move(setting);
    ReferencesChanged();
}

// Opening a URI that is already open replaces its text in the same entry. The closing call marks
// this document for a check as well.
void Workspace::Open(const std::string& uri, std::string text, std::int64_t version) {
    OpenDocument& document = documents_[uri];
    document.text.SetText(std::move(text));
    document.version = version;
    document.referenceStale = true;
    document.path = PathFromUri(uri, style_);
    if (document.path) {
        document.path = NormalPath(*document.path, u"", style_);
    }
    // Another document may take this one as its reference from now on.
    ReferencesChanged();
}

OpenDocument* Workspace::Find(const std::string& uri) {
    const auto found = documents_.find(uri);
    return found == documents_.end() ? nullptr : &found->second;
}

// Changes the text alone; several changes may follow one another, each with positions in the text
// the previous one left.
void Workspace::Edit(OpenDocument& document, const std::optional<TextRange>& range,
                     PositionEncoding encoding, std::string text) {
    if (!range) {
        document.text.SetText(std::move(text));
        return;
    }
    const std::size_t from = document.text.Offset(range->start, encoding);
    const std::size_t to = document.text.Offset(range->end, encoding);
    // A range whose end lies before its start becomes an insertion at the start.
    document.text.Replace(from, std::max(from, to), text);
}

void Workspace::Edited(OpenDocument& document, std::int64_t version) {
    document.version = version;
    document.needsCheck = true;
    document.referenceStale = true;
    // Only an edit to a document already loaded as a reference can alter the others' results, so
    // ordinary edits recheck just the one.
    if (document.asReference) {
        ReferencesChanged();
    }
}

// Erasing the entry also destroys its `asReference`, so pointers to the document or from
// ReferenceFor must not be kept across this call.
bool Workspace::Close(const std::string& uri) {
    if (documents_.erase(uri) == 0) {
        return false;
    }
    // A reference that was open is read from its file again.
    ReferencesChanged();
    return true;
}

// Drops the cached entry only; marking documents for a new check is the work of ReferencesChanged.
void Workspace::FileChanged(const std::string& uri) {
    if (const auto path = PathFromUri(uri, style_)) {
        const std::u16string normal = NormalPath(*path, u"", style_);
        std::erase_if(diskReferences_,
                      [&](const auto& entry) { return SamePath(entry.first, normal, style_); });
    }
}

void Workspace::ReferencesChanged() {
    for (auto& [uri, document] : documents_) {
        document.needsCheck = true;
    }
}

// Compares paths rather than URIs, since different URIs may name one file; documents without a
// path never match.
OpenDocument* Workspace::OpenDocumentAt(std::u16string_view path) {
    for (auto& [uri, document] : documents_) {
        if (document.path && SamePath(*document.path, path, style_)) {
            return &document;
        }
    }
    return nullptr;
}

std::u16string Workspace::ReferencePathFor(const OpenDocument& document) {
    // A client setting wins even when empty: it then hides the start setting and leads to the
    // folder search.
    const std::optional<std::string>& setting = clientSetting_ ? clientSetting_ : startSetting_;
    if (setting && !setting->empty()) {
        std::u16string base = root_.value_or(u"");
        if (base.empty() && document.path) {
            base = ParentFolder(*document.path, style_);
        }
        return NormalPath(text::FromUtf8(*setting), base, style_);
    }
    if (document.path) {
        // The document's folder, then each parent up to the workspace root.
        std::u16string folder = ParentFolder(*document.path, style_);
        // Without a root the document's own folder stands in, so the search tries that folder
        // alone.
        const std::u16string root = root_.value_or(folder);
        // Inside the root: the root itself, or below it after a separator.
        const bool inRoot =
            folder.size() >= root.size() &&
            SamePath(std::u16string_view(folder).substr(0, root.size()), root, style_) &&
            (folder.size() == root.size() || root.ends_with(u'/') || root.ends_with(u'\\') ||
             folder[root.size()] == u'/' || folder[root.size()] == u'\\');
        // For /work/a/de.lng under the root /work this tries /work/a, then /work, and then falls
        // back to the program folder. A document outside the root gets one try, in its own folder.
        while (!folder.empty()) {
            const std::u16string candidate = JoinPath(folder, ReferenceName, style_);
            if (OpenDocumentAt(candidate) != nullptr || mMisc::FileExists(candidate)) {
                return candidate;
            }
            if (!inRoot || SamePath(folder, root, style_)) {
                break;
            }
            const std::u16string parent = ParentFolder(folder, style_);
            // A parent equal to its folder would loop forever, and one shorter than the root has
            // left it.
            if (parent == folder || parent.size() < root.size()) {
                break;
            }
            folder = parent;
        }
    }
    return JoinPath(programFolder_, ReferenceName, style_);
}

// The pointer stays owned by the workspace and may dangle once the supplying document closes or
// the cached file is read again.
const Reference* Workspace::ReferenceFor(const OpenDocument& document) {
    const std::u16string path = ReferencePathFor(document);
    if (OpenDocument* open = OpenDocumentAt(path)) {
        // The editor's text counts, not the file.
        if (!open->asReference) {
            open->asReference = std::make_unique<Reference>();
            open->asReference->path = path;
            open->asReference->store.KeepIgnoredLines(false);
            open->referenceStale = true;
        }
        Reference& reference = *open->asReference;
        if (open->referenceStale) {
            // Cleared before loading, so a failed load is kept with its reason and not repeated
            // until the text changes.
            open->referenceStale = false;
            reference.failure.clear();
            if (!reference.store.LoadFromBytes(open->text.Text(), path)) {
                reference.failure = reference.store.LoadFailure();
            }
        }
        return &reference;
    }
    // A file changed behind the editor's back is read again, even when the
    // client watches no files for the server.
    DiskReference& cached = diskReferences_[path];
    // The stamp is taken before the file is read, so a change during the read shows up as a
    // different stamp next time. Failed reads are cached under it too.
    const FileStamp stamp = StampOf(path, style_);
    if (!cached.reference || cached.stamp != stamp) {
        cached.stamp = stamp;
        cached.reference = std::make_unique<Reference>();
        Reference& reference = *cached.reference;
        reference.path = path;
        reference.store.KeepIgnoredLines(false);
        if (!reference.store.LoadTranslations(path)) {
            reference.failure = reference.store.LoadFailure();
            // A load can fail without giving a reason; this text keeps `failure` from looking like
            // success.
            if (reference.failure.empty()) {
                reference.failure = u"cannot be read";
            }
        }
    }
    return cached.reference.get();
}

OpenDocument& Workspace::Checked(OpenDocument& document) {
    if (document.needsCheck) {
        Check(document);
    }
    return document;
}

// Sets `needsPublish` for whoever sends the results; nothing here clears it.
void Workspace::Check(OpenDocument& document) {
    document.needsCheck = false;
    document.needsPublish = true;
    const std::u16string path = document.path.value_or(u"");
    document.referencePath = ReferencePathFor(document);
    // A document that is its own reference is checked without one, rather than against itself.
    if (document.path && SamePath(*document.path, document.referencePath, style_)) {
        document.checked.Check(document.text, path, nullptr);
    } else {
        document.checked.Check(document.text, path, ReferenceFor(document));
    }
}

std::string Workspace::ReferenceUri(const OpenDocument& document) const {
    return document.referencePath.empty() ? std::string()
                                          : UriFromPath(document.referencePath, style_);
}

// `visit` must not close the document it is given, as that would erase the entry the loop stands
// on.
void Workspace::ForEach(const std::function<void(const std::string&, OpenDocument&)>& visit) {
    for (auto& [uri, document] : documents_) {
        visit(uri, document);
    }
}

} // namespace tesmora::lsp
