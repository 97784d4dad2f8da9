#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tesmora::testing {

namespace {

std::string Described(const QWidget* widget) {
    return std::string(widget->metaObject()->className()) + " \"" +
           widget->windowTitle().toStdString() + '"';
}

} // namespace

void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs) {
    // The poll runs in whatever event loop is current, including the nested
    // one of the dialog's exec(). It acts only once the window system has
    // made the widget active: the activation moves the focus, and a dialog
    // driven before it could change under the test's hands (a file dialog's
    // name box takes the focus and then ignores selectFile()).
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    poll->setInterval(5);
    QObject::connect(
        poll, &QTimer::timeout, poll, [poll, clock, before, action = std::move(action), timeoutMs] {
            QWidget* modal = QApplication::activeModalWidget();
            const bool fresh = modal != nullptr && modal != before && modal->isVisible();
            if (fresh && QApplication::activeWindow() == modal) {
                poll->stop();
                poll->deleteLater();
                action(modal);
                return;
            }
            if (clock->elapsed() > timeoutMs) {
                poll->stop();
                poll->deleteLater();
                if (fresh) {
                    ADD_FAILURE() << "the modal " << Described(modal)
                                  << " did not become the active window within " << timeoutMs
                                  << " ms";
                    modal->close();
                } else {
                    ADD_FAILURE() << "no modal widget was shown within " << timeoutMs << " ms";
                }
            }
        });
    poll->start();
}

namespace {

/// Closes the next modal widget with `close`, after handing it to `act`.
void CloseNextModal(std::function<void(QWidget*)> act, void (QDialog::*close)()) {
    WhenModalShown([act = std::move(act), close](QWidget* modal) {
        const QPointer<QWidget> guard = modal;
        if (act) {
            act(modal);
        }
        if (guard.isNull() || !modal->isVisible()) {
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        (dialog->*close)();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the " << Described(dialog) << " stayed open when told to close";
            dialog->reject();
        }
    });
}

} // namespace

void RejectNextModal(std::function<void(QWidget*)> inspect) {
    CloseNextModal(std::move(inspect), &QDialog::reject);
}

void AcceptNextModal(std::function<void(QWidget*)> fill) {
    CloseNextModal(std::move(fill), &QDialog::accept);
}

void TypeFileName(QFileDialog& dialog, const QString& choice) {
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (box == nullptr) {
        ADD_FAILURE() << "the file dialog has no file-name box";
        return;
    }
    const QFileInfo path(choice);
    if (!choice.startsWith(u'"') && path.isAbsolute()) {
        dialog.setDirectory(path.absolutePath());
        box->setText(path.fileName());
    } else {
        box->setText(choice);
    }
}

} // namespace tesmora::testing
