// The admission form's photo: "Select Image" shows a picture file and keeps its path, the save stores
// it (SaveImagetoDB, inside the save's transaction, for a new admission as for an edit), the delete
// button removes the stored photo at once (for a clerk who may see the patient, as the save asks), and
// an edited admission shows its stored photo.
//
// A file that is no picture, or larger than admission::kMaxPhotoBytes, is refused when it is chosen,
// with a box that says why; the save checks it again, since the file may have changed meanwhile.
#include "admission/PhotoChooser.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/PatientPhoto.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "ui_frmAdmitPatient.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {
const QString kDeleteQuestion = QStringLiteral("Do you want to permanently delete Image?");
const QString kDeleted = QStringLiteral("Patient image deleted!");
const QString kNoneStored = QStringLiteral("No image is stored for this admission; nothing was deleted.");

admission::PhotoChooser& photoChooser()
{
    static admission::PhotoChooser chooser;
    return chooser;
}
} // namespace

void admission::setPhotoChooser(PhotoChooser chooser)
{
    photoChooser() = std::move(chooser);
}

QString admission::choosePhotoPath(QWidget* parent)
{
    if (photoChooser())
        return photoChooser()(parent);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select Image"), QString(),
                                        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp)"));
}

void frmAdmitPatient::LoadPatientPhoto()
{
    const QString idNum = m_ui->txtIDNum->text().trimmed();
    if (idNum.isEmpty() || idNum == u"NEW")
        return;
    const QByteArray data = admission::LoadPhoto(db(), idNum);
    QPixmap picture;
    if (!data.isEmpty() && picture.loadFromData(data)) {
        m_ui->PicFile->setPixmap(picture);
        // The identity strip shows the same photo.
        const QSize room = m_ui->imgPatPhoto->size().isEmpty() ? QSize(96, 96) : m_ui->imgPatPhoto->size();
        m_ui->imgPatPhoto->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void frmAdmitPatient::cmdOpenFile_Click()
{
    const QString path = admission::choosePhotoPath(this);
    if (!path.isEmpty()) {
        ChoosePhotoFile(path);
        return;
    }
    // A cancelled dialog chooses no picture: the box is emptied and the save stores none.
    m_ui->PicFile->clear();
    m_photoFile.clear();
}

bool frmAdmitPatient::ChoosePhotoFile(const QString& path)
{
    const QString problem = admission::PhotoFileProblem(path);
    QPixmap picture;
    if (problem.isEmpty()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && picture.loadFromData(f.readAll())) {
            m_ui->PicFile->setPixmap(picture);
            m_photoFile = path;
            return true;
        }
    }
    ui::msgBox(problem.isEmpty() ? QStringLiteral("The file is not a picture that can be shown and is not stored.")
                                 : problem,
               ui::Buttons::OK, ui::Icon::Warning);
    return false;
}

void frmAdmitPatient::DeleteImagetoDB()
{
    if (!MaySaveShownPatient())
        return;
    if (ui::msgBox(kDeleteQuestion, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    int deleted = 0;
    if (!ui::guarded(QStringLiteral("frmAdmitPatient"), QStringLiteral("DeleteImagetoDB"), 2,
                     [&] { deleted = admission::DeletePhoto(db(), m_ui->txtIDNum->text()); }))
        return;
    m_ui->PicFile->clear();
    m_photoFile.clear();
    ui::msgBox(deleted > 0 ? kDeleted : kNoneStored, ui::Buttons::OK, ui::Icon::Information);
}
