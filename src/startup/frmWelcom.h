#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmWelcom;
}
class QPlainTextEdit;

// The welcome window: lists the start-up steps while the program loads (shown once they take longer
// than a screen frame); the main window's
// first timer tick closes it.
class frmWelcom : public QWidget {
    Q_OBJECT
public:
    explicit frmWelcom(QWidget* parent = nullptr);
    ~frmWelcom() override;
    QPlainTextEdit* txtLog() const;
    QStringList steps() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::unique_ptr<Ui::frmWelcom> m_ui;
};
