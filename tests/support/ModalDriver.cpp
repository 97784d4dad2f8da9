#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tesmora::testing {

void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs) {
    // The poll runs in whatever event loop is current, including the nested
    // one of the dialog's exec().
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, action = std::move(action), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal widget appeared within " << timeoutMs << " ms";
        }
    });
    poll->start();
}

namespace {

/// Closes the next modal widget with `close`, after handing it to `act`.
void CloseNextModal(std::function<void(QWidget*)> act, void (QDialog::*close)()) {
    WhenModalShown([act = std::move(act), close](QWidget* modal) {
        if (act) {
            act(modal);
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            (dialog->*close)();
        } else {
            modal->close();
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

} // namespace tesmora::testing
