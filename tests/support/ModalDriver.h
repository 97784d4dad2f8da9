#pragma once

#include <functional>

class QWidget;

namespace tesmora::testing {

/// Runs `action` on the next modal widget that Qt shows, from inside that
/// widget's own event loop, so that a test can fill in and close a real dialog
/// that the code under test opened with exec(). If no modal widget appears
/// within `timeoutMs`, the test fails and nothing is run.
void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 10000);

/// Closes the modal widget shown next by rejecting it (Escape for a message
/// box), after handing it to `inspect` when given.
void RejectNextModal(std::function<void(QWidget*)> inspect = {});

/// Closes the modal dialog shown next by accepting it, after handing it to
/// `fill` when given; a modal widget that is no dialog is just closed.
void AcceptNextModal(std::function<void(QWidget*)> fill = {});

} // namespace tesmora::testing
