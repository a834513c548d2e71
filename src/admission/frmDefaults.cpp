#include "admission/frmDefaults.h"

#include "admission/FastDefaults.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "startup/modAdmitPatient_CodeListCombos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fd = admission::fastdefaults;

frmDefaults::frmDefaults(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDefaults"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The clerk's defaults, no patient: the window stays as it is for a clerk who unlocks the program.
    ui::keepAfterUnlock(this, ui::LockRight::everyClerk("Maintenance, Defaults: the workstation's defaults, "
                                                        "which no right guards"));
    setWindowTitle(QStringLiteral("Defaults"));
    auto* frame = new QGroupBox(QStringLiteral("Fast Defaults"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    QFont arial(QStringLiteral("Arial"), 9);
    // The civil status is stored as its place in the admission form's civil-status list, so the
    // clerk picks it from that list; the first, empty entry stands for no default.
    m_civilStatus = new QComboBox(frame);
    m_civilStatus->setObjectName(QStringLiteral("cboCivilStatus"));
    m_civilStatus->setFont(arial);
    m_civilStatus->setSizeAdjustPolicy(QComboBox::AdjustToContents); // the longest status shows whole
    m_boxes.append(nullptr);
    form->addRow(new QLabel(QString::fromLatin1(fd::kLabels[0]), frame), m_civilStatus);
    connect(m_civilStatus, &QComboBox::currentIndexChanged, this, [this] { cboCivilStatus_Click(); });
    for (int i = 1; i < fd::kCount; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtDefault_%1").arg(i));
        box->setFont(arial);
        m_boxes.append(box);
        form->addRow(new QLabel(QString::fromLatin1(fd::kLabels[size_t(i)]), frame), box);
        connect(box, &QLineEdit::textChanged, this, [this, i] { txtDefault_Change(i); });
    }
    // Each box is kept as it is typed: Close (or Escape) only closes the window.
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame);
    all->addLayout(buttons);
    Form_Load();
    // 3735 x 3900 twips at the usual 15 twips a pixel, grown to the font and the list where they need more.
    resize(std::max(249, sizeHint().width()), std::max(260, sizeHint().height()));
    setFixedSize(size());
}

void frmDefaults::registerAsOpener()
{
    ui::registerOpener(QStringLiteral("frmDefaults"), [] {
        auto* window = new frmDefaults(ui::lastingOwner());
        window->show();
        return static_cast<QWidget*>(window);
    });
}

void frmDefaults::Form_Load()
{
    m_loading = true;
    modAdmitPatient::FillComboCached(m_civilStatus, modAdmitPatient::CivilStatusList,
                                     modAdmitPatient::CivilStatusQuery);
    m_civilStatus->insertItem(0, QString());
    // A stored value that is no place in the list (or was never set) shows the empty entry and stays
    // stored until the clerk picks another.
    bool number = false;
    const int position = fd::value(0).trimmed().toInt(&number);
    m_civilStatus->setCurrentIndex(number && position >= 0 && position + 1 < m_civilStatus->count() ? position + 1
                                                                                                        : 0);
    for (int i = 1; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(fd::value(i));
    m_loading = false;
}

void frmDefaults::txtDefault_Change(int index)
{
    if (!m_loading)
        fd::store(index, m_boxes[index]->text());
}

void frmDefaults::cboCivilStatus_Click()
{
    if (m_loading)
        return;
    const int picked = m_civilStatus->currentIndex();
    fd::store(0, picked > 0 ? QString::number(picked - 1) : QString());
}

void frmDefaults::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
