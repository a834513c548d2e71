#pragma once
// "Discharge Status": the day's discharge notices as far as billing, payment and discharge have
// taken them, read once on opening. Shown without blocking; closing it makes the main window poll
// the discharge notices again at once (the main window watches it go).

#include <QWidget>
#include <memory>

namespace Ui {
class frmDischargeInfo;
}
class QTableWidget;

class frmDischargeInfo : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmDischargeInfo");

public:
    explicit frmDischargeInfo(QWidget* parent = nullptr);
    ~frmDischargeInfo() override;

    // Registers the opener of "frmDischargeInfo" (a new board, shown without waiting).
    static void registerAsOpener();

    void LoadDischargeStatus();
    void cmdClose_Click() { close(); }

    QTableWidget* grid() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setColumnWidths();

    std::unique_ptr<Ui::frmDischargeInfo> m_ui;
    bool m_focusGridOnShow = false;
};
