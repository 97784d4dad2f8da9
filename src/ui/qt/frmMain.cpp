#include "ui/qt/frmMain.h"

#include "dialogs/cCommonDialog.h"
#include "platform/qt/QtPlatform.h"
#include "ui/MainPresenter.h"
#include "ui/qt/PathEdit.h"
#include "ui/qt/ReportView.h"
#include "ui/qt/WindowPlacement.h"

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace tesmora {

namespace {

using ui::MainPresenter;

/// A control's place in twips, as the form was laid out.
constexpr QRect TwipRect(int left, int top, int width, int height) {
    return {left / frmMain::TwipsPerPixel, top / frmMain::TwipsPerPixel,
            width / frmMain::TwipsPerPixel, height / frmMain::TwipsPerPixel};
}

constexpr QRect Label1Rect = TwipRect(120, 120, 1815, 255);
constexpr QRect Text1Rect = TwipRect(120, 360, 8415, 285);
constexpr QRect Command2Rect = TwipRect(8640, 360, 315, 285);
constexpr QRect Label2Rect = TwipRect(120, 720, 1815, 255);
constexpr QRect Text2Rect = TwipRect(120, 960, 8415, 285);
constexpr QRect Command3Rect = TwipRect(8640, 960, 315, 285);
constexpr QRect Command1Rect = TwipRect(7680, 1440, 1215, 375);
constexpr QRect LogRect = TwipRect(120, 2040, 8775, 4815);

// The client area leaves the same margin right of the browse buttons and
// below the report box as left of and above the controls.
constexpr int Margin = Label1Rect.left();
constexpr QSize ClientSize(Command2Rect.right() + 1 + Margin, LogRect.bottom() + 1 + Margin);

// Fits a path box's 19 pixels with room for descenders.
constexpr int FontPointSize = 9;

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      handle_(platform::QtPlatform::Default().RegisterWindow(this)),
      Label1(new QLabel(QStringLiteral("Reference :"), this)), Text1(new ui::PathEdit(this)),
      Command2(new QPushButton(QStringLiteral("..."), this)),
      Label2(new QLabel(QStringLiteral("File to check :"), this)), Text2(new ui::PathEdit(this)),
      Command3(new QPushButton(QStringLiteral("..."), this)),
      Command1(new QPushButton(QStringLiteral("Check"), this)),
      log(new ui::ReportView(report_, this)) {
    setWindowTitle(ToQString(MainPresenter::AppTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tesmora.svg")));
    setFixedSize(ClientSize);
    // The controls have the form's fixed sizes, so the text must not follow a
    // desktop's larger default; the family stays the desktop's.
    QFont controlFont = font();
    controlFont.setPointSize(FontPointSize);
    setFont(controlFont);

    const struct {
        QWidget* control;
        const char* name;
        QRect place;
    } controls[] = {
        {Label1, "Label1", Label1Rect},       {Text1, "Text1", Text1Rect},
        {Command2, "Command2", Command2Rect}, {Label2, "Label2", Label2Rect},
        {Text2, "Text2", Text2Rect},          {Command3, "Command3", Command3Rect},
        {Command1, "Command1", Command1Rect}, {log, "log", LogRect},
    };
    for (const auto& [control, name, place] : controls) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(place);
    }
    Command2->setToolTip(ToQString(MainPresenter::ReferenceDialogTitle));
    Command3->setToolTip(ToQString(MainPresenter::CheckedDialogTitle));
    // Check is the default button; a focused button answers Enter itself.
    Command1->setDefault(true);
    for (QPushButton* button : {Command1, Command2, Command3}) {
        button->setAutoDefault(true);
    }

    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    Form_Load();
}

frmMain::~frmMain() {
    platform::QtPlatform::Default().UnregisterWindow(handle_);
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placement_ == Placement::NotYet) {
        CentreOnScreen();
        if (placement_ == Placement::CentredWithoutFrame) {
            windowHandle()->installEventFilter(this);
        }
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // A window manager frames the window when it maps it, after the first
    // centring, which counted no frame: the framed window would sit half a
    // title bar too high. Once the window is shown on screen the frame is
    // known; centre the framed window again, once.
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        placement_ == Placement::CentredWithoutFrame && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (!windowHandle()->frameMargins().isNull()) {
            CentreOnScreen();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::CentreOnScreen() {
    if (screen() == nullptr) {
        return;
    }
    const QMargins frame =
        windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    placement_ = frame.isNull() ? Placement::CentredWithoutFrame : Placement::Centred;
    // The client area is placed, not the frame: where a frame position goes
    // is the window manager's reading, and it may not know the frame yet.
    setGeometry(ui::CentredClientGeometry(size(), frame, screen()->availableGeometry()));
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took, in a path box for one, runs the check.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::Form_Load() {
    Text1->setText(ToQString(MainPresenter::DefaultReferencePath(
        QCoreApplication::applicationDirPath().toStdU16String())));
    Text2->clear();
    report_.ClearLog();
    log->Refresh();
}

void frmMain::Command1_Click() {
    const std::optional<std::u16string> message = MainPresenter::Check(
        Text1->text().toStdU16String(), Text2->text().toStdU16String(), report_);
    // The run appends line by line to the model; the view catches up once,
    // before any event can be handled, so it looks the same as line by line.
    log->Refresh();
    if (message) {
        ShowMessage(*message);
    }
}

void frmMain::Command2_Click() {
    cCommonDialog dialog;
    if (const auto path =
            MainPresenter::Browse(dialog, MainPresenter::ReferenceDialogTitle, handle_)) {
        Text1->setText(ToQString(*path));
    }
}

void frmMain::Command3_Click() {
    cCommonDialog dialog;
    if (const auto path =
            MainPresenter::Browse(dialog, MainPresenter::CheckedDialogTitle, handle_)) {
        Text2->setText(ToQString(*path));
    }
}

void frmMain::ShowMessage(std::u16string_view message) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(MainPresenter::AppTitle), ToQString(message),
                    QMessageBox::Ok, this);
    box.exec();
}

} // namespace tesmora
