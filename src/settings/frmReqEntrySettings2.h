#pragma once
// The required-entry settings window: one row per entry of the admission form with a tick when the
// entry is required. A click on the picture cell switches an entry on or off (twelve entries may be
// switched on but never off); Save writes every row in one transaction and reads the program's
// switches again; "Set Default" puts the table back to its default rows. Modal.

#include <QDialog>
#include <QIcon>
#include <memory>

namespace Ui {
class frmReqEntrySettings2;
}
class QTableWidget;

class frmReqEntrySettings2 : public QDialog {
    Q_OBJECT
    static inline const QString kWindow = QStringLiteral("frmReqEntrySettings2");

public:
    explicit frmReqEntrySettings2(QWidget* parent = nullptr);
    ~frmReqEntrySettings2() override;

    // Registers the opener of "frmReqEntrySettings2" (modal; returns once it has closed).
    static void registerAsOpener();

    void Form_Load();
    void GrdReqEntrySettings_Init();
    void LoadSettings();
    void LoadGridImage();
    void GrdReqEntrySettings_Click(int row, int column);
    void cmdSave_Click();
    void cmdReset_Click();

    // The grid's status column (3): "1" required, "0" not.
    static constexpr int kStatusColumn = 3;

private:
    QTableWidget* grid() const;

    std::unique_ptr<Ui::frmReqEntrySettings2> m_ui;
    QIcon imgCheck;
    QIcon imgUncheck;
};
