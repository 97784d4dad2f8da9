#pragma once

#include <functional>

class QFileDialog;
class QString;
class QWidget;

namespace tesmora::testing {

/// Runs `action` on the next modal widget that Qt shows, from inside that
/// widget's own event loop, once the widget is the active window, so that a
/// test can fill in and close a real dialog that the code under test opened
/// with exec(). A modal widget already showing when this is called is not the
/// next one. If none is shown and active within `timeoutMs`, the test fails,
/// saying which state was missing, and nothing is run.
void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 10000);

/// Closes the modal widget shown next by rejecting it (Escape for a message
/// box), after handing it to `inspect` when given.
void RejectNextModal(std::function<void(QWidget*)> inspect = {});

/// Closes the modal dialog shown next by accepting it, after handing it to
/// `fill` when given; a modal widget that is no dialog is just closed. A dialog
/// that stays open fails the test and is rejected, so that nothing waits on it.
void AcceptNextModal(std::function<void(QWidget*)> fill = {});

/// Types `choice` into the file dialog's file-name box, as a user does: a
/// name or a list of quoted names in the dialog's folder, or a path, for which
/// the dialog first goes to the path's folder. QFileDialog::selectFile leaves
/// the box alone while it has the focus, which it has once the dialog is active.
void TypeFileName(QFileDialog& dialog, const QString& choice);

} // namespace tesmora::testing
