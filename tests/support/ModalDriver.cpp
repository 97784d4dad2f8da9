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

void RejectNextModal(std::function<void(QWidget*)> inspect) {
    WhenModalShown([inspect = std::move(inspect)](QWidget* modal) {
        if (inspect) {
            inspect(modal);
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
}

} // namespace tesmora::testing
