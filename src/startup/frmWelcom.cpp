/*
 * Builds the frameless start-up window and paints its background. LogStartupStep appends to its
 * text box through txtLog, and steps reads the same box back as lines.
 */
#include "startup/frmWelcom.h"

#include "platform/ui/qt/Twips.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmWelcom.h"

#include <QLinearGradient>
#include <QPainter>

frmWelcom::frmWelcom(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::frmWelcom>())
{
    m_ui->setupUi(this);
    // Closing also deletes the window, which clears the QPointer in Startup.cpp, so later steps
    // skip the log.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ui::twips(6855), ui::twips(7980));
    move(ui::twips(100), ui::twips(100));
    modFunctions::SetTopMost(this, true);
}

frmWelcom::~frmWelcom() = default;

QPlainTextEdit* frmWelcom::txtLog() const
{
    return m_ui->txtLog;
}

QStringList frmWelcom::steps() const
{
    // Steps end in a line break: "A", "B" split into "A", "B" and an empty text, dropped here.
    QStringList lines = m_ui->txtLog->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void frmWelcom::paintEvent(QPaintEvent*)
{
    // The background: the hospital's dark blue fading to teal.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1d, 0x3b, 0x5c));
    g.setColorAt(1, QColor(0x1f, 0x6f, 0x78));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
