#pragma once
// The field-label settings window: the active captions of the admission form's fifteen labelled
// fields. A double-click opens a row in the edit frame; its Save writes that row's caption in one
// transaction and reads the program's captions again; "Set Default" puts the table back to its
// default rows. Modal.

#include <QDialog>
#include <memory>

namespace Ui {
class frmLabelEntrySettings;
}
class QTableWidget;

class frmLabelEntrySettings : public QDialog {
    Q_OBJECT
    static inline const QString kWindow = QStringLiteral("frmLabelEntrySettings");

public:
    explicit frmLabelEntrySettings(QWidget* parent = nullptr);
    ~frmLabelEntrySettings() override;

    // Registers the opener of "frmLabelEntrySettings" (modal; returns once it has closed).
    static void registerAsOpener();

    void Form_Load();
    void GrdReqEntrySettings_Init();
    void LoadSettings();
    void GrdReqEntrySettings_DblClick();
    void cmdSave_Click();
    void cmdCancelx_Click();
    void cmdReset_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* grid() const;

    std::unique_ptr<Ui::frmLabelEntrySettings> m_ui;
    // The row opened in the edit frame: its Save writes this row, wherever the grid's cursor is now.
    QString m_openedEntryId;
    QString m_openedEntry;
};
