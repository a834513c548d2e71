/*
 * Keeps a scaled picture of a form in one separate window, placed on another screen than the
 * form's where possible. mirror() does the work: it makes the window if needed, grabs the form and
 * shows the result; s_mirror is the single reference to that window.
 */
#include "admission/FormMirror.h"

#include "admission/frmAdmitPatient.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/qt/LockedWork.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace {
QPointer<FormMirror> s_mirror;
}

FormMirror::FormMirror(QWidget* parent) : QLabel(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormMirror"));
    setWindowTitle(QStringLiteral("Please verify your information"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(320, 200);
    // It shows the admission form's picture: after a Lock it is held back with the form.
    ui::holdBackAfterUnlock(this, ui::LockRight::asNow(&frmAdmitPatient::mirroredWorkRight),
                            &frmAdmitPatient::mirrorsShowConfidentialPatient);
}

FormMirror::~FormMirror()
{
    // Closing deletes the window, so the reference must go with it; the next mirror() then makes a
    // new one.
    if (s_mirror == this)
        s_mirror = nullptr;
}

FormMirror* FormMirror::current()
{
    return s_mirror;
}

void FormMirror::registerMirrorWindow()
{
    classlib::TAVRENClasses::setMirrorWindow(&FormMirror::mirror);
}

void FormMirror::mirror(QObject* form)
{
    auto* widget = qobject_cast<QWidget*>(form);
    if (!widget)
        return;
    if (!s_mirror) {
        s_mirror = new FormMirror;
        QScreen* target = patientScreen(widget);
        if (target) {
            const QRect area = target->availableGeometry();
            // At most nine tenths of the free area: a 1600x1000 form on 1920x1040 is bounded by
            // 1728x936 and gets 1600x936.
            const QSize wanted = widget->size().boundedTo(area.size() * 9 / 10);
            s_mirror->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, wanted, area));
        }
    }
    const QPixmap picture = widget->grab();
    // Scaled to the window's present size, so a resized window gets a fitting picture at the next
    // call.
    s_mirror->setPixmap(picture.scaled(s_mirror->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (!s_mirror->isVisible()) {
        s_mirror->show();
        // The clerk keeps working in the form.
        widget->activateWindow();
    }
}

QScreen* patientScreen(const QWidget* form)
{
    QScreen* formScreen = form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (s != formScreen)
            return s;
    return formScreen;
}
