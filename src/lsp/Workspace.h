#pragma once

#include "lsp/CheckedDocument.h"
#include "lsp/FileUri.h"
#include "lsp/TextDocument.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::lsp {

/// One document that the editor holds open, as last checked.
struct OpenDocument {
    TextDocument text;
    std::int64_t version = 0;
    /// Its file; none for a document that is no local file.
    std::optional<std::u16string> path;
    CheckedDocument checked;
    /// The reference path it was last checked against.
    std::u16string referencePath;
    /// Set while the document is some other document's reference.
    std::unique_ptr<Reference> asReference;
    bool needsCheck = true;
    bool needsPublish = false;
    /// The text changed since it was last read as a reference.
    bool referenceStale = true;
};

/// The open documents and the references they are checked against: which
/// reference each one takes, read from the editor's text when it is open and
/// from its file otherwise. It knows nothing of the protocol.
class Workspace {
public:
    /// `programFolder` holds the shipped english.lng; paths are written in `style`.
    Workspace(std::u16string programFolder, PathStyle style);

    /// How the platform writes paths.
    PathStyle Style() const { return style_; }

    /// Sets the workspace root, the last folder searched for a reference.
    void SetRoot(std::optional<std::u16string> root);
    /// Sets the reference setting given when the server started.
    void SetStartSetting(std::optional<std::string> setting);
    /// Sets the reference setting the client answered or sent since, and
    /// marks every document for a new check.
    void SetClientSetting(std::optional<std::string> setting);
    /// The reference setting the client gave last; none before it gave one.
    const std::optional<std::string>& ClientSetting() const { return clientSetting_; }

    /// Opens the document `uri` with `text` at `version`.
    void Open(const std::string& uri, std::string text, std::int64_t version);
    /// The open document `uri`; null when it is not open.
    OpenDocument* Find(const std::string& uri);
    /// Replaces `range`, whose columns count in `encoding`, by `text`; the
    /// whole text when there is no range.
    void Edit(OpenDocument& document, const std::optional<TextRange>& range,
              PositionEncoding encoding, std::string text);
    /// Marks the edits of `document` done: it is now at `version`.
    void Edited(OpenDocument& document, std::int64_t version);
    /// Closes the document `uri`; false when it was not open.
    bool Close(const std::string& uri);
    /// Drops what was read of the file `uri`, which was saved or changed on disk.
    void FileChanged(const std::string& uri);
    /// Marks every document for a new check, as when a reference changed.
    void ReferencesChanged();

    /// `document`, checked if it changed since its last check.
    OpenDocument& Checked(OpenDocument& document);
    /// The reference `document` takes, read again if it changed.
    const Reference* ReferenceFor(const OpenDocument& document);
    /// The URI of the reference `document` was last checked against; empty for none.
    std::string ReferenceUri(const OpenDocument& document) const;

    /// Calls `visit(uri, document)` for each open document, in URI order.
    void ForEach(const std::function<void(const std::string&, OpenDocument&)>& visit);

private:
    std::u16string ReferencePathFor(const OpenDocument& document);
    OpenDocument* OpenDocumentAt(std::u16string_view path);
    void Check(OpenDocument& document);

    // The references read from their files, with the stamp each had then.
    struct DiskReference {
        FileStamp stamp;
        std::unique_ptr<Reference> reference;
    };

    std::u16string programFolder_;
    PathStyle style_;
    std::optional<std::u16string> root_;
    std::optional<std::string> startSetting_;
    std::optional<std::string> clientSetting_;
    std::map<std::string, OpenDocument> documents_;
    std::map<std::u16string, DiskReference> diskReferences_;
};

} // namespace tesmora::lsp
