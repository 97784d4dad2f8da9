#include "ui/qt/frmMain.h"

#include "dialogs/cCommonDialog.h"
#include "platform/qt/QtPlatform.h"
#include "ui/MainForm.h"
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
#include <QTimer>
#include <QWindow>

namespace tesmora {

namespace {

using ui::FormControl;
using ui::MainPresenter;

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

/// A control's place on the form, in pixels at the form's density; Qt scales
/// pixels on denser screens.
QRect PlaceOf(FormControl control) {
    const ui::PixelRect place = ui::ToPixels(ui::SpecOf(control).twips, ui::FormDpi);
    return {place.left, place.top, place.width, place.height};
}

QString CaptionOf(FormControl control) {
    return ToQString(ui::SpecOf(control).caption);
}

constexpr QSize ClientSize(ui::TwipsToPixels(ui::ClientWidthTwips, ui::FormDpi),
                           ui::TwipsToPixels(ui::ClientHeightTwips, ui::FormDpi));

// Fits a path box's 19 pixels with room for descenders.
constexpr int FontPointSize = 9;

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      handle_(platform::QtPlatform::Default().RegisterWindow(this)),
      Label1(new QLabel(CaptionOf(FormControl::Label1), this)), Text1(new ui::PathEdit(this)),
      Command2(new QPushButton(CaptionOf(FormControl::Command2), this)),
      Label2(new QLabel(CaptionOf(FormControl::Label2), this)), Text2(new ui::PathEdit(this)),
      Command3(new QPushButton(CaptionOf(FormControl::Command3), this)),
      Command1(new QPushButton(CaptionOf(FormControl::Command1), this)),
      log(new ui::ReportView(report_, this)) {
    setWindowTitle(ToQString(MainPresenter::AppTitle));
    setFixedSize(ClientSize);
    // The controls have the form's fixed sizes, so the text must not follow a
    // desktop's larger default; the family stays the desktop's.
    QFont controlFont = font();
    controlFont.setPointSize(FontPointSize);
    setFont(controlFont);

    for (const ui::FormControlSpec& entry : ui::FormControls) {
        QWidget* control = Widget(entry.control);
        control->setObjectName(
            QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
        control->setGeometry(PlaceOf(entry.control));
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
    // Taken when the window is first activated.
    Widget(ui::FirstFocus)->setFocus();
}

QWidget* frmMain::Widget(FormControl control) const {
    switch (control) {
    case FormControl::Label1:
        return Label1;
    case FormControl::Text1:
        return Text1;
    case FormControl::Command2:
        return Command2;
    case FormControl::Label2:
        return Label2;
    case FormControl::Text2:
        return Text2;
    case FormControl::Command3:
        return Command3;
    case FormControl::Command1:
        return Command1;
    case FormControl::log:
        return log;
    }
    return nullptr;
}

frmMain::~frmMain() {
    platform::QtPlatform::Default().UnregisterWindow(handle_);
}

void frmMain::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The icon is an SVG: its engine and library cost the start more than the
    // whole form, and the window needs them only once it is on screen. They
    // load after the first paint has gone out.
    if (!iconRequested_) {
        iconRequested_ = true;
        QTimer::singleShot(0, this,
                           [this] { setWindowIcon(QIcon(QStringLiteral(":/icons/tesmora.svg"))); });
    }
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
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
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
    Text1->setText(
        ToQString(DefaultReferencePath(QCoreApplication::applicationDirPath().toStdU16String())));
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
