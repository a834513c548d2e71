-- Build_File: rooms, stations, accommodations and the code tables.

CREATE TABLE Build_File.tbCoStation (
    StationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Station VARCHAR(50),
    Status VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Build_File.tbCoAccomodation (
    AccomodationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Accomodation VARCHAR(50),
    Status VARCHAR(1) DEFAULT 'A',
    CreditLimitRate NUMERIC(18,2) NULL
);

CREATE TABLE Build_File.tbCoRoom (
    RoomID VARCHAR(10) NOT NULL PRIMARY KEY,
    StationID VARCHAR(10),
    AccomodationID VARCHAR(10),
    RoomRate NUMERIC(18,2),
    OriginalRate NUMERIC(18,2) NULL,
    TotalBeds INTEGER NOT NULL DEFAULT 1,
    BedsLeft INTEGER NOT NULL DEFAULT 1,
    AdditionalBeds INTEGER NOT NULL DEFAULT 0,
    RoomStatus VARCHAR(10),
    Remarks VARCHAR(200)
);

-- Towns and provinces by zip code.
CREATE TABLE Build_File.tbCoAddress (
    ZipCode VARCHAR(10) NOT NULL PRIMARY KEY,
    Town VARCHAR(80),
    Province VARCHAR(80)
);

-- Doctors of the hospital.
CREATE TABLE Build_File.tbCoDoctor (
    DoctorID VARCHAR(10) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    Specialization VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

-- Clinical services (medicine, surgery, pediatrics ...).
CREATE TABLE Build_File.tbCoService (
    ServiceID VARCHAR(10) NOT NULL PRIMARY KEY,
    Service VARCHAR(50),
    Status VARCHAR(1) DEFAULT 'A'
);
CREATE INDEX ix_tbCoRoom_Station ON Build_File.tbCoRoom (StationID, RoomID);
CREATE INDEX ix_tbCoRoom_Accomodation ON Build_File.tbCoRoom (AccomodationID, RoomID);

-- Code tables of the code look-ups and the cached combo lists (code first, description second).
CREATE TABLE Build_File.tbCoCivilStatus (
    CivilStatusID VARCHAR(10) NOT NULL PRIMARY KEY,
    CivilStatus VARCHAR(50)
);

CREATE TABLE Build_File.tbCoRelationship (
    RelationshipID VARCHAR(10) NOT NULL PRIMARY KEY,
    Relationship VARCHAR(50)
);

-- Health-insurance (PhilHealth) membership types.
CREATE TABLE Build_File.tbCoMedicareType (
    MedicareTypeID VARCHAR(10) NOT NULL PRIMARY KEY,
    MedicareType VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

-- Where a patient was referred from; also the hospitals a discharged patient is transferred to.
CREATE TABLE Build_File.tbCoReferredFrom (
    ReferredFromID VARCHAR(10) NOT NULL PRIMARY KEY,
    ReferredFrom VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

-- Fixed-price packages (the automatic admission charge names one of them).
CREATE TABLE Build_File.tbCoPackage (
    PackageID VARCHAR(10) NOT NULL PRIMARY KEY,
    Package VARCHAR(100),
    Amount NUMERIC(18,2) NULL,
    Status VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Build_File.tbCoAdmissionType (
    AdmissionTypeID VARCHAR(10) NOT NULL PRIMARY KEY,
    AdmissionType VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

-- How the admitting section was told of the admission.
CREATE TABLE Build_File.tbCoNoticeOfAdm (
    NoticeOfAdmID VARCHAR(10) NOT NULL PRIMARY KEY,
    NoticeOfAdm VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Build_File.tbCoPatientClass (
    PatientClassID VARCHAR(10) NOT NULL PRIMARY KEY,
    PatientClass VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Build_File.tbCoStayType (
    StayTypeID VARCHAR(10) NOT NULL PRIMARY KEY,
    StayType VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

-- How a stay ended, as the discharge records it on the admission: the patient's condition (the
-- "Result": recovered, improved ...) and the disposition (discharged, transferred, absconded ...).
CREATE TABLE Build_File.tbCoCondition (
    ConditionID VARCHAR(10) NOT NULL PRIMARY KEY,
    Condition VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Build_File.tbCoDisposition (
    DispositionID VARCHAR(10) NOT NULL PRIMARY KEY,
    Disposition VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);

-- Accounts that pay for a patient: companies, HMOs and insurers.
CREATE TABLE Build_File.tbCoCompany (
    AccountNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Company VARCHAR(100)
);

-- The list of patient problems (medical problems an admission may be entered with).
CREATE TABLE Build_File.tbPatientProblem (
    PPCode VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    Status VARCHAR(1) DEFAULT 'A'
);

-- ---- Admission rules: the doctor's category and accreditation, specialisations and their services ----
-- CategoryID: the doctor's category ('V' a visiting doctor). PRC is the professional licence number and
-- PRCDateExpired its expiry; PhilhealthNum the PhilHealth accreditation number and PHICExpireDate its
-- expiry. SpecializationID names the doctor's specialisation, whose service a new admission takes when
-- the clerk has chosen none.
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN CategoryID VARCHAR(10) NULL;
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN PhilhealthNum VARCHAR(30) NULL;
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN PRC VARCHAR(30) NULL;
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN PRCDateExpired TIMESTAMP NULL;
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN PHICExpireDate TIMESTAMP NULL;
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN SpecializationID VARCHAR(10) NULL;

-- Doctors' specialisations and the clinical service each belongs to.
CREATE TABLE Build_File.tbCoSpecialization (
    SpecializationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Specialization VARCHAR(100),
    ServiceID VARCHAR(10)
);

-- ---- Code tables the admission form's loader describes codes by ----
-- Service classifications (the admission's "Service Class."), keyed by their service code.
CREATE TABLE Build_File.tbCoServiceClassification (
    ServiceID VARCHAR(10) NOT NULL PRIMARY KEY,
    Service VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);
-- Diets a diet order names.
CREATE TABLE Build_File.tbCoDiet (
    DietID VARCHAR(10) NOT NULL PRIMARY KEY,
    Diet VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);
-- ---- end of the loader's code tables ----

-- ---- Watchers and bed boards ---------------------------------------------------------------------
-- A room's state (Status: 'A' active, 'D' defective, 'I' inactive), its housekeeping state
-- (HKStatus: 'C' waiting for cleaning, 'H' on hold, 'D' defective, anything else ready for a patient)
-- and its class (Build_File.TbCoRoomClass), as the cleaning board and the available beds show them.
ALTER TABLE Build_File.tbCoRoom ADD COLUMN Status VARCHAR(1) NOT NULL DEFAULT 'A';
ALTER TABLE Build_File.tbCoRoom ADD COLUMN HKStatus VARCHAR(1) NULL;
ALTER TABLE Build_File.tbCoRoom ADD COLUMN RoomClassID VARCHAR(10) NULL;
CREATE TABLE Build_File.TbCoRoomClass (
    RoomClassID VARCHAR(10) NOT NULL PRIMARY KEY,
    RoomClass VARCHAR(50)
);
-- ---- end of Watchers and bed boards --------------------------------------------------------------

-- ---- Rooms: room transfer, room status and room information ----
-- The rate of a room for a mother's newborn rooming in with her (RoomInRate), and what the room offers
-- (Amenities), as the room-information window shows it.
ALTER TABLE Build_File.tbCoRoom ADD COLUMN RoomInRate NUMERIC(18,2) NULL;
ALTER TABLE Build_File.tbCoRoom ADD COLUMN Amenities VARCHAR(500) NULL;
-- The room's status ('A' active, 'D' defective, 'I' inactive; Status, made with the bed boards above)
-- is what the room object changes; only an active room takes a patient moved in. RoomStatus keeps the
-- housekeeping text the lists show.
-- ---- end of Rooms ----
