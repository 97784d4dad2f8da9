#pragma once

#include "platform/WinTypes.h"
#include "ui/MainForm.h"
#include "ui/ReportLog.h"

#include <QWidget>
#include <string_view>

class QLabel;
class QPushButton;

namespace tesmora {

namespace ui {
class PathEdit;
class ReportView;
} // namespace ui

/// Tesmora's one window: the two path boxes with their browse buttons, the
/// Check button and the report box, built from the form's table
/// (ui::FormControls). Its handlers are thin; what they decide lives in
/// ui::MainPresenter. The controls carry their designer names as object names
/// ("Text1", "Command1", "log", ...).
class frmMain final : public QWidget {
    Q_OBJECT
public:
    /// Builds the window, known to the platform by its handle, and loads it.
    explicit frmMain(QWidget* parent = nullptr);
    /// Withdraws the window's handle.
    ~frmMain() override;

    /// The handle under which the window is known to the dialogs it owns.
    platform::HWND Handle() const { return handle_; }
    /// The report box's text, as the check run left it.
    const ui::ReportLog& Report() const { return report_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ShowMessage(std::u16string_view message);
    void CentreOnScreen();
    /// The widget of a control of the form.
    QWidget* Widget(ui::FormControl control) const;

    /// How far the window's first placement has come.
    enum class Placement { NotYet, CentredWithoutFrame, Centred };

    platform::HWND handle_;
    ui::ReportLog report_;
    QLabel* Label1;
    ui::PathEdit* Text1;
    QPushButton* Command2;
    QLabel* Label2;
    ui::PathEdit* Text2;
    QPushButton* Command3;
    QPushButton* Command1;
    ui::ReportView* log;
    Placement placement_ = Placement::NotYet;
    bool iconRequested_ = false;
};

} // namespace tesmora
