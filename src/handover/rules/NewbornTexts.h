#pragma once
// The words of the newborn admission inbox: its questions and messages, kept beside the rules so
// the window and its tests use the same texts.

#include <QString>

namespace handover::NewbornText {

inline const QString Caption = QStringLiteral("Newborn Admission");
inline const QString Title = QStringLiteral("Newborn for Admission (NICU Communication)");
inline QString ConfirmAdmit(const QString& name)
{
    return QStringLiteral("Are you sure that you want to admit ") + name + QStringLiteral(" ?");
}
inline QString ConfirmRevoke(const QString& name)
{
    return QStringLiteral("Are you sure that you want to revoke ") + name + QStringLiteral(" ?");
}
inline QString Revoked(const QString& name)
{
    return QStringLiteral("Patient ") + name + QStringLiteral(" revoked.");
}
// The registration left the pending state after the list was read (accepted by an admission save,
// or revoked, at another workstation).
inline QString NoLongerPending(const QString& name)
{
    return QStringLiteral("The registration of ") + name +
           QStringLiteral(" was already admitted or revoked at another workstation. Nothing was changed.");
}
inline const QString BirthDateMissing =
    QStringLiteral("Please enter Patient's Birtdate if not available estimate patient's birthdate!");

} // namespace handover::NewbornText
