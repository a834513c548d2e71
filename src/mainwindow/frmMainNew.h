#pragma once
#include <QMainWindow>
#include <QTimer>
#include <memory>

namespace Ui { class frmMainNew; }

// The main window: the hub from which every other window opens; closing it ends the program.
class frmMainNew : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMainNew(QWidget* parent = nullptr);
    ~frmMainNew() override;

    static QString Caption();
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Timer1_Timer();
    // The closing sequence; false when the clerk keeps the program open.
    bool Form_Unload();
    std::unique_ptr<Ui::frmMainNew> m_ui;
    bool m_closing = false;
};
