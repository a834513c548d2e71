#pragma once
// The patient's verification window: while the clerk fills the admission form with "Mirror Form v2"
// ticked, the form's mirror refresh (frmAdmitPatient::tmrMirror_Timer) prints a fixed selection of
// the entered values on this window, every two seconds, for the patient to check. It shows on a
// screen of its own when the workstation has more than one (the patient's screen, which it fills),
// else on the form's screen, and at the placement it had when it last closed. Its first size holds
// both printed columns (the right one begins at x 940, the last line stands at y 564).
//
// One window for the program: the form's refresh makes it when it is not open and it stays open
// while the box stays ticked (also after the form closes, when the box was unticked before). It
// keeps only its placement (QSettings, group "frmAdmitVerify"); what it shows is printed anew by
// every refresh.

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmAdmitVerify;
}
class QPlainTextEdit;

class frmAdmitVerify : public QWidget {
    Q_OBJECT

public:
    static inline const QString kWindow = QStringLiteral("frmAdmitVerify");
    // The background picture, in the program's folder.
    static inline const QString kBackgroundFile = QStringLiteral("Background-Verification.bmp");
    // The font size of the printed lines.
    static constexpr int kPrintFontSize = 16;

    explicit frmAdmitVerify(QWidget* parent = nullptr);
    ~frmAdmitVerify() override;

    // The open window, or nullptr.
    static frmAdmitVerify* current();
    // The open window, made (Form_Load) when there is none; it is not shown yet.
    static frmAdmitVerify* instance();
    // The folder the background picture is read from: the class library's program folder (tests set
    // their own; empty: the program's folder).
    static void setPictureFolder(const QString& folder);

    // The stored placement and the background picture. A picture that cannot be read is said in a
    // box once and the window goes on without it.
    void Form_Load();
    // Shows the window where it belongs: its stored placement, else on the screen that is not the
    // admission form's (with one screen, the form's screen), centred.
    void showBeside(const QWidget* form);

    // The printed text: cleared, then one line at a time at a position in the window's pixels.
    struct PrintedLine {
        QPoint at; // the top left of the line
        QString text;
    };
    void clearPrinted();
    void print(const QPoint& at, const QString& text);
    const QList<PrintedLine>& printed() const { return m_printed; }
    bool hasBackground() const { return !m_background.isNull(); }
    QPlainTextEdit* txtVer() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();

    std::unique_ptr<Ui::frmAdmitVerify> m_ui;
    QPixmap m_background;
    QList<PrintedLine> m_printed;
    bool m_placed = false;
};
