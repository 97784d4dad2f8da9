#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <optional>

class QMimeData;

namespace tesmora::ui {

/// A single-line path box. A file dropped on it, or a path dropped as text,
/// replaces its text. A paste follows ui::PathToPaste: a file copied in a file
/// manager pastes as its path, a text brings only its first line.
class PathEdit final : public QLineEdit {
    Q_OBJECT
public:
    /// An empty path box that accepts drops.
    explicit PathEdit(QWidget* parent = nullptr);

    /// The local path that `data` carries: the first local file of a URL list,
    /// or a text (a file: URL is turned into its path). None for anything
    /// else, such as a web address or blank text.
    static std::optional<QString> PathFromMimeData(const QMimeData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// Pastes from the clipboard `mode` (ui::PathToPaste), as every paste of the box does.
    void PastePath(QClipboard::Mode mode);
};

} // namespace tesmora::ui
