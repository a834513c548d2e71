// Text, date and small database helpers of the admitting module.
#include "platform/db/procedures/Patient_Data.h"
#include "services/modAdmitPatient.h"
#include "services/modFunctions.h"

#include <QRegularExpression>
#include <stdexcept>

namespace modAdmitPatient {

QString TrimBlanks(const QString& text)
{
    return db::trimBlanks(text);
}

qint16 TrimmedLength(const QString& text)
{
    // The length is counted after trimming and narrowed to 16 bits, so it is meant for form
    // fields, not for long texts.
    return static_cast<qint16>(db::trimBlanks(text).size());
}

// Turns a field into a number in three ways: no value throws, a numeric type is converted
// directly, and anything else is read as text, where unreadable text counts as 0. Callers that
// must tell 0 from bad text have to check before the call.
double NumericValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw std::invalid_argument("NumericValue was given no value.");
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short: return value.toDouble();
    default: break;
    }
    QString t = value.toString().trimmed();
    if (t.startsWith(QChar(0x20B1)) || t.startsWith(u'$')) // peso or dollar sign
        t = t.mid(1).trimmed();
    // Thousands separators are read only where they group digits properly: 1,250.50 is 1250.5.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?([eE][+-]?\\d+)?$"));
    // Commas go only when they group thousands. "12,50" keeps its comma, fails the plain pattern
    // below and gives 0 instead of 1250.
    if (grouped.match(t).hasMatch())
        t.remove(u',');
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!plain.match(t).hasMatch())
        return 0;
    bool ok = false;
    // The pattern admits numbers too large for a double, such as 1e999; the conversion reports
    // those as failed and they count as 0.
    const double d = t.toDouble(&ok);
    return ok ? d : 0;
}

static bool isBlankDate(const QString& t)
{
    return t.trimmed().isEmpty() || t == BlankDateMask;
}

bool IsDateInRange(const QString& dateText, const QString& fromText, const QString& toText, bool resultWhenEmpty)
{
    if (isBlankDate(dateText))
        return resultWhenEmpty;
    const QDateTime date = modFunctions::ParseDate(dateText);
    if (!date.isValid())
        return false;
    // A blank or unreadable bound is replaced by the date itself, which leaves that side open.
    // Both ends are inclusive and times are ignored: with only a "from" of 1 May, 1 May at any
    // hour and every later day pass.
    QDateTime from = isBlankDate(fromText) ? QDateTime() : modFunctions::ParseDate(fromText);
    QDateTime to = isBlankDate(toText) ? QDateTime() : modFunctions::ParseDate(toText);
    if (!from.isValid())
        from = date;
    if (!to.isValid())
        to = date;
    return from.date() <= date.date() && date.date() <= to.date();
}

qint16 ComputeAgeInYears(const QString& birthText, const QString& referenceText)
{
    if (birthText == BlankDateMask)
        return 0;
    const QDateTime birth = modFunctions::ParseDate(birthText);
    if (!birth.isValid())
        return 0;
    // Everything from the first dot on is dropped, which cuts the fraction of a second off a
    // timestamp. The birth date is checked before this, so a blank one gives 0 even when the
    // reference is unreadable; otherwise an unreadable reference throws in the overload below.
    QString ref = referenceText;
    const int dot = ref.indexOf(u'.');
    if (dot >= 0)
        ref = ref.left(dot);
    return ComputeAgeInYears(birth.date(), modFunctions::ParseDate(ref).date());
}

qint16 ComputeAgeInYears(const QDate& b, const QDate& r)
{
    if (!b.isValid())
        return 0;
    if (!r.isValid())
        throw std::invalid_argument("The reference date is not a date.");
    // Whole years of age: one more each birthday. A birth date after the reference gives a
    // negative age, so age checks can refuse it.
    int years = r.year() - b.year();
    // Born 20 December 2026 with a reference of 13 December 2026: 0 years, less one, gives -1.
    if (r.month() < b.month() || (r.month() == b.month() && r.day() < b.day()))
        --years;
    return static_cast<qint16>(years);
}

void FilterNameKey(int& keyAscii)
{
    // Control codes such as Backspace and Enter pass unchanged. Other keys are replaced in place
    // by their capital, and 0 means the key is refused; digits are among those refused.
    if (keyAscii < 32)
        return;
    const QChar up = QChar(keyAscii).toUpper();
    const char16_t c = up.unicode();
    const bool allowed = (c >= u'A' && c <= u'Z') || c == u'\u00D1' || c == u',' || c == u'-' || c == u'\'' ||
                         c == u'.' || c == u'/' || c == u'(' || c == u')' || c == u' ';
    keyAscii = allowed ? c : 0;
}

// Needs a logged-in ActiveUser, whose connection runs the procedure. A room without a stored price
// gives 0.
double GetOriginalRoomRate(const QString& roomID)
{
    const QVariant v = Patient_Data::sp_Adm_CheckOriginalPrice(ActiveUser->sqlconnection(), roomID);
    if (!v.isValid() || v.isNull())
        return 0;
    return v.toDouble();
}

QString GetClerkName(const QString& employeeCode)
{
    // Never fails its caller: an error gives an empty name and a line in the technical log.
    if (!ActiveUser) {
        user::clsWenlocke::addlogFor({}, QStringLiteral("GetClerkName %1: nobody is logged in.").arg(employeeCode));
        return {};
    }
    try {
        const QVariant v = Patient_Data::sp_Adm_GetClerkName(ActiveUser->sqlconnection(), employeeCode);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception& e) {
        ActiveUser->addlog(QStringLiteral("GetClerkName %1: %2").arg(employeeCode, QString::fromUtf8(e.what())));
        return {};
    }
}

} // namespace modAdmitPatient
