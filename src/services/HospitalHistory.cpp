// A hospital's history (history::write): the demo's two months before its day (demo::addHistory)
// and the benchmarks' generated hospital of years. It is made in two steps: the days are first
// played out in memory, one after the other, against a map of the beds that each room has free at
// each midnight (the patients already on file hold theirs); then every stay is written, numbered in
// the order of its admission. The dice are a fixed sequence from the plan's seed, so the rows are
// the same on every machine and at every run.
#include "services/HospitalHistory.h"

#include "services/DemoDatabase.h"

#include "platform/db/Transaction.h"
#include "services/Money.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace history {
namespace {

// ---- The dice ------------------------------------------------------------------------------------

// splitmix64: a short, fixed sequence of numbers from one seed (the standard library's distributions
// differ from one library to another, so none is used).
class Dice {
public:
    // The whole history hangs on the order of the draws. An added, dropped or moved draw changes
    // every later patient, stay and bill, even where the code that uses them is untouched.
    explicit Dice(quint64 seed) : m_state(seed) { }
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A range of one value or less gives 0 without drawing, so such a call does not advance the
    // sequence. between includes both ends, and gives low when high lies below it. pick on an
    // empty list throws, because at() refuses index 0.
    int below(int n) { return n <= 1 ? 0 : int(next() % quint64(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> const T& pick(const std::vector<T>& from) { return from.at(size_t(below(int(from.size())))); }
    // An index chosen by the weights given.
    int weighted(const std::vector<int>& weights)
    {
        // Walks the weights and subtracts each one passed. With {66, 18, 10, 6} and a roll of 70,
        // the first leaves 4, which is below 18, so index 1 is chosen. The last line is reached
        // when the weights add up to nothing.
        int total = 0;
        for (int w : weights)
            total += w;
        int roll = below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (roll < weights[i])
                return int(i);
            roll -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    quint64 m_state;
};

// ---- What the hospital sees ----------------------------------------------------------------------

struct Diagnosis {
    const char* diagnosis;
    const char* complaint;
    const char* package; // the package the stay is admitted on, or ""
    bool operation;      // an operation is charged
};

// One service with everything admitOne needs to draw a stay on it. The last two members are
// references to the lists below, so those lists have to live as long as the table in services().
struct ServiceKind {
    const char* service;
    const char* station;
    int weight;    // of the day's admissions
    int minNights; // the usual stay
    int maxNights;
    int fromER;  // weights of where the patients come from: the emergency room, the out-patient
    int fromOPD; // department, or straight to a room
    int walkIn;
    int minAge; // years
    int maxAge;
    char sex; // 'F' only women, else either
    const std::vector<const char*>& doctors;
    const std::vector<Diagnosis>& diagnoses;
};

const std::vector<const char*> kMedicineDoctors{"DR001", "DR006", "DR008", "DR010"};
const std::vector<Diagnosis> kMedicineDiagnoses{
    {"COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK", "COUGH AND FEVER", "CAP", false},
    {"ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION", "LOOSE STOOLS AND VOMITING", "", false},
    {"DENGUE FEVER WITH WARNING SIGNS", "FEVER FOR 4 DAYS", "DENGUE", false},
    {"URINARY TRACT INFECTION", "FEVER AND DYSURIA", "", false},
    {"TYPE 2 DIABETES MELLITUS, UNCONTROLLED", "WEAKNESS, POLYURIA", "", false},
    {"HYPERTENSIVE URGENCY", "SEVERE HEADACHE", "", false},
    {"CEREBROVASCULAR DISEASE, INFARCT", "RIGHT-SIDED WEAKNESS", "", false},
    {"CHRONIC KIDNEY DISEASE STAGE 5", "BODY WEAKNESS AND EDEMA", "", false},
    {"PULMONARY TUBERCULOSIS", "CHRONIC COUGH, WEIGHT LOSS", "", false},
    {"UPPER GASTROINTESTINAL BLEEDING", "BLACK STOOLS", "", false},
    {"SEPSIS, PNEUMONIA SOURCE", "FEVER AND DIFFICULTY OF BREATHING", "", false},
    {"LEPTOSPIROSIS", "FEVER AND MUSCLE PAINS", "", false}};
const std::vector<const char*> kCardiologyDoctors{"DR005", "DR001"};
const std::vector<Diagnosis> kCardiologyDiagnoses{
    {"ACUTE CORONARY SYNDROME", "CHEST PAIN", "", false},
    {"CONGESTIVE HEART FAILURE", "DIFFICULTY OF BREATHING", "", false},
    {"ATRIAL FIBRILLATION IN RAPID VENTRICULAR RESPONSE", "PALPITATIONS", "", false},
    {"HYPERTENSIVE EMERGENCY", "CHEST HEAVINESS AND HEADACHE", "", false}};
const std::vector<const char*> kSurgeryDoctors{"DR003", "DR009"};
const std::vector<Diagnosis> kSurgeryDiagnoses{{"ACUTE APPENDICITIS", "RIGHT LOWER QUADRANT PAIN", "APPY", true},
                                               {"CHOLELITHIASIS", "RIGHT UPPER QUADRANT PAIN", "LCHOLE", true},
                                               {"INGUINAL HERNIA", "GROIN MASS", "", true},
                                               {"BREAST MASS, LEFT", "BREAST LUMP", "", true},
                                               {"SMALL BOWEL OBSTRUCTION", "ABDOMINAL DISTENSION", "", true},
                                               {"STAB WOUND, ABDOMEN", "STAB WOUND", "", true},
                                               {"CATARACT, RIGHT EYE", "BLURRED VISION", "CATA", true}};
const std::vector<const char*> kOrthopedicsDoctors{"DR007"};
const std::vector<Diagnosis> kOrthopedicsDiagnoses{
    {"CLOSED FRACTURE, DISTAL RADIUS", "FELL ON AN OUTSTRETCHED HAND", "", true},
    {"CLOSED FRACTURE, FEMUR", "FELL FROM A HEIGHT", "", true},
    {"OSTEOARTHRITIS, KNEE", "KNEE PAIN ON WALKING", "", true},
    {"LUMBAR DISC HERNIATION", "LOW BACK PAIN", "", false}};
const std::vector<const char*> kPediatricsDoctors{"DR002"};
const std::vector<Diagnosis> kPediatricsDiagnoses{
    {"BRONCHOPNEUMONIA", "COUGH AND FEVER", "", false},
    {"ACUTE GASTROENTERITIS WITH SOME DEHYDRATION", "VOMITING AND LOOSE STOOLS", "", false},
    {"DENGUE FEVER WITHOUT WARNING SIGNS", "FEVER FOR 3 DAYS", "DENGUE", false},
    {"BRONCHIAL ASTHMA IN ACUTE EXACERBATION", "WHEEZING", "", false},
    {"FEBRILE SEIZURE", "SEIZURE WITH FEVER", "", false},
    {"URINARY TRACT INFECTION", "FEVER", "", false}};
const std::vector<const char*> kObstetricsDoctors{"DR004"};
const std::vector<Diagnosis> kObstetricsDiagnoses{
    {"PREGNANCY UTERINE, 39 WEEKS AOG, IN LABOR", "LABOR PAINS", "NSD", false},
    {"PREGNANCY UTERINE, 38 WEEKS AOG, IN LABOR", "LABOR PAINS", "NSD", false},
    {"PREGNANCY UTERINE, 38 WEEKS AOG, FOR REPEAT CESAREAN SECTION", "SCHEDULED DELIVERY", "CS", true},
    {"PRETERM LABOR, 34 WEEKS AOG", "HYPOGASTRIC PAIN", "", false},
    {"PREECLAMPSIA WITH SEVERE FEATURES", "HEADACHE AND BLURRED VISION", "", false},
    {"HYPEREMESIS GRAVIDARUM", "PERSISTENT VOMITING", "", false},
    {"INCOMPLETE ABORTION", "VAGINAL BLEEDING", "", true}};
const std::vector<const char*> kGynecologyDoctors{"DR004"};
const std::vector<Diagnosis> kGynecologyDiagnoses{{"MYOMA UTERI", "HEAVY MENSTRUAL BLEEDING", "", true},
                                                  {"OVARIAN NEW GROWTH", "ABDOMINAL MASS", "", true},
                                                  {"ABNORMAL UTERINE BLEEDING", "VAGINAL BLEEDING", "", false},
                                                  {"ECTOPIC PREGNANCY, RUPTURED", "ABDOMINAL PAIN", "", true}};

// Built on the first call and shared from then on. The first row reads: service MED on station
// NS1, 28 of the 96 parts of the day's admissions, 2 to 7 nights, sources weighted 50, 25 and 25,
// ages 22 to 88, either sex. The weights are relative and need not add up to 100.
const std::vector<ServiceKind>& services()
{
    static const std::vector<ServiceKind> all{
        {"MED", "NS1", 28, 2, 7, 50, 25, 25, 22, 88, ' ', kMedicineDoctors, kMedicineDiagnoses},
        {"CAR", "NS1", 9, 3, 8, 65, 20, 15, 38, 86, ' ', kCardiologyDoctors, kCardiologyDiagnoses},
        {"SUR", "NS2", 14, 2, 6, 40, 30, 30, 16, 78, ' ', kSurgeryDoctors, kSurgeryDiagnoses},
        {"ORT", "NS2", 7, 3, 9, 60, 20, 20, 15, 82, ' ', kOrthopedicsDoctors, kOrthopedicsDiagnoses},
        {"PED", "NS3", 18, 2, 5, 55, 25, 20, 0, 17, ' ', kPediatricsDoctors, kPediatricsDiagnoses},
        {"16", "NS4", 14, 1, 3, 45, 10, 45, 18, 41, 'F', kObstetricsDoctors, kObstetricsDiagnoses},
        {"GYN", "NS4", 6, 2, 5, 10, 50, 40, 25, 62, 'F', kGynecologyDoctors, kGynecologyDiagnoses}};
    return all;
}

// Compares the text, not the pointers: two equal literals need not share an address.
bool same(const char* a, const char* b)
{
    return qstrcmp(a, b) == 0;
}

bool mentions(const char* text, const char* word)
{
    return std::strstr(text, word) != nullptr;
}

// A delivery here: its mother's stay may bring a newborn.
bool isDelivery(const Diagnosis& d)
{
    // The wording of the diagnosis decides, so rewording an obstetric diagnosis can add or remove
    // births. "PRETERM LABOR" does not contain "IN LABOR" and is therefore no delivery here.
    return mentions(d.diagnosis, "IN LABOR") || mentions(d.diagnosis, "CESAREAN");
}

const std::vector<const char*> kLastNames{
    "ACOSTA",    "ALCANTARA",  "ALVAREZ",    "AMBROSIO",   "ANDRADA",    "ARCEO",     "ARELLANO",  "AUSTRIA",
    "BALDOMERO", "BALTAZAR",   "BANAAG",     "BARRIENTOS", "BASCO",      "BELTRAN",   "BERMUDEZ",  "CABALLERO",
    "CALDERON",  "CAMACHO",    "CANLAS",     "CARPIO",     "CERVANTES",  "CUEVAS",    "DAYRIT",    "DOMINGO",
    "DUQUE",     "ENRILE",     "ESCOBAR",    "ESPINOSA",   "FAJARDO",    "FELICIANO", "GALANG",    "GALVEZ",
    "GUEVARRA",  "GUTIERREZ",  "HERNANDEZ",  "ILAGAN",     "JAVIER",     "JIMENEZ",   "LABRADOR",  "LAGMAN",
    "LEGASPI",   "LICUP",      "LOZADA",     "MAGPANTAY",  "MANALANG",   "MANIEGO",   "MARASIGAN", "MEDINA",
    "MIRANDA",   "MOLINA",     "MONTEMAYOR", "NARCISO",    "NEPOMUCENO", "OLIVAR",    "ORTEGA",    "PACHECO",
    "PALMA",     "PANGANIBAN", "PAREDES",    "PINEDA",     "PUNZALAN",   "QUINTO",    "RAZON",     "REGALADO",
    "ROBLES",    "ROSALES",    "SABADO",     "SAMONTE",    "SARMIENTO",  "SEVILLA",   "SOLIS",     "TABUENA",
    "TAMAYO",    "TRINIDAD",   "UMALI",      "VALENCIA",   "VELASCO",    "VERGARA",   "VIDAL",     "ZABALA"};
const std::vector<const char*> kMenNames{"ADRIAN", "ALBERTO",   "ALVIN",   "ARMANDO",  "BERNARD",  "CARLITO", "CESAR",
                                         "DANTE",  "DARWIN",    "DENNIS",  "EDGARDO",  "EFREN",    "ELMER",   "ERWIN",
                                         "FELIPE", "FERDINAND", "GERARDO", "GILBERT",  "HERMINIO", "IGNACIO", "JAIME",
                                         "JEROME", "JONATHAN",  "JOVEN",   "LEONARDO", "LORENZO",  "MARCELO", "MARIO",
                                         "OSCAR",  "REYNALDO",  "ROLANDO", "RUEL",     "SAMUEL",   "WARREN",  "ZALDY"};
const std::vector<const char*> kWomenNames{
    "ADELAIDA", "AILEEN",   "ALMA",     "AMELIA", "ANALYN",    "AURORA",  "BEATRIZ",    "CARMELA",
    "CECILIA",  "CLARISSA", "EDNA",     "ELVIRA", "EMILY",     "ERLINDA", "EVANGELINE", "GEMMA",
    "GLORIA",   "HAZEL",    "IRENE",    "JANET",  "JOSEPHINE", "LEAH",    "LEONILA",    "LOLITA",
    "MARILOU",  "MARLENE",  "MERCEDES", "MYRNA",  "NENITA",    "OFELIA",  "PRISCILLA",  "REMEDIOS",
    "ROWENA",   "SHEILA",   "SUSANA",   "VILMA",  "WILMA"};
const std::vector<const char*> kStreets{"RIZAL AVE.",    "MABINI ST.",    "BONIFACIO ST.", "LUNA ST.",
                                        "DEL PILAR ST.", "P. BURGOS ST.", "AGUINALDO ST.", "J.P. LAUREL ST.",
                                        "QUEZON BLVD.",  "MAGSAYSAY AVE."};
const std::vector<const char*> kBarangays{"BRGY. 310",       "BRGY. SAN ISIDRO",    "BRGY. PULO",
                                          "BRGY. MAMATID",   "BRGY. BAGONG SILANG", "BRGY. POBLACION",
                                          "BRGY. STO. NIÑO", "BRGY. MALINTA"};
const std::vector<const char*> kZipCodes{"1003", "1100", "4026", "1000", "1008", "1012", "1400",
                                         "1600", "1870", "3000", "4027", "4103", "4217"};
// Repeating a code is how it gets its weight: RC fills 6 of the 11 places.
const std::vector<const char*> kReligions{"RC", "RC", "RC", "RC", "RC", "RC", "INC", "BAC", "AGL", "ISL", "SDA"};
const std::vector<const char*> kHmos{"MAXICARE", "INTELLICARE", "MEDICARD", "PHILCARE",
                                     "VALUCARE", "AVEGA",       "COCOLIFE"};
const std::vector<const char*> kCompanies{"SMC", "MERALCO", "PLDT", "JFC", "AYALA", "CITYMNL"};
const std::vector<const char*> kMemberTypes{"EP", "EG", "IP", "OFW", "LM", "SC", "SP"};
const std::vector<const char*> kClerks{"1001", "1002"};

struct OtherHospital {
    const char* id;
    const char* name;
};
// Stay::hospital is an index into this list, drawn when a patient is transferred out.
const std::vector<OtherHospital> kHospitals{{"PGH", "PHILIPPINE GENERAL HOSPITAL"},
                                            {"JRRMMC", "JOSE R. REYES MEMORIAL MEDICAL CENTER"},
                                            {"EAMC", "EAST AVENUE MEDICAL CENTER"},
                                            {"QMMC", "QUIRINO MEMORIAL MEDICAL CENTER"},
                                            {"SLMC", "ST. LUKE'S MEDICAL CENTER"}};
const std::vector<const char*> kTransferReasons{"FOR HEMODIALYSIS", "NO ICU BED AVAILABLE",
                                                "FOR CARDIAC CATHETERIZATION", "AT THE FAMILY'S REQUEST",
                                                "FOR NEUROSURGICAL CARE"};

// The discharge window's results and dispositions (Patient_Data.tbAdmResult, tbAdmDisposition).
const QString kRecovered = QStringLiteral("1");
const QString kImproved = QStringLiteral("2");
const QString kUnimproved = QStringLiteral("3");
const QString kDied = QStringLiteral("4");
const QString kExpired = QStringLiteral("6"); // the older result "Expired", kept on the discharges that used it
const QString kDischarged = QStringLiteral("1");
const QString kTransferred = QStringLiteral("2");
const QString kHomeAgainstAdvice = QStringLiteral("3");
const QString kAbsconded = QStringLiteral("4");
const QString kExpiredDisposition = QStringLiteral("5");
// How the patient left (frmDischarge's options): wheel chair, stretcher, ambulatory, in arms,
// with the doctor's permission, against the doctor's advice.
const QString kWheelChair = QStringLiteral("1");
const QString kStretcher = QStringLiteral("2");
const QString kAmbulatory = QStringLiteral("3");
const QString kInArms = QStringLiteral("4");
const QString kAgainstAdvice = QStringLiteral("6");

// ---- The rooms and their beds at each midnight -------------------------------------------------

struct Room {
    // A room is known elsewhere by its index in m_rooms, which spells, reservations and the bed
    // map all store. The search for a bed goes by ward; the rows written carry station.
    QString id;
    QString station;
    QString ward; // the ward whose services the station takes (the demo's: the station itself)
    QString stationName;
    QString accommodation;
    QString accommodationName;
    qint64 rate = 0; // centavos
    int beds = 1;
    bool specialCare = false;
};

// The history's nights: night n is the midnight census of day first + n.
class Beds {
public:
    // Keeps a count for each room and night. The rooms are held by reference and the counts are
    // sized once, so the list of rooms has to be complete before this is built and must not change
    // afterwards.
    Beds(const std::vector<Room>& rooms, const QDate& first, int nights)
        : m_rooms(rooms), m_first(first), m_taken(rooms.size(), std::vector<int>(size_t(nights), 0))
    {
    }
    int night(const QDate& d) const { return int(m_first.daysTo(d)); }
    int nights() const { return m_taken.empty() ? 0 : int(m_taken.front().size()); }
    // Whether the room has a bed free on every night from..to-1.
    bool free(int room, int from, int to) const
    {
        // The range is half open: a stay of 3 nights from night 5 asks for 5, 6 and 7. Nights
        // outside the history are cut off and not checked. An empty range, as for a day case, is
        // free in any room.
        for (int n = std::max(0, from); n < std::min(to, nights()); ++n)
            if (m_taken[size_t(room)][size_t(n)] >= m_rooms[size_t(room)].beds)
                return false;
        return true;
    }
    void take(int room, int from, int to)
    {
        // Counts the nights without checking them, so the caller asks free() first for the same
        // range. A day case takes nothing, since the patient is gone before midnight.
        for (int n = std::max(0, from); n < std::min(to, nights()); ++n)
            ++m_taken[size_t(room)][size_t(n)];
    }

private:
    const std::vector<Room>& m_rooms;
    QDate m_first;
    std::vector<std::vector<int>> m_taken;
};

// ---- The people and their stays -------------------------------------------------------------------

struct Patient {
    // hospNum stays empty until write() gives it, and that emptiness is also how write() knows a
    // patient has no row yet. An invalid lastDischarge, as after a revoked admission, keeps the
    // patient out of returningPatient.
    QString hospNum; // given when the rows are written, in the order of the first admissions
    QString last;
    QString first;
    QString middle;
    QString sex;
    QDateTime birth;
    QString civilStatus;
    QString street;
    QString barangay;
    QString zipCode;
    QString cell;
    QString religion;
    QString contactName;
    QString contactRelation;
    QString phicNumber; // empty: not a PhilHealth member
    QString memberType;
    QString mother; // a newborn's mother, "LAST, FIRST MIDDLE"
    QDateTime lastDischarge;
    bool died = false;
};

// A stay in a room from a moment on.
struct RoomSpell {
    // A spell has no end of its own: it lasts until the next spell's start or, for the last one,
    // until the discharge.
    int room;
    QDateTime from;
};

enum class Source { ER, OPD, Walkin };

// Filled in by admitOne, addNewborn or revokeOne and turned into rows later by write(). A few
// fields double as flags: kind is null for a newborn, a set revokedAt marks an admission taken
// back, and a valid died marks a death. With kind null, diagnosis is null too, so code that reads
// either has to rule out newborns first.
struct Stay {
    int patient = -1;
    const ServiceKind* kind = nullptr; // nullptr: a newborn
    const Diagnosis* diagnosis = nullptr;
    QString newbornDiagnosis;
    QDateTime admitted;
    QDateTime discharged;
    std::vector<RoomSpell> rooms;
    Source source = Source::Walkin;
    bool visitNamed = true; // an ER admission that names its visit (else only the ER record names it)
    QString admissionType;
    QString notice;
    QString doctor;
    QString clerk;
    QString plan = QStringLiteral("P");
    QString account;      // company (plan C)
    QString hmo;          // plan I
    QString patientClass; // H, P or S
    bool philHealth = false;
    bool confidential = false;
    QString package;
    // How it ended.
    QString result;
    QString disposition;
    QString howDischarged;
    QString remarks;
    QDateTime died;
    int hospital = -1; // transferred to kHospitals[hospital]
    QString transferReason;
    // A discharge recorded and then revoked, before the last one.
    std::optional<QDateTime> revokedDischarge;
    QDateTime dischargeRevokedAt;
    QString revokedResult;
    // A revoked admission: taken out of the admissions within hours.
    std::optional<QDateTime> revokedAt;
    QString revokeRemarks;
    // A newborn's tags and measures.
    int mother = -1; // the mother's stay
    // Three states: 1 well, 0 sick, and empty for a baby nobody tagged.
    std::optional<int> wellBaby;
    int caesarian = 0;
    QString weight;
    QString height;
    // A reservation kept for this stay.
    std::optional<QDateTime> reservedOn;

    // Given when the rows are written, in the order of the admissions: the admission's number and
    // the visit it came from (its ER number too).
    QString idNum;
    QString visit;
    QString erNum;
    bool newborn() const { return kind == nullptr; }
};

// Holds names, not a patient index, because a cancelled or revoked reservation never becomes a
// patient. An invalid settled is written as null.
struct Reservation {
    QString last;
    QString first;
    QString middle;
    int room = -1;
    QDateTime reserved;
    QDateTime until;
    QString status; // "Accomodated", "Cancelled", "Revoked"
    QDateTime settled;
    QString remarks;
    QString service;
    QString admissionType;
    QString clerk;
};

QDateTime at(const QDate& d, int hour, int minute)
{
    return QDateTime(d, QTime(hour, minute));
}

QString clerkAt(const QDateTime& t)
{
    // 07:00 to 14:59 belongs to clerk 1001; evening and night both go to 1002.
    const int h = t.time().hour();
    return h >= 7 && h < 15 ? QStringLiteral("1001") : QStringLiteral("1002");
}

QString padded(qint64 n, int width)
{
    // Fills up with zeros on the left and never cuts: 137 at width 8 gives 00000137, and a number
    // wider than the width keeps all its digits.
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString fullName(const Patient& p)
{
    return (p.last + QStringLiteral(", ") + p.first + QLatin1Char(' ') + p.middle).trimmed();
}

QVariant dateOrNull(const QDateTime& t)
{
    // A null that still carries the text type, for binding where there is no date.
    return t.isValid() ? db::toDb(t) : QVariant(QMetaType::fromType<QString>());
}

QVariant money(qint64 centavos)
{
    // Amounts are whole centavos throughout, so sums stay exact; they become decimal text only
    // here, on the way into a row.
    return Money::fromCentavos(centavos).toFixedText();
}

qint64 pesos(int amount)
{
    return qint64(amount) * 100;
}

// ---- Playing the weeks out ------------------------------------------------------------------------

class History {
public:
    History(const QSqlDatabase& db, const Plan& plan)
        : m_db(db), m_plan(plan), m_first(plan.first), m_today(plan.today), m_dice(plan.seed)
    {
        // Each step needs the one before: the bed map is sized by the rooms and by the nights from
        // first to today, and the beds held by patients on file are then marked in it. Only after
        // that may a new stay look for a room.
        readRooms();
        m_beds = std::make_unique<Beds>(m_rooms, m_first, int(m_first.daysTo(m_today)));
        readTakenBeds();
        readTakenNumbers();
        if (counted())
            m_stays.reserve(size_t(m_plan.admissions) + 1);
    }

    // Goes through the days in order, each with its admissions first and then its revocations and
    // reservations. It works in two ways: towards a given total of admission numbers, or by a
    // daily count from admissionsOn. Nothing is written to the database here.
    void play()
    {
        const int days = int(m_first.daysTo(m_today));
        for (QDate day = m_first; day < m_today; day = day.addDays(1)) {
            // The revocations and reservations come about once a day for every ten admissions.
            int rounds = 1;
            if (counted()) {
                // The admission numbers are spread evenly over the days; a day that cannot admit
                // them all (the hospital full) leaves the rest to the next.
                const qint64 upTo = qint64(m_plan.admissions) * (m_first.daysTo(day) + 1) / days;
                const bool lastDay = day.addDays(1) == m_today;
                // admitOne may come back without a stay, so the attempts are limited; otherwise a
                // full hospital would loop forever. With 40 numbers missing there are 4 * 40 + 20
                // = 180 tries and 4 rounds of revocations and reservations.
                const qint64 tries = 4 * (upTo - qint64(m_stays.size())) + 20;
                rounds = std::max(1, int((upTo - qint64(m_stays.size())) / 10));
                for (qint64 t = 0; qint64(m_stays.size()) < upTo && t < tries; ++t)
                    admitOne(day);
                if (lastDay)
                    break; // the last admission stays the last number: nothing revoked after it
            } else {
                const int count = admissionsOn(day);
                for (int i = 0; i < count; ++i)
                    admitOne(day);
            }
            for (int round = 0; round < rounds; ++round) {
                // A revoked admission uses up an admission number and a new patient, so both
                // limits are checked. Reservations use neither and need no such check. The dice
                // are rolled before the limits are looked at, so the draw happens either way.
                if (m_dice.chance(22) && !full() && !noNewPatients())
                    revokeOne(day);
                if (m_dice.chance(30))
                    reserveOne(day, QStringLiteral("Cancelled"));
                if (m_dice.chance(12))
                    reserveOne(day, QStringLiteral("Revoked"));
            }
        }
    }

    void write();
    const Counts& counts() const { return m_counts; }

private:
    void readRooms();
    void readTakenBeds();
    void readTakenNumbers();
    int admissionsOn(const QDate& day);
    void admitOne(const QDate& day);
    void revokeOne(const QDate& day);
    void reserveOne(const QDate& day, const QString& status);
    int newPatient(const ServiceKind* kind, const QDateTime& admitted);
    int returningPatient(const ServiceKind& kind, const QDateTime& admitted, int tries);
    std::optional<int> roomFor(const QString& station, const std::vector<QString>& accommodations, int from, int to,
                               bool specialCare);
    void addNewborn(int motherStay);
    void decideAccount(Stay& s, const Patient& p);
    QDateTime dischargeTime(const QDate& day, const QDateTime& after);

    void writePatient(Patient& p, const Stay& firstStay);
    void writeStay(const Stay& s, bool firstOfPatient);
    void writeRevokedStay(const Stay& s);
    void writeVisit(const Stay& s);
    void writeBill(const Stay& s);
    void writeReservations();
    void numberVisit(Stay& s);
    void count(const Stay& s, bool firstOfPatient);
    // Whether the plan gives the count of admission numbers, and whether they are all given.
    bool counted() const { return m_plan.admissions > 0; }
    // Counts every entry of m_stays, newborns and revoked admissions included, since each of them
    // gets an admission number.
    bool full() const { return counted() && qint64(m_stays.size()) >= m_plan.admissions; }
    bool noNewPatients() const { return m_plan.patients > 0 && qint64(m_patients.size()) >= m_plan.patients; }
    // Whether the stay is still on at the plan's `now`; its rooms up to then.
    bool confined(const Stay& s) const { return m_plan.now.isValid() && s.discharged > m_plan.now; }
    // The moment up to which events count as having happened: the plan's now or, without one, the
    // midnight at which today begins.
    QDateTime latest() const { return m_plan.now.isValid() ? m_plan.now : QDateTime(m_today, QTime(0, 0)); }
    size_t spellsSoFar(const Stay& s) const
    {
        // The first room always counts, and each later one only if the move has happened by now. A
        // patient with moves on the 3rd and the 9th has 2 spells when now is the 5th, so the
        // second room is the current one.
        size_t n = 1;
        while (n < s.rooms.size() && (!m_plan.now.isValid() || s.rooms[n].from <= m_plan.now))
            ++n;
        return n;
    }
    // Each statement is prepared once and run again with new values.
    int execute(const char* sql, const QVariantList& values)
    {
        // The map is keyed by the address of the text, not by its content. Pass string literals
        // only: a buffer reused for another statement would find the one prepared earlier. Equal
        // literals at two places may simply be prepared twice.
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(QString::fromLatin1(sql)))
                throw db::DbError(q.lastError().text(), QString::fromLatin1(sql));
            it = m_statements.emplace(sql, std::move(q)).first;
        }
        QSqlQuery& q = it->second;
        // Values are bound by position, and a prepared statement keeps its old ones. The list
        // therefore needs exactly one value per placeholder, in the order of the question marks; a
        // list too short would carry over values from the previous row.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            throw db::DbError(q.lastError().text(), QString::fromLatin1(sql));
        return q.numRowsAffected();
    }

    const QSqlDatabase& m_db;
    const Plan m_plan;
    QDate m_first;
    QDate m_today;
    Dice m_dice;
    Counts m_counts;
    std::unordered_map<const char*, QSqlQuery> m_statements;
    // The rooms roomFor looks among, by special care, ward (empty: any) and accommodation (empty:
    // any), in the order of the rooms.
    std::map<std::tuple<bool, QString, QString>, std::vector<int>> m_roomsOf;
    std::vector<Room> m_rooms;
    std::unique_ptr<Beds> m_beds;
    std::vector<Patient> m_patients;
    std::vector<Stay> m_stays;
    std::vector<Reservation> m_reservations;
    QSet<QString> m_visitNumbers; // the visits on file, whose numbers are not given again
    int m_lastReservation = 0;
    int m_lastHospNum = 0;
    int m_cellSerial = 0;
    int m_loaSerial = 0;
    int m_lastEr = 0;
    int m_lastOpd = 0;
    int m_orSerial = 0;
};

void History::readRooms()
{
    // The order by RoomID matters beyond looks: rooms are picked by index, so another order would
    // give other rooms from the same dice. Rooms whose status is not 'A' are not loaded and can
    // take nobody.
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT R.RoomID, R.StationID, S.Station, R.AccomodationID, "
                                                "A.Accomodation, R.RoomRate, R.TotalBeds, "
                                                "COALESCE(A.IsSpecialCare, 0) "
                                                "FROM Build_File.tbCoRoom R "
                                                "JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                                "JOIN Build_File.tbCoAccomodation A "
                                                "ON A.AccomodationID = R.AccomodationID "
                                                "WHERE R.Status = 'A' ORDER BY R.RoomID"));
    while (q.next()) {
        Room r;
        r.id = q.value(0).toString().trimmed();
        r.station = q.value(1).toString().trimmed();
        // A station that the plan's map does not name is its own ward.
        r.ward = m_plan.wards.value(r.station, r.station);
        r.stationName = q.value(2).toString();
        r.accommodation = q.value(3).toString().trimmed();
        r.accommodationName = q.value(4).toString();
        // A rate that cannot be read counts as 0.
        r.rate = Money::fromDb(q.value(5)).value_or(Money()).centavos();
        r.beds = q.value(6).toInt();
        r.specialCare = q.value(7).toInt() == 1;
        m_rooms.push_back(r);
    }
}

// The beds the demo's own patients held at each midnight of the history (the room at the census's
// moment, by their room transfers), and the beds of the watchers who stayed with them.
void History::readTakenBeds()
{
    std::map<QString, int> roomIndex;
    for (size_t i = 0; i < m_rooms.size(); ++i)
        roomIndex[m_rooms[i].id] = int(i);
    struct Move {
        QDateTime at;
        QString from;
        QString to;
    };
    // Each admission's transfers in order of time; mark relies on that order when it replays them.
    std::map<QString, std::vector<Move>> moves;
    {
        QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT IDNum, TransferDate, OldRoomID, NewRoomID FROM "
                                                    "Patient_Data.tbAdmRoomTransfer WHERE TransferDate IS NOT NULL "
                                                    "ORDER BY IDNum, TransferDate, TransferID"));
        while (q.next())
            moves[q.value(0).toString()].push_back(
                {db::fromDb(q.value(1)), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    }
    auto mark = [&](const QString& idNum, const QString& room, const QDateTime& in, const QDateTime& out) {
        for (int n = 0; n < m_beds->nights(); ++n) {
            // Night n is counted at 00:00 of the day after it. A stay from the 1st at 23:00 to the
            // 2nd at 09:00 spans one midnight and holds one night; a stay within a single day
            // holds none. No discharge date means the bed is held to the end.
            const QDateTime midnight(m_first.addDays(n + 1), QTime(0, 0));
            if (!(in < midnight && (!out.isValid() || out >= midnight)))
                continue;
            // The patient's row names the room of the last move, so for a patient with transfers
            // the replay starts from the first move's old room and follows each move made before
            // midnight. Without transfers the row's own room holds.
            QString where = room;
            const auto it = moves.find(idNum);
            if (it != moves.end()) {
                where = it->second.front().from;
                for (const Move& m : it->second)
                    if (m.at <= midnight.addSecs(-1))
                        where = m.to;
            }
            const auto r = roomIndex.find(where);
            // A room that is not among the loaded ones has no entry in the bed map and is passed
            // over.
            if (r != roomIndex.end())
                m_beds->take(r->second, n, n + 1);
        }
    };
    // Service 13 is the newborns', who take no bed of their own.
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT IDNum, RoomID, AdmDate, DcrDate FROM Patient_Data.tbPatient "
                                                "WHERE TRIM(COALESCE(ServiceID, '')) <> '13' ORDER BY IDNum"));
    std::vector<std::tuple<QString, QString, QDateTime, QDateTime>> stays;
    while (q.next())
        stays.emplace_back(q.value(0).toString(), q.value(1).toString().trimmed(), db::fromDb(q.value(2)),
                           db::fromDb(q.value(3)));
    for (const auto& [idNum, room, in, out] : stays)
        mark(idNum, room, in, out);
    QSqlQuery w = db::exec(m_db, QStringLiteral("SELECT RoomID, AdmDate, DCRDate FROM Patient_Data.tbAdmWatcherMaster "
                                                "WHERE AdmDate IS NOT NULL ORDER BY watcherID"));
    std::vector<std::tuple<QString, QDateTime, QDateTime>> watchers;
    while (w.next())
        watchers.emplace_back(w.value(0).toString().trimmed(), db::fromDb(w.value(1)), db::fromDb(w.value(2)));
    for (const auto& [room, in, out] : watchers)
        mark(QString(), room, in, out);
}

void History::readTakenNumbers()
{
    // Visit numbers and emergency-room numbers share one set; their prefixes keep them apart.
    // numberVisit asks this set before it gives a number.
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient"));
    while (q.next())
        m_visitNumbers.insert(q.value(0).toString().trimmed());
    QSqlQuery e = db::exec(m_db, QStringLiteral("SELECT ERNum FROM Patient_Data.tbERMaster"));
    while (e.next())
        m_visitNumbers.insert(e.value(0).toString().trimmed());
    QSqlQuery r = db::exec(m_db, QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmWaitingList"));
    // Text that is not a number reads as 0 and so cannot raise the maximum; the same holds for the
    // hospital numbers below.
    while (r.next())
        m_lastReservation = std::max(m_lastReservation, r.value(0).toString().trimmed().toInt());
    QSqlQuery h = db::exec(m_db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster"));
    while (h.next())
        m_lastHospNum = std::max(m_lastHospNum, h.value(0).toString().trimmed().toInt());
}

// About eleven admissions a day, fewer at weekends, and fewer in the last weeks, when the demo's own
// patients come in beside them.
int History::admissionsOn(const QDate& day)
{
    const int daysBefore = int(day.daysTo(m_today));
    int base = 11;
    // Ten days before the end the base is 4 + 10 * 7 / 25 = 6, in whole numbers, and 4 at a
    // weekend; the dice add -2 to 2. At 25 days the formula gives 11, so it meets the usual base
    // without a jump.
    if (daysBefore <= 25)
        base = 4 + daysBefore * 7 / 25;
    if (day.dayOfWeek() >= 6)
        base -= 2;
    return std::max(2, base + m_dice.between(-2, 2));
}

std::optional<int> History::roomFor(const QString& station, const std::vector<QString>& accommodations, int from,
                                    int to, bool specialCare)
{
    // The accommodations are tried in the order given, and the first kind with a free room wins;
    // among its free rooms the dice choose. An empty station or accommodation stands for any. The
    // result is an index into m_rooms, and nothing is reserved: the caller must call take() for
    // the same nights. Nothing is drawn when no room is free.
    for (const QString& accommodation : accommodations) {
        // The candidates for each combination are worked out once and kept, which holds because
        // m_rooms does not change after the constructor. Only the free beds are looked up anew
        // each time.
        auto among = m_roomsOf.find({specialCare, station, accommodation});
        if (among == m_roomsOf.end()) {
            std::vector<int> rooms;
            for (size_t i = 0; i < m_rooms.size(); ++i) {
                const Room& r = m_rooms[i];
                if (r.specialCare != specialCare || (!station.isEmpty() && r.ward != station))
                    continue;
                if (!accommodation.isEmpty() && r.accommodation != accommodation)
                    continue;
                rooms.push_back(int(i));
            }
            among = m_roomsOf.emplace(std::tuple{specialCare, station, accommodation}, std::move(rooms)).first;
        }
        std::vector<int> free;
        for (int i : among->second)
            if (m_beds->free(i, from, to))
                free.push_back(i);
        if (!free.empty())
            return m_dice.pick(free);
    }
    return std::nullopt;
}

// Draws a person and appends them to m_patients, returning the index. Appending can move the whole
// vector, so references to patients taken before this call are no longer valid. A null kind makes
// a newborn, whose names and address addNewborn then replaces with the mother's family's.
int History::newPatient(const ServiceKind* kind, const QDateTime& admitted)
{
    Patient p;
    const bool woman = kind ? (kind->sex == 'F' || m_dice.chance(50)) : m_dice.chance(50);
    p.sex = woman ? QStringLiteral("F") : QStringLiteral("M");
    p.last = QString::fromUtf8(m_dice.pick(kLastNames));
    p.first = QString::fromUtf8(m_dice.pick(woman ? kWomenNames : kMenNames));
    p.middle = QString::fromUtf8(m_dice.pick(kLastNames));
    if (p.middle == p.last)
        p.middle =
            QString::fromUtf8(kLastNames[(size_t(m_dice.below(int(kLastNames.size()))) + 1) % kLastNames.size()]);
    if (kind) {
        const int years = m_dice.between(kind->minAge, kind->maxAge);
        // The extra 30 to 330 days put the last birthday that far back, so the age at admission is
        // exactly the years drawn. With 40 years and 100 days, an admission on 1 December 2026
        // gives a birth on 23 August 1986.
        p.birth = QDateTime(admitted.date().addYears(-years).addDays(-m_dice.between(30, 330)), QTime(0, 0));
        if (years < 18)
            p.civilStatus = QStringLiteral("CHILD");
        else if (years > 70 && m_dice.chance(40))
            p.civilStatus = QStringLiteral("WIDOWED");
        else
            p.civilStatus = m_dice.chance(60) ? QStringLiteral("MARRIED") : QStringLiteral("SINGLE");
    } else {
        p.birth = QDateTime(admitted.date(), QTime(0, 0));
        p.civilStatus = QStringLiteral("CHILD");
    }
    p.street = QStringLiteral("%1 %2").arg(m_dice.between(1, 250)).arg(QString::fromUtf8(m_dice.pick(kStreets)));
    p.barangay = QString::fromUtf8(m_dice.pick(kBarangays));
    p.zipCode = QString::fromLatin1(m_dice.pick(kZipCodes));
    // The serial moves on with each person drawn, also for one who is dropped again for want of a
    // bed, so a number is not given to two people by this line.
    p.cell = QStringLiteral("0918") + padded(4400000 + 137 * ++m_cellSerial, 7);
    p.religion = QString::fromLatin1(m_dice.pick(kReligions));
    p.contactName = p.last + QStringLiteral(", ") + QString::fromUtf8(m_dice.pick(woman ? kMenNames : kWomenNames));
    p.contactRelation = p.civilStatus == u"CHILD"     ? QStringLiteral("MOTHER")
                        : p.civilStatus == u"MARRIED" ? QStringLiteral("SPOUSE")
                                                      : QStringLiteral("SISTER");
    if (kind && m_dice.chance(48)) {
        // Built from the number of patients so far, so members get different numbers: the first
        // patient's begins 12-020050000. Only a patient with a number here is ever billed to
        // PhilHealth.
        p.phicNumber = QStringLiteral("12-%1-%2")
                           .arg(padded(20050000 + 7919 * qint64(m_patients.size()), 9))
                           .arg(m_dice.below(10));
        p.memberType = QString::fromLatin1(m_dice.pick(kMemberTypes));
    }
    m_patients.push_back(p);
    return int(m_patients.size()) - 1;
}

// A patient of the history who went home at least three days before and suits the service.
int History::returningPatient(const ServiceKind& kind, const QDateTime& admitted, int tries)
{
    // Tries random patients a limited number of times and gives -1 when none fits, so a miss does
    // not prove that nobody would have. Left out are the dead, those without a finished stay,
    // newborns (recognised by their mother's name) and those discharged less than three days
    // before; that gap also keeps two stays of one patient from overlapping.
    for (int tried = 0; tried < tries && !m_patients.empty(); ++tried) {
        const int i = m_dice.below(int(m_patients.size()));
        const Patient& p = m_patients[size_t(i)];
        if (p.died || !p.lastDischarge.isValid() || p.lastDischarge.addDays(3) > admitted || !p.mother.isEmpty())
            continue;
        if (kind.sex == 'F' && p.sex != u"F")
            continue;
        const int years = p.birth.date().daysTo(admitted.date()) / 365;
        if (years < kind.minAge || years > kind.maxAge)
            continue;
        return i;
    }
    return -1;
}

void History::decideAccount(Stay& s, const Patient& p)
{
    // The weights stand for plan P, I, C and again P: the last one, index 3, has no branch and
    // keeps the default. So 72 in 100 are on plan P, 18 on an HMO and 10 on a company.
    const int plan = m_dice.weighted({66, 18, 10, 6});
    if (plan == 1) {
        s.plan = QStringLiteral("I");
        s.hmo = QString::fromLatin1(m_dice.pick(kHmos));
    } else if (plan == 2) {
        s.plan = QStringLiteral("C");
        s.account = QString::fromLatin1(m_dice.pick(kCompanies));
    }
    // The class: a service (charity) case, a house case of the hospital's residents, or a private one.
    if (s.plan == u"P")
        s.patientClass = QString(QLatin1Char("SHPP"[m_dice.below(4)]));
    else
        s.patientClass = QStringLiteral("P");
    s.philHealth = !p.phicNumber.isEmpty();
    s.confidential = m_dice.chance(3);
}

QDateTime History::dischargeTime(const QDate& day, const QDateTime& after)
{
    // The hour is drawn between 9 and 17 and then corrected so that it comes more than an hour
    // after the given moment and stays on the given day. Admitted at 16:30 with 10:15 drawn for
    // the same day, the patient leaves three to six hours after admission, say 20:30; a result
    // past midnight becomes 23:40.
    QDateTime t = at(day, m_dice.between(9, 17), m_dice.below(60));
    if (t <= after.addSecs(3600))
        t = after.addSecs(3600 * m_dice.between(3, 6));
    if (t.date() != day)
        t = at(day, 23, 40);
    return t;
}

void History::admitOne(const QDate& day)
{
    // Draws one admission from start to end: service, source and hour, length, ending, patient,
    // room, then the details of the ending. It can return without adding a stay when it is too
    // late for a day case, when no earlier patient suits, or when no bed is free, so callers count
    // m_stays and not their calls.
    const std::vector<ServiceKind>& kinds = services();
    std::vector<int> weights;
    for (const ServiceKind& k : kinds)
        weights.push_back(k.weight);
    const ServiceKind& kind = kinds[size_t(m_dice.weighted(weights))];
    Stay s;
    s.kind = &kind;
    s.diagnosis = &kind.diagnoses[size_t(m_dice.below(int(kind.diagnoses.size())))];
    // The drawn index is cast to Source, so the three weights have to stand in the order of the
    // enum.
    s.source = Source(m_dice.weighted({kind.fromER, kind.fromOPD, kind.walkIn}));
    // An operation is planned unless it comes through the emergency room; the stab wound is the
    // one operation that is never planned, whatever its source.
    const bool elective =
        s.source != Source::ER && s.diagnosis->operation && !same(s.diagnosis->diagnosis, "STAB WOUND, ABDOMEN");
    const bool delivery = isDelivery(*s.diagnosis);

    // When: the emergency room round the clock, the out-patient department in its hours, walk-ins by day.
    int hour = 0;
    if (s.source == Source::ER)
        hour = m_dice.weighted({1, 1, 1, 1, 1, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 4, 3, 2, 2});
    else if (s.source == Source::OPD)
        hour = m_dice.between(9, 16);
    else
        hour = elective ? m_dice.between(6, 9) : m_dice.between(7, 20);
    const QDateTime admitted = at(day, hour, m_dice.below(60));

    // How long: the nights of the service, a few day cases and a few long stays, and all of them
    // gone by the end of the day before the demo's.
    int nights = m_dice.between(kind.minNights, kind.maxNights);
    // Four in a hundred become day cases, and three in a hundred of the others stay 10 to 18
    // nights whatever the service's usual range.
    if (m_dice.chance(4))
        nights = 0;
    else if (m_dice.chance(3))
        nights = m_dice.between(10, 18);
    if (!m_plan.now.isValid()) {
        // Without a `now`, everybody must be home by the day before today. Three days before that
        // day a draw of 7 nights is too long and is replaced by 0 to 3; on the last day itself
        // only day cases are left. With a `now`, stays may run past the end and are written as
        // confined.
        const int left = int(day.daysTo(m_today.addDays(-1)));
        if (nights > left)
            nights = m_dice.between(0, left);
    } else if (day.addDays(1) == m_today && nights == 0) {
        nights = 1; // the last day's admissions are all still in
    }
    if (nights == 0 && admitted.time().hour() >= 19)
        return; // too late for a day case: the patient stays on past the history

    // How it ends.
    enum class End { Alive, Died, Transferred, Absconded, AgainstAdvice } end = End::Alive;
    const int roll = m_dice.below(1000);
    const bool frail = same(kind.service, "MED") || same(kind.service, "CAR");
    // The limits are parts of a thousand. In medicine and cardiology a roll of 0 to 69 is a death,
    // 70 to 94 a transfer, 95 to 106 an absconding, 107 to 131 a leaving against advice, and the
    // rest go home alive. Elsewhere deaths take 0 to 11 and the other bands move down with them.
    const int deaths = frail ? 70 : 12;
    if (roll < deaths)
        end = End::Died;
    else if (roll < deaths + 25)
        end = End::Transferred;
    else if (roll < deaths + 37)
        end = End::Absconded;
    else if (roll < deaths + 62)
        end = End::AgainstAdvice;
    // Deliveries always end well, so that a newborn has a mother to go home with.
    if (delivery && end != End::Alive)
        end = End::Alive;
    if (end == End::Died && m_dice.chance(30))
        nights = std::min(nights, m_dice.chance(25) ? 0 : 1); // within 48 hours of the admission

    // Who and on what terms.
    int patient = -1;
    // Once the plan's number of patients is reached, an earlier patient is needed and the search
    // gets 60 tries instead of 6. Before that a failed search just means a new patient.
    if (m_dice.chance(m_plan.returningPercent) || noNewPatients())
        patient = returningPatient(kind, admitted, noNewPatients() ? 60 : 6);
    const bool returning = patient >= 0;
    if (!returning && noNewPatients())
        return; // no one of before suits: the admission goes to another day
    if (!returning)
        patient = newPatient(&kind, admitted);
    s.patient = patient;
    decideAccount(s, m_patients[size_t(patient)]);

    // Where: intensive care first for the gravest, then the station's rooms of the patient's class.
    const int a = m_beds->night(day);
    const int b = a + nights;
    // Kinds of room in order of preference, as roomFor tries them. Class S asks for the ward only,
    // class H for ward then semi-private, and the rest start with better rooms.
    std::vector<QString> kindsOfRoom;
    if (s.patientClass == u"S")
        kindsOfRoom = {QStringLiteral("WRD")};
    else if (s.patientClass == u"H")
        kindsOfRoom = {QStringLiteral("WRD"), QStringLiteral("SPR")};
    else if (s.plan != u"P" || m_dice.chance(30))
        kindsOfRoom = {QStringLiteral("PRV"), QStringLiteral("SUI"), QStringLiteral("SPR")};
    else
        kindsOfRoom = {QStringLiteral("SPR"), QStringLiteral("PRV"), QStringLiteral("WRD")};
    const std::vector<QString> anyKind{QString()};
    const QString station = QString::fromLatin1(kind.station);
    // Only heart and medicine patients with at least two nights go to special care: 60 in 100 of
    // those who die and 7 in 100 of the others.
    const bool grave = frail && nights >= 2 && (end == End::Died ? m_dice.chance(60) : m_dice.chance(7));
    if (grave) {
        // Those who die stay in care to the end. Others get 1 to 3 nights and at least one night
        // on the ward after it: with 3 nights in all, at most 2 in care.
        const int inCare = end == End::Died ? nights : std::min(nights - 1, m_dice.between(1, 3));
        const std::optional<int> care = roomFor(QString(), anyKind, a, a + inCare, true);
        std::optional<int> ward;
        if (care && inCare < nights)
            ward = roomFor(station, kindsOfRoom, a + inCare, b, false);
        // Both rooms must be found before either is booked. If care is full, or no ward bed
        // follows it, nothing has been taken and the patient is placed like any other below.
        if (care && (inCare == nights || ward)) {
            s.rooms.push_back({*care, admitted});
            m_beds->take(*care, a, a + inCare);
            if (ward) {
                s.rooms.push_back({*ward, at(day.addDays(inCare), m_dice.between(8, 17), m_dice.below(60))});
                m_beds->take(*ward, a + inCare, b);
            }
        }
    }
    if (s.rooms.empty()) {
        // The search widens step by step: the wanted kinds on the service's own station, then any
        // kind there, then the wanted kinds on any station. Special care rooms are left out of all
        // three.
        std::optional<int> room = roomFor(station, kindsOfRoom, a, b, false);
        if (!room)
            room = roomFor(station, anyKind, a, b, false);
        if (!room)
            room = roomFor(QString(), kindsOfRoom, a, b, false);
        if (!room) {
            // A new patient was appended just before by newPatient and is still the last entry, so
            // pop_back removes the right one. A returning patient has to stay on the list.
            if (!returning)
                m_patients.pop_back();
            return; // the hospital is full: the patient goes elsewhere
        }
        s.rooms.push_back({*room, admitted});
        // A few move during the stay: to a better room, to another station's care, or to another bed.
        if (nights >= 2 && m_dice.chance(9)) {
            // The move falls on a night after the first and not later than the last, so both rooms
            // are held for at least one night.
            const int moveNight = a + m_dice.between(1, nights - 1);
            const Room& from = m_rooms[size_t(*room)];
            std::vector<QString> better{QStringLiteral("SUI"), QStringLiteral("PRV"), QStringLiteral("SPR")};
            better.erase(std::remove(better.begin(), better.end(), from.accommodation), better.end());
            const int why = m_dice.below(3);
            // 0 looks for a better kind on the same ward, 1 for a bed on another ward, and 2 for
            // another room on the same ward by the first preferences.
            QString toStation = from.ward;
            if (why == 1) {
                static const std::vector<QString> stations{QStringLiteral("NS1"), QStringLiteral("NS2"),
                                                           QStringLiteral("NS3"), QStringLiteral("NS4")};
                do
                    toStation = m_dice.pick(stations);
                while (toStation == from.ward);
            }
            const std::optional<int> to = roomFor(toStation, why == 0 ? better : kindsOfRoom, moveNight, b, false);
            // The first room was found free for the whole stay, so when the search gives nothing,
            // or gives the same room, the patient keeps it for all nights. Otherwise the nights
            // are split at moveNight: a stay of nights 10 to 14 with a move on 12 takes 10 and 11
            // in the old room and 12 to 14 in the new.
            if (to && *to != *room && m_beds->free(*room, a, moveNight)) {
                m_beds->take(*room, a, moveNight);
                m_beds->take(*to, moveNight, b);
                s.rooms.push_back({*to, at(day.addDays(moveNight - a), m_dice.between(8, 18), m_dice.below(60))});
            } else {
                m_beds->take(*room, a, b);
            }
        } else {
            m_beds->take(*room, a, b);
        }
    }

    s.admitted = admitted;
    s.discharged = dischargeTime(day.addDays(nights), admitted);
    // The discharge has to come after the last move, and on the day that was booked: a later date
    // would need a night for which no bed was taken. The last check brings it back to 23:50 of
    // that day if the hour added ran over.
    if (s.rooms.size() > 1 && s.discharged <= s.rooms.back().from)
        s.discharged = s.rooms.back().from.addSecs(3600);
    if (s.discharged.date() != day.addDays(nights))
        s.discharged = at(day.addDays(nights), 23, 50);
    s.doctor = QString::fromLatin1(m_dice.pick(kind.doctors));
    s.clerk = clerkAt(admitted);
    s.package = QString::fromLatin1(s.diagnosis->package);
    // Of the diagnoses that have a package, 60 in 100 stays are admitted on it.
    if (!s.package.isEmpty() && m_dice.chance(40))
        s.package.clear();
    switch (s.source) {
    case Source::ER:
        // A delivery is typed OB from the emergency room or as a walk-in, but OPD from the
        // out-patient department.
        s.admissionType = delivery ? QStringLiteral("OB") : QStringLiteral("ER");
        s.notice = QStringLiteral("ERE");
        s.visitNamed = m_dice.chance(70);
        break;
    case Source::OPD:
        s.admissionType = QStringLiteral("OPD");
        s.notice = QStringLiteral("OPDE");
        break;
    case Source::Walkin:
        s.admissionType = delivery ? QStringLiteral("OB") : elective ? QStringLiteral("ELEC") : QStringLiteral("DIR");
        s.notice = elective ? QStringLiteral("RES") : QStringLiteral("WALK");
        // This overrides the type just chosen for 8 in 100 walk-ins, deliveries and planned
        // operations included.
        if (m_dice.chance(8)) {
            s.admissionType = QStringLiteral("TRF");
            s.notice = QStringLiteral("PHONE");
        }
        break;
    }
    // Only a direct admission is turned into a readmission, within 30 days of the last discharge.
    // lastDischarge still holds the earlier stay here, since it is overwritten further down.
    if (returning && m_patients[size_t(patient)].lastDischarge.daysTo(admitted) <= 30 && s.admissionType == u"DIR")
        s.admissionType = QStringLiteral("RA");
    // The booking is made 1 to 4 days ahead. Admissions of the first four days are left out, so no
    // reservation is dated before the history begins.
    if (elective && m_dice.chance(60) && admitted.date() > m_first.addDays(3))
        s.reservedOn = at(day.addDays(-m_dice.between(1, 4)), m_dice.between(8, 16), m_dice.below(60));

    switch (end) {
    case End::Alive:
        // Half recover; of the rest nine in ten are improved, which makes 45 in 100 improved and 5
        // unimproved.
        s.result = m_dice.chance(50) ? kRecovered : m_dice.chance(90) ? kImproved : kUnimproved;
        s.disposition = kDischarged;
        if (same(kind.service, "PED") && m_patients[size_t(patient)].birth.daysTo(admitted) < 3 * 365)
            s.howDischarged = kInArms;
        else if (same(kind.service, "ORT") || s.diagnosis->operation)
            s.howDischarged = kWheelChair;
        else
            s.howDischarged = kAmbulatory;
        break;
    case End::Died: {
        s.result = m_dice.chance(75) ? kDied : kExpired;
        s.disposition = m_dice.chance(70) ? kDischarged : kExpiredDisposition;
        s.howDischarged = kStretcher;
        // The death is drawn anywhere on the discharge day and then moved until it lies after the
        // admission. Admitted at 20:00 on that same day with 05:10 drawn, it becomes two to eight
        // hours after admission; past midnight it falls back to 22:30, and if that is still too
        // early, to half an hour after admission.
        QDateTime death = at(s.discharged.date(), m_dice.below(24), m_dice.below(60));
        if (death <= admitted)
            death = admitted.addSecs(3600 * m_dice.between(2, 8));
        if (death.date() != s.discharged.date())
            death = at(s.discharged.date(), 22, 30);
        if (death <= admitted)
            death = admitted.addSecs(1800);
        s.died = death;
        // The discharge is set again from the time of death, 40 to 120 minutes later, and kept on
        // the date of the death. A death at 22:30 with 100 minutes added would pass midnight and
        // becomes 23:55.
        s.discharged = death.addSecs(60 * m_dice.between(40, 120));
        if (s.discharged.date() != death.date())
            s.discharged = at(death.date(), 23, 55);
        s.remarks = QStringLiteral("TIME OF DEATH ") + death.toString(QStringLiteral("hh:mm AP"));
        // Keeps returningPatient from admitting this patient again.
        m_patients[size_t(patient)].died = true;
        break;
    }
    case End::Transferred:
        s.result = kUnimproved;
        s.disposition = kTransferred;
        s.howDischarged = kStretcher;
        s.hospital = m_dice.below(int(kHospitals.size()));
        s.transferReason = QString::fromLatin1(m_dice.pick(kTransferReasons));
        s.remarks = s.transferReason;
        break;
    case End::Absconded:
        s.result = kUnimproved;
        s.disposition = kAbsconded;
        s.remarks = QStringLiteral("LEFT THE WARD WITHOUT NOTICE");
        break;
    case End::AgainstAdvice:
        s.result = kImproved;
        s.disposition = kHomeAgainstAdvice;
        s.howDischarged = kAgainstAdvice;
        s.remarks = QStringLiteral("WAIVER SIGNED BY THE PATIENT");
        break;
    }

    // A discharge saved and revoked the same day (the bill was not settled): the patient stays a
    // night more, in the same bed, when it is free.
    if (end == End::Alive && nights >= 1 && b + 1 < m_beds->nights() && m_dice.chance(3) &&
        m_beds->free(s.rooms.back().room, b, b + 1)) {
        m_beds->take(s.rooms.back().room, b, b + 1);
        s.revokedDischarge = s.discharged;
        s.revokedResult = s.result;
        s.dischargeRevokedAt = s.discharged.addSecs(60 * m_dice.between(30, 150));
        if (s.dischargeRevokedAt.date() != s.discharged.date())
            s.dischargeRevokedAt = at(s.discharged.date(), 23, 58);
        s.discharged = dischargeTime(s.discharged.date().addDays(1), s.dischargeRevokedAt);
    }

    m_patients[size_t(patient)].lastDischarge = s.discharged;
    m_stays.push_back(std::move(s));
    // The baby uses up an admission number and a patient of its own, so both limits are asked
    // again after the mother's stay was added.
    if (delivery && end == End::Alive && m_dice.chance(85) && !full() && !noNewPatients())
        addNewborn(int(m_stays.size()) - 1);
}

// A mother's baby: born some hours into her stay, rooming in with her (a bassinet is not a bed),
// and going home with her unless it is kept a day or two more.
void History::addNewborn(int motherStay)
{
    // Mother and stay are copied, not referenced: newPatient and the push_back at the end both
    // grow the vectors these come from.
    const Stay mother = m_stays[size_t(motherStay)];
    const Patient m = m_patients[size_t(mother.patient)];
    // Born one to seven hours after the admission or, where the mother has already left by then,
    // half an hour after it.
    QDateTime born = mother.admitted.addSecs(60 * m_dice.between(60, 420));
    if (born >= mother.discharged)
        born = mother.admitted.addSecs(1800);
    const int baby = newPatient(nullptr, born);
    // This reference holds to the end of the method, because no other patient is added after
    // newPatient.
    Patient& p = m_patients[size_t(baby)];
    p.birth = QDateTime(born.date(), QTime(0, 0));
    p.last = m.last;
    p.first = p.sex == u"F" ? QStringLiteral("BABY GIRL") : QStringLiteral("BABY BOY");
    p.middle = m.middle;
    p.street = m.street;
    p.barangay = m.barangay;
    p.zipCode = m.zipCode;
    p.cell = m.cell;
    p.religion = m.religion;
    p.contactName = fullName(m);
    p.contactRelation = QStringLiteral("MOTHER");
    p.phicNumber.clear();
    p.memberType.clear();
    // A non-empty mother also marks the patient as a newborn for returningPatient, so the baby is
    // not admitted again later in the history.
    p.mother = fullName(m);

    Stay s;
    s.patient = baby;
    s.mother = motherStay;
    s.admitted = born;
    // The mother's first room, without a take(): no bed is counted for the baby. The baby keeps
    // this one spell even when the mother moves.
    s.rooms.push_back({mother.rooms.front().room, born});
    // 64 in 100 are tagged well, 24 sick, and 12 keep no tag.
    const int tag = m_dice.weighted({64, 24, 12});
    if (tag == 0)
        s.wellBaby = 1;
    else if (tag == 1)
        s.wellBaby = 0;
    s.caesarian = mentions(mother.diagnosis->diagnosis, "CESAREAN") ? 1 : 0;
    s.weight = QStringLiteral("%1.%2").arg(m_dice.between(2, 3)).arg(m_dice.between(1, 9));
    s.height = QString::number(m_dice.between(46, 53));
    s.newbornDiagnosis =
        s.wellBaby.value_or(1) == 1
            ? QStringLiteral("LIVE BIRTH, TERM, WELL BABY")
            : QString::fromLatin1(m_dice.pick(std::vector<const char*>{"NEONATAL JAUNDICE", "NEONATAL SEPSIS, PROBABLE",
                                                                       "TRANSIENT TACHYPNEA OF THE NEWBORN"}));
    s.discharged = mother.discharged;
    if (s.wellBaby == 0) {
        // A sick baby stays one to three days longer. Without a `now` it is sent home by the
        // history's last day: a mother home on the 11th, a last day of the 12th and three more
        // days give the 12th. If that leaves no later day than the mother's, they leave together.
        const QDate last = m_today.addDays(-1);
        QDate home = mother.discharged.date().addDays(m_dice.between(1, 3));
        if (home > last && !m_plan.now.isValid())
            home = last;
        if (home > mother.discharged.date())
            s.discharged = at(home, m_dice.between(10, 16), m_dice.below(60));
    }
    s.doctor = QStringLiteral("DR002");
    s.clerk = clerkAt(born);
    // The baby goes on the mother's plan and class. philHealth stays false, so no member rows are
    // written for it.
    s.plan = mother.plan;
    s.account = mother.account;
    s.hmo = mother.hmo;
    s.patientClass = mother.patientClass;
    s.admissionType = QStringLiteral("NB");
    s.notice = QStringLiteral("DRORD");
    s.package = s.wellBaby.value_or(0) == 1 && m_dice.chance(50) ? QStringLiteral("NBC") : QString();
    s.result = kRecovered;
    s.disposition = kDischarged;
    s.howDischarged = kInArms;
    p.lastDischarge = s.discharged;
    m_stays.push_back(std::move(s));
}

// An admission taken back within hours of its save (the wrong patient chosen, a patient who went
// home from the emergency room after all).
void History::revokeOne(const QDate& day)
{
    static const std::vector<const char*> why{"WRONG PATIENT SELECTED",
                                              "PATIENT WENT HOME AGAINST ADVICE BEFORE "
                                              "TRANSFER TO THE WARD",
                                              "DUPLICATE ADMISSION", "FAMILY CHOSE ANOTHER HOSPITAL"};
    // Always a new patient, on the first diagnosis and the first doctor of the service. The stay
    // goes into m_stays so that it takes its number among the others, while write() sends it to
    // the revocation tables only.
    const ServiceKind& kind = services()[size_t(m_dice.below(int(services().size())))];
    const QDateTime admitted = at(day, m_dice.between(7, 15), m_dice.below(60));
    Stay s;
    s.kind = &kind;
    s.diagnosis = &kind.diagnoses.front();
    s.patient = newPatient(&kind, admitted);
    decideAccount(s, m_patients.back());
    // The empty night range makes every room count as free, so this only chooses a room of the
    // ward outside special care. No bed is booked, because the admission is gone before it
    // matters.
    const std::optional<int> room = roomFor(QString::fromLatin1(kind.station), {QString()}, 0, 0, false);
    if (!room) {
        m_patients.pop_back();
        return;
    }
    s.rooms.push_back({*room, admitted});
    s.admitted = admitted;
    s.doctor = QString::fromLatin1(kind.doctors.front());
    s.clerk = clerkAt(admitted);
    s.admissionType = QStringLiteral("DIR");
    s.notice = QStringLiteral("WALK");
    // Taken back 40 minutes to five hours after the admission.
    s.revokedAt = admitted.addSecs(60 * m_dice.between(40, 300));
    s.revokeRemarks = QString::fromLatin1(m_dice.pick(why));
    m_stays.push_back(std::move(s));
}

void History::reserveOne(const QDate& day, const QString& status)
{
    static const std::vector<const char*> cancelled{"FAMILY CANCELLED BY PHONE", "PATIENT CHOSE ANOTHER HOSPITAL",
                                                    "SURGERY MOVED TO NEXT MONTH"};
    const ServiceKind& kind = services()[size_t(m_dice.below(int(services().size())))];
    // Makes a name and a room but no patient, no stay and no booked bed, so it does not touch the
    // bed map or the admission numbers.
    Reservation r;
    const bool woman = kind.sex == 'F' || m_dice.chance(50);
    r.last = QString::fromUtf8(m_dice.pick(kLastNames));
    r.first = QString::fromUtf8(m_dice.pick(woman ? kWomenNames : kMenNames));
    r.middle = QString::fromUtf8(m_dice.pick(kLastNames));
    std::vector<int> rooms;
    for (size_t i = 0; i < m_rooms.size(); ++i)
        if (m_rooms[i].ward == QLatin1String(kind.station) && !m_rooms[i].specialCare)
            rooms.push_back(int(i));
    if (rooms.empty()) // a hospital without the ward: any of its rooms
        for (size_t i = 0; i < m_rooms.size(); ++i)
            if (!m_rooms[i].specialCare)
                rooms.push_back(int(i));
    // Needs at least one room outside special care in the hospital; with none, pick throws.
    r.room = m_dice.pick(rooms);
    r.reserved = at(day, m_dice.between(8, 16), m_dice.below(60));
    r.until = at(day.addDays(m_dice.between(1, 3)), 18, 0);
    r.status = status;
    // A cancelled reservation gets the time it was called off, 2 to 20 hours after it was made. A
    // revoked one has no such time, and its date column is written as null.
    if (status == u"Cancelled") {
        r.settled = r.reserved.addSecs(3600 * m_dice.between(2, 20));
        r.remarks = QString::fromLatin1(m_dice.pick(cancelled));
    } else {
        r.remarks = QStringLiteral("ROOM GIVEN TO AN EMERGENCY ADMISSION");
    }
    r.service = QString::fromLatin1(kind.service);
    r.admissionType = QStringLiteral("ELEC");
    r.clerk = clerkAt(r.reserved);
    m_reservations.push_back(r);
}

// ---- Writing it down --------------------------------------------------------------------------------

void History::write()
{
    // The admissions in the order they were made, numbered up to the plan's last number.
    std::vector<size_t> order(m_stays.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return m_stays[x].admitted < m_stays[y].admitted; });
    // Numbers are counted back so that the last admission gets exactly lastIdNum. With 700 stays
    // and 26100 as the last, the first is 00025401. All are given before any row is written.
    const qint64 firstNumber = m_plan.lastIdNum + 1 - qint64(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        m_stays[order[k]].idNum = padded(firstNumber + qint64(k), 8);

    db::Transaction tx(m_db);
    for (size_t k : order) {
        Stay& s = m_stays[k];
        Patient& p = m_patients[size_t(s.patient)];
        // An empty hospital number means this is the patient's first admission. The patient's own
        // rows are written here, ahead of the stay that refers to them; later stays reuse the
        // number.
        const bool first = p.hospNum.isEmpty();
        if (first) {
            p.hospNum = padded(++m_lastHospNum, m_plan.hospNumWidth);
            writePatient(p, s);
            ++m_counts.patients;
        }
        // A revoked admission keeps its number but gets no ordinary stay, visit or bill, and is
        // counted separately.
        if (s.revokedAt) {
            writeRevokedStay(s);
            ++m_counts.revokedAdmissions;
            continue;
        }
        count(s, first);
        // The visit number has to be given first, since writeStay puts it in the admission's row
        // and writeVisit in the visit's.
        numberVisit(s);
        writeStay(s, first);
        writeVisit(s);
        if (m_plan.bills)
            writeBill(s);
        if (s.reservedOn) {
            // The reservation is only collected here. writeReservations runs after the loop, so
            // that these and the cancelled ones can be numbered together by date.
            Reservation r;
            r.last = p.last;
            r.first = p.first;
            r.middle = p.middle;
            r.room = s.rooms.front().room;
            r.reserved = *s.reservedOn;
            r.until = s.admitted.addSecs(4 * 3600);
            r.status = QStringLiteral("Accomodated");
            r.settled = s.admitted;
            r.remarks = QStringLiteral("FOR ") + QString::fromUtf8(s.diagnosis->diagnosis);
            r.service = QString::fromLatin1(s.kind->service);
            r.admissionType = s.admissionType;
            r.clerk = clerkAt(r.reserved);
            m_reservations.push_back(r);
        }
    }
    writeReservations();
    tx.commit();
}

void History::count(const Stay& s, bool firstOfPatient)
{
    Counts& c = m_counts;
    ++c.admissions;
    // Endings count only for stays that are over at the plan's now. A patient still in is counted
    // as confined, even though the death or transfer to come has already been drawn.
    const bool over = !confined(s);
    c.confined += over ? 0 : 1;
    c.fromEr += s.source == Source::ER ? 1 : 0;
    c.erVisits += s.source == Source::ER && s.visitNamed ? 1 : 0;
    c.fromOpd += s.source == Source::OPD ? 1 : 0;
    // Newborns keep the default source and are counted among the walk-ins as well as among the
    // newborns.
    c.walkIns += s.source == Source::Walkin ? 1 : 0;
    c.readmissions += firstOfPatient ? 0 : 1;
    c.newborns += s.newborn() ? 1 : 0;
    if (over && s.died.isValid()) {
        ++c.deaths;
        c.deathsWithin48Hours += s.admitted.secsTo(s.died) < 48 * 3600 ? 1 : 0;
    }
    c.transferredOut += over && s.disposition == kTransferred ? 1 : 0;
    c.absconded += over && s.disposition == kAbsconded ? 1 : 0;
    c.againstAdvice += over && s.disposition == kHomeAgainstAdvice ? 1 : 0;
    // One less than the rooms reached so far, which is the number of moves that writeStay logs.
    c.roomTransfers += int(spellsSoFar(s)) - 1;
    c.hmo += s.plan == u"I" ? 1 : 0;
    c.company += s.plan == u"C" ? 1 : 0;
    c.package += s.package.isEmpty() ? 0 : 1;
    c.philHealth += s.philHealth && !s.newborn() ? 1 : 0;
    c.confidential += s.confidential ? 1 : 0;
    // The same test as in writeStay, so the count agrees with the rows written.
    c.revokedDischarges += s.revokedDischarge && s.dischargeRevokedAt <= latest() ? 1 : 0;
}

void History::writePatient(Patient& p, const Stay& firstStay)
{
    // Plan, account and class are those of the first stay; later stays do not update this row. The
    // account is the company's code on plan C and otherwise the patient's own hospital number.
    execute("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
            "CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, HospPlan, AccountNum, PatientType, CreatedBy, "
            "Own_PHICMemberNumber, Country) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PHILIPPINES')",
            {p.hospNum, p.last, p.first, p.middle, p.sex, db::toDb(p.birth), p.civilStatus, p.street, p.barangay,
             p.zipCode, p.cell, firstStay.plan, firstStay.plan == u"C" ? firstStay.account : p.hospNum,
             firstStay.patientClass, firstStay.clerk, db::textOrNull(p.phicNumber)});
    const QString address = p.street + QStringLiteral(", ") + p.barangay;
    execute("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID, Mother, MotherAddress, "
            "ContactName, ContactAddress, ContactTelNum, ContactRelation, PhicNum) "
            "VALUES (?, '1', ?, ?, ?, ?, ?, ?, ?, ?)",
            {p.hospNum, p.religion, db::textOrNull(p.mother),
             p.mother.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(address), p.contactName, address,
             p.cell, p.contactRelation, db::textOrNull(p.phicNumber)});
}

void History::writeStay(const Stay& s, bool firstOfPatient)
{
    const Patient& p = m_patients[size_t(s.patient)];
    // A confined patient has no discharge yet, and is in the room of the last move so far.
    const bool in = confined(s);
    const size_t spells = spellsSoFar(s);
    // The room at the plan's now or at the discharge. It also serves for the rate, the discharge
    // rows and the room status below.
    const Room& last = m_rooms[size_t(s.rooms[spells - 1].room)];
    const QString hospNum = p.hospNum;
    const QString accountNum = s.plan == u"C" ? s.account : hospNum;
    const bool member = s.philHealth && !s.newborn();
    // Normally two hours before the discharge, with the clearing 15 minutes before it: out at
    // 14:00, billed 12:00, cleared 13:45. For someone admitted at 13:00 and out at 14:00 that
    // would come before the admission, so the bill moves to 13:59 and the clearing, never earlier
    // than the bill, to 13:59 too.
    const QDateTime billed =
        s.discharged.addSecs(-2 * 3600) > s.admitted ? s.discharged.addSecs(-2 * 3600) : s.discharged.addSecs(-60);
    const QDateTime cleared = s.discharged.addSecs(-15 * 60) > billed ? s.discharged.addSecs(-15 * 60) : billed;
    const QVariant nullText(QMetaType::fromType<QString>());
    const QVariant nullNumber(QMetaType::fromType<int>());
    const QVariant dischargeClerk = in ? nullText : QVariant(clerkAt(s.discharged));
    const QString motherId = s.mother >= 0 ? m_stays[size_t(s.mother)].idNum : QString();
    // Null while the patient is confined, so a transfer that is still to come does not show.
    const OtherHospital* to = s.hospital >= 0 && !in ? &kHospitals[size_t(s.hospital)] : nullptr;
    // The values stand in the order of the columns, minus those written as constants in the text.
    // A new column needs its place in all three: the names, the question marks and the list. For a
    // confined patient the discharge, billing, result and disposition columns are null.
    execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, "
            "AttendingDr1, AdmittingDr, AccountNumII, OPDIDNum, AdmType, AdmittingClerk, DischargeClerk, ResultID, "
            "DispositionID, MotherIDNum, BedKind, AdditionalBed, UserID, Used_PHICMemberNumber, MedicareType, isPHIC, "
            "isOutborn, isWellBaby, isCaesarianDelivery, AccountNum, HospPlan, RoomRate, \"room-in\", HMONum, "
            "AdmLocation, HospID, ReferredTo, TransferDate, ReasonReferredTo, BillingClerk, ClearingDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'R', '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'R', "
            "?, ?, ?, ?, ?, ?)",
            {s.idNum,
             hospNum,
             db::toDb(s.admitted),
             in ? nullText : db::toDb(s.discharged),
             in ? nullText : db::toDb(billed),
             last.id,
             s.newborn() ? QStringLiteral("13") : QString::fromLatin1(s.kind->service),
             s.doctor,
             s.doctor,
             db::textOrNull(s.hmo),
             s.source == Source::Walkin || (s.source == Source::ER && !s.visitNamed) ? nullText : QVariant(s.visit),
             firstOfPatient ? QStringLiteral("N") : QStringLiteral("O"),
             s.clerk,
             dischargeClerk,
             in ? nullText : QVariant(s.result),
             in ? nullText : QVariant(s.disposition),
             db::textOrNull(motherId),
             s.clerk,
             member ? QVariant(p.phicNumber) : nullText,
             member ? QVariant(p.memberType) : nullText,
             member ? 1 : 0,
             s.newborn() ? QVariant(0) : nullNumber,
             s.newborn() && s.wellBaby ? QVariant(*s.wellBaby) : nullNumber,
             s.newborn() ? QVariant(s.caesarian) : nullNumber,
             accountNum,
             s.plan,
             money(last.rate),
             s.newborn() ? 1 : 0,
             s.hmo.isEmpty() ? nullText : QVariant(QStringLiteral("LOA-") + padded(88000 + 17 * ++m_loaSerial, 6)),
             to ? QVariant(QString::fromLatin1(to->id)) : nullText,
             to ? QVariant(QString::fromUtf8(to->name)) : nullText,
             to ? db::toDb(s.discharged) : nullText,
             to ? QVariant(s.transferReason) : nullText,
             in ? nullText : QVariant(QStringLiteral("B014")),
             in ? nullText : db::toDb(cleared)});
    execute("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, PackageID, AdmissionTypeID, "
            "PatientClass, NoticeOfAdmID) VALUES (?, ?, 0, ?, ?, ?, ?)",
            {s.idNum, s.confidential ? 1 : 0, db::textOrNull(s.package), s.admissionType, s.patientClass, s.notice});
    // kind and diagnosis are null for a newborn, so this has to branch before either is read.
    if (s.newborn())
        execute("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, Height, Weight) VALUES (?, ?, ?, ?)",
                {s.idNum, s.newbornDiagnosis, s.height, s.weight});
    else
        execute("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES (?, ?, ?)",
                {s.idNum, QString::fromUtf8(s.diagnosis->diagnosis), QString::fromUtf8(s.diagnosis->complaint)});
    execute("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, 'P')",
            {s.idNum, s.doctor});
    if (s.newborn())
        execute("INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (Hospnum, IDNum, Remarks, TransDate, UserID) "
                "VALUES (?, ?, ?, ?, ?)",
                {hospNum, s.idNum,
                 !s.wellBaby        ? QString()
                 : *s.wellBaby == 1 ? QStringLiteral("WellBaby")
                                    : QStringLiteral("SickBaby"),
                 db::toDb(s.admitted), s.clerk});
    // Members get a row with zero amounts; what PhilHealth pays appears in the billing lines of
    // writeBill.
    if (member)
        execute("INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType, MedRoomBoard, MedDrug, "
                "MedOthers, MedOR) VALUES (?, ?, ?, 'M', 0, 0, 0, 0)",
                {s.idNum, hospNum, p.phicNumber});

    // The moves between rooms, as the transfer window logs them.
    for (size_t i = 1; i < spells; ++i) {
        const Room& from = m_rooms[size_t(s.rooms[i - 1].room)];
        const Room& into = m_rooms[size_t(s.rooms[i].room)];
        // The first reason that applies wins: leaving special care comes before a change of
        // station, and that before a change of accommodation.
        const QString reason = from.specialCare               ? QStringLiteral("OUT OF THE ICU")
                               : from.station != into.station ? QStringLiteral("FOR THE CARE OF ANOTHER SERVICE")
                               : from.accommodation != into.accommodation ? QStringLiteral("FAMILY REQUEST")
                                                                        : QStringLiteral("NEARER THE NURSE STATION");
        const QString clerk = clerkAt(s.rooms[i].from);
        execute("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, NewStationID, "
                "TransferDate, AdmitClerk, OldRoomRate, Reason, NewRoomRate, BedKind) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'R')",
                {s.idNum, from.id, from.station, into.id, into.station, db::toDb(s.rooms[i].from), clerk,
                 money(from.rate), reason, money(into.rate)});
        // The log keeps both rates and the higher of them. The host is named by the last digit of
        // the clerk's code, so 1001 gives ADMIT-01, the workstation that addUserLogHistory gives
        // the same clerk.
        execute("INSERT INTO Patient_Data.tbAdmRoomTransferLog (IDNum, OldRoomID, OldStationID, CurrentRoomId, "
                "CurrentStationID, TransferDate, AdmitClerk, OldRoomRate, CurrentRoomRate, HighestRoomRate, Reason, "
                "HostName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {s.idNum, from.id, from.station, into.id, into.station, db::toDb(s.rooms[i].from), clerk,
                 money(from.rate), money(into.rate), money(std::max(from.rate, into.rate)), reason,
                 QStringLiteral("ADMIT-0") + clerk.right(1)});
    }

    // The discharges: a revoked one first, then the one that stands.
    auto discharge = [&](const QDateTime& when, const QString& result, const QString& disposition, const QString& how,
                         const QString& remarks, const QDateTime& died) {
        // Shared by the revoked discharge and the final one. Both name the room the patient was
        // last in.
        execute("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, AdmStatus, LastName, FirstName, MiddleName, "
                "BirthDate, Sex, AttendingDr1, DcrDate, RoomID, AdmDate, ResultID, DispositionID, HowDischargeID, "
                "Remarks, userid, Dateofdeath) VALUES (?, ?, 'Confined', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {hospNum, s.idNum, p.last, p.first, p.middle, db::toDb(p.birth), p.sex, s.doctor, db::toDb(when),
                 last.id, db::toDb(s.admitted), result, disposition, db::textOrNull(how), remarks, clerkAt(when),
                 dateOrNull(died)});
    };
    // With a `now` between the discharge and its revocation neither row is written, because both
    // belong to an event that is not complete yet.
    if (s.revokedDischarge && s.dischargeRevokedAt <= latest()) {
        discharge(*s.revokedDischarge, s.revokedResult, kDischarged, kAmbulatory, QString(), QDateTime());
        execute("INSERT INTO Patient_Data.tbPatient_RevokeDischarge (IDNum, HospNum, RoomID, DcrDate, DischargeClerk, "
                "DispositionID, BedKind, RevokeDate, RevokedBy, ResultID) VALUES (?, ?, ?, ?, ?, ?, 'R', ?, ?, ?)",
                {s.idNum, hospNum, last.id, db::toDb(*s.revokedDischarge), clerkAt(*s.revokedDischarge), kDischarged,
                 db::toDb(s.dischargeRevokedAt), clerkAt(s.dischargeRevokedAt), s.revokedResult});
    }
    // Everything below belongs to a finished stay: the discharge, the death and the cleared room.
    // A confined patient must have none of these rows.
    if (in)
        return;
    discharge(s.discharged, s.result, s.disposition, s.howDischarged, s.remarks, s.died);
    if (s.died.isValid())
        execute("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?)",
                {hospNum, db::toDb(s.died)});
    execute("INSERT INTO Patient_Data.tbAdmRoomStatus (IdNum, BilledDate, BillingClerk, RoomID, ClearingDate) "
            "VALUES (?, ?, 'B014', ?, ?)",
            {s.idNum, db::toDb(billed), last.id, db::toDb(cleared)});
}

void History::writeRevokedStay(const Stay& s)
{
    // Writes to the revocation tables and not to tbPatient, so the admission does not show among
    // the stays. AdmType is the constant 'N' because revokeOne always makes a new patient.
    const Patient& p = m_patients[size_t(s.patient)];
    const Room& room = m_rooms[size_t(s.rooms.front().room)];
    const QString by = clerkAt(*s.revokedAt);
    execute("INSERT INTO Patient_Data.tbPatient_Revoke (IDNum, HospNum, AdmDate, RoomID, ServiceID, AttendingDr1, "
            "AdmType, AdmittingClerk, BedKind, AdditionalBed, UserID, AccountNum, HospPlan, RoomRate, AdmLocation, "
            "RevokeDate, RevokedBy) VALUES (?, ?, ?, ?, ?, ?, 'N', ?, 'R', '0', ?, ?, ?, ?, 'R', ?, ?)",
            {s.idNum, p.hospNum, db::toDb(s.admitted), room.id, QString::fromLatin1(s.kind->service), s.doctor, s.clerk,
             s.clerk, s.plan == u"C" ? s.account : p.hospNum, s.plan, money(room.rate), db::toDb(*s.revokedAt), by});
    execute("INSERT INTO Patient_Data.tbPatient2_Revoke (IDNum, Confidential, AskCashBasis, AdmissionTypeID, "
            "PatientClass, NoticeOfAdmID, RevokeDate, RevokedBy) VALUES (?, 0, 0, ?, ?, ?, ?, ?)",
            {s.idNum, s.admissionType, s.patientClass, s.notice, db::toDb(*s.revokedAt), by});
    // The last name stands for every code not listed. That works for the doctors revokeOne uses,
    // the first of each service: DR001 to DR005 are listed and DR007 is the only other one. A new
    // first doctor needs a line here.
    const char* doctor = s.doctor == u"DR001"   ? "VILLANUEVA, RAMON"
                         : s.doctor == u"DR002" ? "DIMACULANGAN, TERESITA"
                         : s.doctor == u"DR003" ? "MAGBANUA, ERNESTO"
                         : s.doctor == u"DR004" ? "PANGILINAN, MARICEL"
                         : s.doctor == u"DR005" ? "SALVADOR, ANTONIO"
                                                : "BUENAVENTURA, JOSE MARI";
    // The report row holds its own copies of the names of patient, doctor, station and
    // accommodation.
    execute("INSERT INTO Patient_Data.tbpatient_Revoke_Report (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
            "BirthDate, AdmDate, AdmitClerk, ServiceID, AttendingDr1, AttendingDoctor, RoomID, StationID, Station, "
            "AccomodationID, Accomodation, RoomRate, ReportDate, Remarks) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {s.idNum,
             p.hospNum,
             p.last,
             p.first,
             p.middle,
             p.sex,
             db::toDb(p.birth),
             db::toDb(s.admitted),
             s.clerk,
             QString::fromLatin1(s.kind->service),
             s.doctor,
             QString::fromUtf8(doctor),
             room.id,
             room.station,
             room.stationName,
             room.accommodation,
             room.accommodationName,
             money(room.rate),
             db::toDb(*s.revokedAt),
             s.revokeRemarks});
}

// The visit numbers follow the day, as the emergency room's and the out-patient department's
// programs give them (about forty a day), below the demo's own visits.
void History::numberVisit(Stay& s)
{
    // Walk-ins, and with them newborns, have no visit and keep both numbers empty.
    if (s.source == Source::Walkin)
        return;
    const int day = int(m_first.daysTo(s.admitted.date()));
    // A number whose visit or emergency-room record is on file is passed over.
    auto next = [&](int& last, int dayBase, const QString& prefix) {
        // Each day has its own base, and the dice add 0 to 29. On day 10 an emergency visit starts
        // from 6300 + 380 = 6680. Numbers only go up, since each is at least one above the last,
        // and this relies on write() calling in the order of admission.
        int n = std::max(last + 1, dayBase + m_dice.below(30));
        while (m_visitNumbers.contains(prefix + padded(n, 5)) ||
               (s.source == Source::ER && m_visitNumbers.contains(QStringLiteral("ER-") + padded(n, 5))))
            ++n;
        last = n;
        return n;
    };
    if (s.source == Source::ER) {
        const int n = next(m_lastEr, 6300 + 38 * day, QStringLiteral("ER-2026-"));
        s.visit = QStringLiteral("ER-2026-") + padded(n, 5);
        s.erNum = QStringLiteral("ER-") + padded(n, 5);
    } else {
        const int n = next(m_lastOpd, 2400 + 45 * day, QStringLiteral("OPD-2026-"));
        s.visit = QStringLiteral("OPD-2026-") + padded(n, 5);
    }
}

// The emergency room's record names the admission it led to; a visit taken over by the admission
// is closed by it, and the request to admit is served.
void History::writeVisit(const Stay& s)
{
    // Also keeps newborns out, whose kind is null and is read below.
    if (s.source == Source::Walkin)
        return;
    const Patient& p = m_patients[size_t(s.patient)];
    const QString service = QString::fromLatin1(s.kind->service);
    // Seen 50 minutes to four hours before the admission. The dice are still the sequence that
    // play() used, so a draw added here changes the visits and bills written after it.
    const QDateTime seen = s.admitted.addSecs(-60 * m_dice.between(50, 240));
    if (s.source == Source::ER)
        execute("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, ERDate, ServiceID1, IDNum, AdmDate) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {s.erNum, p.hospNum, db::toDb(seen), service, s.idNum, db::toDb(s.admitted)});
    // Without a named visit the emergency room's record stands alone: no visit row and no request
    // to admit.
    if (s.source == Source::ER && !s.visitNamed)
        return;
    execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, HosPlan, "
        "DoctorID1, DischargeClerk) VALUES (?, ?, ?, ?, ?, 'A', ?, ?, ?)",
        {s.visit, p.hospNum, db::textOrNull(s.erNum), db::toDb(seen), db::toDb(s.admitted), s.plan, s.doctor, s.clerk});
    // The request is dated 20 minutes before the admission, and status, admission number and room
    // are already filled in.
    execute("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, RequestBy, RequestDate, "
            "RecordStatus, AdmDate, IDNum, AdmittedBy, RoomID, Diagnosis) VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?, ?)",
            {p.hospNum, s.visit, s.source == Source::ER ? QStringLiteral("2003") : QStringLiteral("2004"),
             db::toDb(s.admitted.addSecs(-20 * 60)), db::toDb(s.admitted), s.idNum, s.clerk,
             m_rooms[size_t(s.rooms.front().room)].id, QString::fromUtf8(s.diagnosis->diagnosis)});
}

// The stay's statement of account, settled at the discharge as the hospital settles most: the
// charges (room and board by the rates of its rooms, medicines, laboratory, the operating room), the
// doctor's fee and its payment, then what the discount, PhilHealth, the HMO or the company and the
// deposit left, paid at the cashier. A few patients still owe part of it.
void History::writeBill(const Stay& s)
{
    // Charges are positive and credits negative, so the lines of a stay add up to what is still
    // owed. Each step takes its share from `left` and hands the rest to the next.
    const Patient& p = m_patients[size_t(s.patient)];
    // A confined patient's bill runs to now, unsettled.
    const bool settled = !confined(s);
    const QDateTime from = s.admitted;
    const QDateTime to = settled ? s.discharged : m_plan.now;
    const size_t spells = spellsSoFar(s);
    // Lines are dated a fixed time after the admission or before the discharge. In a very short
    // stay that would fall outside it, so the time is held between the two ends.
    auto within = [&](const QDateTime& t) { return t < from ? from : t > to ? to : t; };
    auto others = [&](const QDateTime& t, const char* kind, const char* revenue, const QString& text, qint64 amount,
                      const QString& ref) {
        execute("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, "
                "UserID) VALUES (?, ?, ?, ?, ?, ?, ?, 'B014')",
                {s.idNum, db::toDb(within(t)), QString::fromLatin1(kind), QString::fromLatin1(revenue), text,
                 money(amount), db::textOrNull(ref)});
        ++m_counts.billingLines;
    };
    // The last five digits of the admission number, used to make reference numbers for the stay's
    // lines.
    const QString serial = s.idNum.right(5);

    // Room and board, spell by spell (a day case pays one day).
    qint64 charges = 0;
    for (size_t i = 0; i < spells; ++i) {
        const Room& room = m_rooms[size_t(s.rooms[i].room)];
        const QDate start = s.rooms[i].from.date();
        const QDate end = i + 1 < spells ? s.rooms[i + 1].from.date() : to.date();
        // The day of a move is charged to the new room. In on the 1st, moved on the 3rd and out on
        // the 6th gives 2 days and 3 days, 5 in all. With a single room at least one day is
        // charged; among several, a spell without a midnight is left out.
        int days = int(start.daysTo(end));
        if (spells == 1)
            days = std::max(1, days);
        if (days <= 0)
            continue;
        // A newborn pays a fixed 500 pesos a day instead of the rate of the mother's room.
        const qint64 amount = s.newborn() ? pesos(500) * days : room.rate * days;
        others(s.newborn()      ? to.addSecs(-3 * 3600)
               : i + 1 < spells ? s.rooms[i + 1].from
                                : to.addSecs(-3 * 3600),
               "D", "RM",
               s.newborn() ? QStringLiteral("ROOMING-IN %1 DAY(S)").arg(days)
                           : QStringLiteral("ROOM AND BOARD %1, %2 DAY(S)").arg(room.id).arg(days),
               amount, QString());
        charges += amount;
    }
    static const std::vector<const char*> medicines{
        "CEFTRIAXONE 1G VIAL",   "PARACETAMOL 500MG TAB",     "PLAIN NSS 1 L", "OMEPRAZOLE 40MG VIAL",
        "AMOXICILLIN 500MG CAP", "METRONIDAZOLE 500MG/100ML", "D5LR 1 L",      "KETOROLAC 30MG AMPULE"};
    const int nights = std::max(1, int(from.date().daysTo(to.date())));
    // Grows with the nights; the small term adds 0, 25, 50 or 75 centavos so that not every amount
    // is round.
    const qint64 drugs = pesos(m_dice.between(250, 1800) * nights) + 25 * m_dice.below(4);
    execute("INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, ItemID, Description, Quantity, "
            "Amount, RefNum, UserID) VALUES (?, ?, 'D', 'PH', ?, ?, ?, ?, ?, 'B014')",
            {s.idNum, db::toDb(within(from.addSecs(2 * 3600))),
             QStringLiteral("MED") + QString::number(m_dice.below(90)), QString::fromLatin1(m_dice.pick(medicines)),
             m_dice.between(2, 12 * nights), money(drugs), QStringLiteral("PH-") + serial});
    // Medicines go to a table of their own and so bypass `others`; the line has to be counted by
    // hand.
    ++m_counts.billingLines;
    charges += drugs;
    // The division is in whole numbers: up to 2 nights pay once, 3 to 5 twice, 6 to 8 three times.
    const qint64 lab = s.newborn() ? pesos(1750) : pesos(m_dice.between(450, 2200) * (1 + nights / 3));
    others(from.addSecs(3 * 3600), "D", "LB",
           s.newborn() ? QStringLiteral("NEWBORN SCREENING") : QStringLiteral("LABORATORY EXAMINATIONS"), lab,
           QStringLiteral("LB-") + serial);
    charges += lab;
    // The newborn test has to come first, because a newborn has no diagnosis to read.
    if (!s.newborn() && s.diagnosis->operation) {
        const qint64 room = pesos(m_dice.between(18, 45) * 1000);
        others(from.addSecs(5 * 3600), "D", "OR", QStringLiteral("OPERATING ROOM"), room,
               QStringLiteral("OR-") + padded(++m_orSerial, 5));
        charges += room;
    }
    if (!settled) {
        // Still in: a deposit at the admission; the fees and the rest come at the discharge.
        if (s.plan == u"P" && m_dice.chance(55))
            others(from.addSecs(40 * 60), "C", "DE", QStringLiteral("DEPOSIT"),
                   -std::min(charges, pesos(m_dice.between(4, 20) * 500)), QStringLiteral("DE-") + serial);
        // Ends a confined patient's bill before the fees, discounts and payments are reached.
        return;
    }
    // Posted and paid in full by two opposite lines, so the fee cancels out and is not part of
    // `charges` or `left`.
    const qint64 fee = pesos(s.newborn() ? m_dice.between(2, 4) * 1000 : m_dice.between(3, 15) * 1000);
    others(to.addSecs(-2 * 3600), "P", "MD", QStringLiteral("PROFESSIONAL FEE ") + s.doctor, fee, QString());
    others(to.addSecs(-3600), "P", "PF", QStringLiteral("PROFESSIONAL FEE PAID"), -fee, QString());

    // What pays it.
    qint64 left = charges;
    const QDateTime billed = to.addSecs(-2 * 3600);
    const int age = int(p.birth.date().daysTo(from.date()) / 365);
    if (age >= 60 || (!s.newborn() && m_dice.chance(4))) {
        // A fifth of the charges, rounded down to a whole peso: 1,234,567 centavos give 246,913
        // and then 246,900, that is 2,469 pesos.
        const qint64 discount = charges / 5 / 100 * 100;
        others(billed, "C", "DS",
               age >= 60 ? QStringLiteral("SENIOR CITIZEN DISCOUNT") : QStringLiteral("PWD DISCOUNT"), -discount,
               QString());
        left -= discount;
    }
    if (s.philHealth && !s.newborn() && left > 0) {
        // Benefit and deposit are both held to what is left, so that no step turns the balance
        // negative.
        const qint64 benefit = std::min(left, pesos(m_dice.between(8, 30) * 1000));
        others(billed, "C", "MC", QStringLiteral("PHILHEALTH BENEFIT"), -benefit, QString());
        left -= benefit;
    }
    if (s.plan != u"P" && left > 0) {
        // An HMO pays all that is left; a company pays four fifths, rounded down to a whole peso.
        const qint64 covered = s.plan == u"I" ? left : left * 4 / 5 / 100 * 100;
        others(billed, "C", "AR", QStringLiteral("CHARGED TO ") + (s.plan == u"I" ? s.hmo : s.account), -covered,
               QString());
        left -= covered;
    }
    if (left > 0 && s.plan == u"P" && m_dice.chance(55)) {
        // Between 2,000 and 10,000 pesos in steps of 500, and only for patients on plan P.
        const qint64 deposit = std::min(left, pesos(m_dice.between(4, 20) * 500));
        others(from.addSecs(40 * 60), "C", "DE", QStringLiteral("DEPOSIT"), -deposit, QStringLiteral("DE-") + serial);
        left -= deposit;
    }
    if (left > 0 && !s.died.isValid() && m_dice.chance(6))
        left -= std::min(left, pesos(m_dice.between(5, 30) * 100)); // still owed
    if (left > 0)
        others(to.addSecs(-3600), "C", "PY", QStringLiteral("OFFICIAL RECEIPT 0") + serial, -left,
               QStringLiteral("OR-") + serial);
}

void History::writeReservations()
{
    // Sorted by the date of booking, so that the reservation numbers, which go on from the highest
    // on file, follow the calendar. Those of admitted patients and the cancelled or revoked ones
    // come from different places and are mixed here.
    std::stable_sort(m_reservations.begin(), m_reservations.end(),
                     [](const Reservation& x, const Reservation& y) { return x.reserved < y.reserved; });
    for (const Reservation& r : m_reservations) {
        const Room& room = m_rooms[size_t(r.room)];
        ++m_counts.reservations;
        execute("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, "
                "Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, ServiceID, AdmissionType, "
                "ReservationStatus, DateAccomodated) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {QString::number(++m_lastReservation), r.last, r.first, r.middle, room.id, room.accommodationName,
                 db::toDb(r.reserved), db::toDb(r.until), r.clerk, r.remarks, r.service, r.admissionType, r.status,
                 dateOrNull(r.settled)});
    }
}

} // namespace

Counts write(const QSqlDatabase& db, const Plan& plan)
{
    // The constructor only reads, play() works in memory, and write() puts the rows in one
    // transaction. The counts are filled in by write() and are zero before it.
    History history(db, plan);
    history.play();
    history.write();
    return history.counts();
}

} // namespace history

namespace demo {

void addHistory(const QSqlDatabase& db)
{
    history::Plan plan;
    // 66 days before 13 December 2026 is 8 October 2026, the first day with admissions.
    plan.first = Today.addDays(HistoryFirstDay);
    plan.today = Today;
    // Another seed gives another hospital, so changing it is a change of the rows and calls for a
    // new kHistoryRevision, as any change to this plan does.
    plan.seed = 20261213;
    plan.lastIdNum = 26100; // below the demo's own first admission
    plan.hospNumWidth = 6;
    history::write(db, plan);
}

} // namespace demo
