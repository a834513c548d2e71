-- Patient_Data: patients, admissions, settings and the admitting section's logs.
-- Portable SQL for SQLite and PostgreSQL; @IDENTITY@ and @BLOB@ are made concrete per engine.
-- Switches are SMALLINT 0/1 on both engines.

CREATE TABLE Patient_Data.tbHospitalInfo (
    HospitalID SMALLINT NOT NULL PRIMARY KEY,
    Company VARCHAR(100),
    Address1 VARCHAR(150),
    Address2 VARCHAR(150),
    TelNum VARCHAR(50),
    ClientName VARCHAR(20),
    PediaAgeLimit SMALLINT,
    IsAllowRoomTransferWithPendingRequest SMALLINT NULL,
    AdditionalRate VARCHAR(20),
    HospNumFormat VARCHAR(20),
    SeaFarer SMALLINT NOT NULL DEFAULT 0,
    -- The hospital's logo as the data of an image file (PNG, JPEG); the main window shows it.
    Logo @BLOB@ NULL
);

CREATE TABLE Patient_Data.tbAdmittingSetup (
    SetupID SMALLINT NOT NULL PRIMARY KEY,
    isAllowSearchBarangay SMALLINT NOT NULL DEFAULT 1,
    isAllowOldHospNumEntry SMALLINT NOT NULL DEFAULT 1,
    isAllowShowNewMainForm SMALLINT NOT NULL DEFAULT 1,
    isAllowBarcode SMALLINT NOT NULL DEFAULT 1,
    isAllowChangeInfo SMALLINT NOT NULL DEFAULT 1,
    isAllowNewbornID SMALLINT NOT NULL DEFAULT 1,
    isAllowPatientCard SMALLINT NOT NULL DEFAULT 1,
    IsAllowShowNewResult SMALLINT NOT NULL DEFAULT 1,
    IsAllowByPeriodReport SMALLINT NOT NULL DEFAULT 1,
    isAllowDischargewithoutBillingDate SMALLINT NOT NULL DEFAULT 1,
    isAllowAdmitBlockListed SMALLINT NOT NULL DEFAULT 1,
    IsAllowEditAdmissionDate SMALLINT NOT NULL DEFAULT 1,
    IsAllowSupervisorConfirmation SMALLINT NOT NULL DEFAULT 1,
    isAllowCheckOPDConsultation SMALLINT NOT NULL DEFAULT 1,
    IsAllowAffiliatedDoctorsOnly SMALLINT NOT NULL DEFAULT 1,
    isAllowNewInsuranceHMOcondition SMALLINT NOT NULL DEFAULT 1,
    isAllowCheckAdmdateGreaterThanCharges SMALLINT NOT NULL DEFAULT 1,
    IsAllowAccountUnConsolidation SMALLINT NOT NULL DEFAULT 1,
    IsAllowCF4Entries SMALLINT NOT NULL DEFAULT 1,
    IsAllowEclaimsChecking SMALLINT NOT NULL DEFAULT 1,
    IsAllowCheckPendingRequestOnRoomTransfer SMALLINT NOT NULL DEFAULT 1,
    IsAllowCF4OnRegistration SMALLINT NOT NULL DEFAULT 1,
    IsAllowAdmitOnOccupiedRoom SMALLINT NOT NULL DEFAULT 1,
    IsAllowAutoChargeAdmissionKit SMALLINT NOT NULL DEFAULT 1,
    isAllowAutoChargeRoom SMALLINT NOT NULL DEFAULT 1,
    isAllowSetDefaultValues SMALLINT NOT NULL DEFAULT 1,
    IsAllowCreditLine SMALLINT NOT NULL DEFAULT 1,
    isAllowEstimateAge SMALLINT NOT NULL DEFAULT 1,
    isAllowERNotificationMsg SMALLINT NOT NULL DEFAULT 1,
    IsAllowHospitalizationGuide SMALLINT NOT NULL DEFAULT 1,
    IsAllowAccountConsolidation SMALLINT NOT NULL DEFAULT 1,
    isAllowLoadERDoctorAsAdmDoctor SMALLINT NOT NULL DEFAULT 1,
    IsAllowShowBalance SMALLINT NOT NULL DEFAULT 1,
    IsAllowDoctorSearchByService SMALLINT NOT NULL DEFAULT 1,
    isAllowPRCExpirationOnDoctor SMALLINT NOT NULL DEFAULT 1,
    isAllowNoBalanceBillingTag SMALLINT NOT NULL DEFAULT 1,
    isAllowNewSuffix SMALLINT NOT NULL DEFAULT 1,
    PHICExpAdjustmentDays INTEGER NOT NULL DEFAULT 0,
    PRCExpAdjustmentDays INTEGER NOT NULL DEFAULT 0,
    AutoChargeAdmissionPackageID VARCHAR(10) NULL
);

CREATE TABLE Patient_Data.tbAdmReportSetup (
    SetupID SMALLINT NOT NULL PRIMARY KEY,
    DailyAdmLogBook SMALLINT NOT NULL DEFAULT 1,
    DailyAdmList SMALLINT NOT NULL DEFAULT 1,
    DailyDcrList SMALLINT NOT NULL DEFAULT 1,
    DailySummaryOfRoomTransfer SMALLINT NOT NULL DEFAULT 1,
    DailynarrativeReport SMALLINT NOT NULL DEFAULT 1,
    DailyReportOfPatientType SMALLINT NOT NULL DEFAULT 1,
    DailyAdmSummary SMALLINT NOT NULL DEFAULT 1,
    DailyWatchersList SMALLINT NOT NULL DEFAULT 1,
    CensusReportAllpatient SMALLINT NOT NULL DEFAULT 1,
    CenusReportByStation SMALLINT NOT NULL DEFAULT 1,
    CensusReportbyDeposit SMALLINT NOT NULL DEFAULT 1,
    CensusGrandCensusReport SMALLINT NOT NULL DEFAULT 1,
    CensusFinancialStatusReport SMALLINT NOT NULL DEFAULT 1,
    CensusSummaryOfHMOLOA SMALLINT NOT NULL DEFAULT 1,
    CensusReportHMOandCompany SMALLINT NOT NULL DEFAULT 1,
    CensusReportPackage SMALLINT NOT NULL DEFAULT 1,
    StatDailyHospitalStatistics SMALLINT NOT NULL DEFAULT 1,
    StatMonthlyStatisticsByStation SMALLINT NOT NULL DEFAULT 1,
    StatMonthlyStatisticalReport SMALLINT NOT NULL DEFAULT 1,
    StatReportByPeriod SMALLINT NOT NULL DEFAULT 1,
    StatMonthlyAdmissionbyCompany SMALLINT NOT NULL DEFAULT 1,
    StatMonthlyAdmissionAndReadmission SMALLINT NOT NULL DEFAULT 1,
    StatMonthlySummaryOfHospital SMALLINT NOT NULL DEFAULT 1,
    StatAdmissionLogBook SMALLINT NOT NULL DEFAULT 1,
    StatMonthlyReportOfPatientType SMALLINT NOT NULL DEFAULT 1,
    StatByUser SMALLINT NOT NULL DEFAULT 1,
    StatDailyCensusByPatientType SMALLINT NOT NULL DEFAULT 1,
    StatDailyCensusByService SMALLINT NOT NULL DEFAULT 1,
    StatDailyCensusTotalHMO SMALLINT NOT NULL DEFAULT 1,
    StatMonthlySummaryOfActivities SMALLINT NOT NULL DEFAULT 1,
    DoctorsPatientLoad SMALLINT NOT NULL DEFAULT 1,
    OtherRoomAvailabilityReport SMALLINT NOT NULL DEFAULT 1,
    OtherSummaryOfRoomTransfer SMALLINT NOT NULL DEFAULT 1,
    OtherDoctorsPatientList SMALLINT NOT NULL DEFAULT 1,
    OtherCompanyList SMALLINT NOT NULL DEFAULT 1,
    OtherListofReservation SMALLINT NOT NULL DEFAULT 1,
    OtherTypeOfAdmissionSummaryReport SMALLINT NOT NULL DEFAULT 1,
    OtherWalkInOPDFAdmission SMALLINT NOT NULL DEFAULT 1,
    OtherListOfRevokeDischarges SMALLINT NOT NULL DEFAULT 1,
    OtherAbscondedPatients SMALLINT NOT NULL DEFAULT 1,
    OtherMembership SMALLINT NOT NULL DEFAULT 1,
    OtherTransferedToOtherHospital SMALLINT NOT NULL DEFAULT 1,
    OtherRoomStatusReport SMALLINT NOT NULL DEFAULT 1,
    OtherWellBabyAdmissionList SMALLINT NOT NULL DEFAULT 1,
    OtherPatientWithBirthdays SMALLINT NOT NULL DEFAULT 1,
    OtherYearlyPatientByArea SMALLINT NOT NULL DEFAULT 1,
    OtherPatientByReligion SMALLINT NOT NULL DEFAULT 1,
    OtherMonthlyDoctorsInvolvement SMALLINT NOT NULL DEFAULT 1,
    OthermnuMonthlyOccupancy SMALLINT NOT NULL DEFAULT 1,
    OtherDefectiveRooms SMALLINT NOT NULL DEFAULT 1,
    OtherNursingStatistics SMALLINT NOT NULL DEFAULT 1
);

CREATE TABLE Patient_Data.tbAdmReqEntrySettings (
    EntryID VARCHAR(10),
    Entry VARCHAR(300),
    Status SMALLINT NOT NULL DEFAULT 1
);

-- One row per log-in; remarks grow by one per saving action.
CREATE TABLE Patient_Data.tbAdm_UserLogin (
    LogSequence INTEGER NOT NULL PRIMARY KEY,
    EmployeeID VARCHAR(10) NOT NULL,
    LogInDate TIMESTAMP,
    LogOutDate TIMESTAMP NULL,
    Remarks TEXT,
    Workstation VARCHAR(50)
);
CREATE INDEX ix_tbAdm_UserLogin_Open ON Patient_Data.tbAdm_UserLogin (EmployeeID, LogOutDate);

-- The last numbers given out; one row, moved only by UPDATE ... RETURNING inside the saving transaction.
-- LogSequence stays at the last log-in number given before the log-in got a counter of its own
-- (tbAdmLastLogSequence, made by a migration).
CREATE TABLE Patient_Data.tbAdmLastNumber (
    ID SMALLINT NOT NULL PRIMARY KEY,
    hospnum INTEGER NOT NULL DEFAULT 0,
    IDNum INTEGER NOT NULL DEFAULT 0,
    FileNum INTEGER NOT NULL DEFAULT 0,
    NewBornIDNum INTEGER NOT NULL DEFAULT 0,
    LogSequence INTEGER NOT NULL DEFAULT 0
);
INSERT INTO Patient_Data.tbAdmLastNumber (ID) VALUES (1);

CREATE TABLE Patient_Data.tbAdmPatientInfoUpdate (
    ID @IDENTITY@,
    Hospnum VARCHAR(20),
    IDNum VARCHAR(20),
    TransDate TIMESTAMP,
    UserID VARCHAR(10),
    Remarks TEXT,
    Module VARCHAR(50),
    Version VARCHAR(20)
);
CREATE INDEX ix_tbAdmPatientInfoUpdate_Hosp ON Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum);

-- Patient master record (the columns grow with the windows that use them).
CREATE TABLE Patient_Data.tbMaster (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    NameSuffix VARCHAR(10),
    Title VARCHAR(20),
    Sex VARCHAR(1),
    BirthDate TIMESTAMP NULL,
    CivilStatus VARCHAR(10),
    BirthPlace VARCHAR(100),
    HouseStreet VARCHAR(100),
    Barangay VARCHAR(100),
    ZipCode VARCHAR(10),
    TelNum VARCHAR(50),
    CellNum VARCHAR(50),
    PatientStatus VARCHAR(1),
    CardNumber VARCHAR(30),
    FileNum VARCHAR(20),
    CreatedBy VARCHAR(10),
    isBDayEstimated VARCHAR(1),
    Age VARCHAR(20),
    Occupation VARCHAR(100),
    EmailAddress VARCHAR(100),
    ForeignAddress VARCHAR(200),
    Country VARCHAR(50),
    BloodType VARCHAR(10),
    SSSGSISNum VARCHAR(30),
    Own_PHICMemberNumber VARCHAR(30),
    GSISNum VARCHAR(30),
    SSSNum VARCHAR(30),
    SeniorCitizen VARCHAR(1),
    SeniorCitizenID VARCHAR(30),
    PWDID VARCHAR(30),
    HospPlan VARCHAR(1),
    AccountNum VARCHAR(20),
    PatientType VARCHAR(10),
    OPDNum VARCHAR(20),
    SpouseEmployer VARCHAR(100),
    -- Moved by every save of the admission form, which writes only over the stamp it read, so two
    -- clerks never overwrite each other's edits; the last save's clerk and server time.
    EditStamp INTEGER NOT NULL DEFAULT 0,
    EditedBy VARCHAR(10),
    EditedOn TIMESTAMP NULL
);
-- Names are stored upper-case; the patient list searches them by prefix.
CREATE INDEX ix_tbMaster_Name ON Patient_Data.tbMaster (LastName, FirstName);
CREATE INDEX ix_tbMaster_CardNumber ON Patient_Data.tbMaster (CardNumber);

-- The rest of the master record: birth place, nationality and religion, relatives, emergency contact,
-- employer and how the patient found the hospital; at most one row per patient.
CREATE TABLE Patient_Data.tbMaster2 (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    BirthPlace VARCHAR(100),
    NationalityID VARCHAR(10),
    ReligionID VARCHAR(10),
    Father VARCHAR(100),
    FatherAddress VARCHAR(200),
    FatherTelNum VARCHAR(50),
    FatherOccupation VARCHAR(100),
    FatherEmployer VARCHAR(100),
    Mother VARCHAR(100),
    MotherAddress VARCHAR(200),
    MotherTelNum VARCHAR(50),
    MotherOccupation VARCHAR(100),
    MotherEmployer VARCHAR(100),
    Spouse VARCHAR(100),
    SpouseAddress VARCHAR(200),
    SpouseTelNum VARCHAR(50),
    SpousePosition VARCHAR(100),
    SpouseEmpName VARCHAR(100),
    ContactName VARCHAR(100),
    ContactAddress VARCHAR(200),
    ContactTelNum VARCHAR(50),
    ContactRelation VARCHAR(50),
    Employer VARCHAR(100),
    EmployerAddress VARCHAR(200),
    EmployerTelNum VARCHAR(50),
    EmployerPosition VARCHAR(100),
    BarangayCaptain VARCHAR(100),
    PatientFindUs VARCHAR(1),
    PatientFindUsOtherRemarks VARCHAR(200),
    PhicNum VARCHAR(30),
    EditStamp INTEGER NOT NULL DEFAULT 0,
    EditedBy VARCHAR(10),
    EditedOn TIMESTAMP NULL
);

-- Codes of up to five allergies of a patient (no history is kept of them).
CREATE TABLE Patient_Data.tbMasterAllergies (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    AllergyID1 VARCHAR(10),
    AllergyID2 VARCHAR(10),
    AllergyID3 VARCHAR(10),
    AllergyID4 VARCHAR(10),
    AllergyID5 VARCHAR(10),
    EditStamp INTEGER NOT NULL DEFAULT 0,
    EditedBy VARCHAR(10),
    EditedOn TIMESTAMP NULL
);

-- The master record as it stood at each admission's latest save: the columns of tbMaster and
-- tbMaster2 with VER, the admission number of the version.
CREATE TABLE Patient_Data.tbMasterHist (
    HospNum VARCHAR(20) NOT NULL,
    VER VARCHAR(20) NOT NULL,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    NameSuffix VARCHAR(10),
    Title VARCHAR(20),
    Sex VARCHAR(1),
    BirthDate TIMESTAMP NULL,
    CivilStatus VARCHAR(10),
    BirthPlace VARCHAR(100),
    HouseStreet VARCHAR(100),
    Barangay VARCHAR(100),
    ZipCode VARCHAR(10),
    TelNum VARCHAR(50),
    CellNum VARCHAR(50),
    PatientStatus VARCHAR(1),
    CardNumber VARCHAR(30),
    FileNum VARCHAR(20),
    CreatedBy VARCHAR(10),
    isBDayEstimated VARCHAR(1),
    Age VARCHAR(20),
    Occupation VARCHAR(100),
    EmailAddress VARCHAR(100),
    ForeignAddress VARCHAR(200),
    Country VARCHAR(50),
    BloodType VARCHAR(10),
    SSSGSISNum VARCHAR(30),
    Own_PHICMemberNumber VARCHAR(30),
    GSISNum VARCHAR(30),
    SSSNum VARCHAR(30),
    SeniorCitizen VARCHAR(1),
    SeniorCitizenID VARCHAR(30),
    PWDID VARCHAR(30),
    HospPlan VARCHAR(1),
    AccountNum VARCHAR(20),
    PatientType VARCHAR(10),
    OPDNum VARCHAR(20),
    SpouseEmployer VARCHAR(100),
    EditStamp INTEGER NOT NULL DEFAULT 0,
    EditedBy VARCHAR(10),
    EditedOn TIMESTAMP NULL,
    PRIMARY KEY (HospNum, VER)
);

CREATE TABLE Patient_Data.tbMaster2Hist (
    HospNum VARCHAR(20) NOT NULL,
    VER VARCHAR(20) NOT NULL,
    BirthPlace VARCHAR(100),
    NationalityID VARCHAR(10),
    ReligionID VARCHAR(10),
    Father VARCHAR(100),
    FatherAddress VARCHAR(200),
    FatherTelNum VARCHAR(50),
    FatherOccupation VARCHAR(100),
    FatherEmployer VARCHAR(100),
    Mother VARCHAR(100),
    MotherAddress VARCHAR(200),
    MotherTelNum VARCHAR(50),
    MotherOccupation VARCHAR(100),
    MotherEmployer VARCHAR(100),
    Spouse VARCHAR(100),
    SpouseAddress VARCHAR(200),
    SpouseTelNum VARCHAR(50),
    SpousePosition VARCHAR(100),
    SpouseEmpName VARCHAR(100),
    ContactName VARCHAR(100),
    ContactAddress VARCHAR(200),
    ContactTelNum VARCHAR(50),
    ContactRelation VARCHAR(50),
    Employer VARCHAR(100),
    EmployerAddress VARCHAR(200),
    EmployerTelNum VARCHAR(50),
    EmployerPosition VARCHAR(100),
    BarangayCaptain VARCHAR(100),
    PatientFindUs VARCHAR(1),
    PatientFindUsOtherRemarks VARCHAR(200),
    PhicNum VARCHAR(30),
    EditStamp INTEGER NOT NULL DEFAULT 0,
    EditedBy VARCHAR(10),
    EditedOn TIMESTAMP NULL,
    PRIMARY KEY (HospNum, VER)
);

-- Admissions: one row per admission of a patient; DcrDate stays empty while the patient is confined.
-- The admission form writes the columns from AdmittingClerk to PreviousConfinements (with AdmDate,
-- RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum and MotherIDNum among them); discharge
-- writes DcrDate, BillingDate, DischargeClerk, ConditionID, DispositionID and ResultID; the watcher
-- window WithWatcher and WatcherRate. Switches are 1 or 0, the three newborn switches NULL when the
-- clerk chose neither answer. EditDate and EditBy are the form's edit stamp: the server time of its
-- latest save and who made it; only the admission form moves them, so a save of another writer's
-- columns never makes an open form's save fail.
CREATE TABLE Patient_Data.tbPatient (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL,
    AdmDate TIMESTAMP NOT NULL,
    DcrDate TIMESTAMP NULL,
    BillingDate TIMESTAMP NULL,
    RoomID VARCHAR(10),
    ServiceID VARCHAR(10),
    AttendingDr1 VARCHAR(10),
    AccountNumII VARCHAR(20),
    OPDIDNum VARCHAR(20),
    PatientType VARCHAR(10),
    -- "N" a new patient's or a first-time patient's admission, "O" a readmission.
    AdmType VARCHAR(10),
    Guarantor VARCHAR(100),
    ConditionID VARCHAR(10),
    DispositionID VARCHAR(10),
    AdmittingClerk VARCHAR(10),
    DischargeClerk VARCHAR(10),
    AdmDiagnosis VARCHAR(500),
    MotherIDNum VARCHAR(20) NULL,
    -- How the stay ended, a code of the discharge; '4': the patient died.
    ResultID VARCHAR(10) NULL,
    -- The kind of bed the admission holds in its room while confined: 'R' one of the room's beds
    -- (Build_File.tbCoRoom.BedsLeft), 'A' an additional bed put in when none was left (AdditionalBed).
    -- Written only by the room ledger (platform/db/procedures/RoomLedger), which gives back the kind it took.
    -- The admission form's bed option ("Regular Bed" / "Additional Bed", AdditionalBed "0" / "1") is kept here.
    BedKind VARCHAR(1) NOT NULL DEFAULT 'R' CHECK (BedKind IN ('R', 'A')),
    UserID VARCHAR(10) NULL,
    -- Seconds from the opening of the admission form to the first save of the admission.
    RegistrationDuration INTEGER NULL,
    Used_PHICMemberNumber VARCHAR(30) NULL,
    -- The program version that made the admission.
    Version VARCHAR(20) NULL,
    IsNobalanceBilling SMALLINT NULL,
    isNobalanceBillingSetBy VARCHAR(10) NULL,
    isNobalanceBillingSetOn VARCHAR(30) NULL,
    isOutborn SMALLINT NULL,
    isWellBaby SMALLINT NULL,
    isCaesarianDelivery SMALLINT NULL,
    AccountNum VARCHAR(20) NULL,
    HospPlan VARCHAR(1) NULL,
    MedicareType VARCHAR(10) NULL,
    ServiceClassID VARCHAR(10) NULL,
    ReferredFrom VARCHAR(10) NULL,
    Age VARCHAR(20) NULL,
    RoomRate NUMERIC(18,4) NULL,
    "room-in" SMALLINT NULL,
    cardnum VARCHAR(30) NULL,
    -- Four digits, one per notification the patient chose: "1" remind doctor, "2" patient bill,
    -- "3" X-ray result, "4" laboratory result, "0" where not chosen.
    SMSnotification VARCHAR(4) NULL,
    WithAdmissionKit SMALLINT NULL,
    WithTransferFee SMALLINT NULL,
    HMONum VARCHAR(30) NULL,
    StayTypeID VARCHAR(10) NULL,
    isPHIC SMALLINT NULL,
    -- "R" room, "H" hallway, "E" emergency room.
    AdmLocation VARCHAR(1) NULL,
    ReasonReferredBy VARCHAR(200) NULL,
    AttendingDr2 VARCHAR(10) NULL,
    AttendingDr3 VARCHAR(10) NULL,
    AttendingDr4 VARCHAR(10) NULL,
    AttendingDr5 VARCHAR(10) NULL,
    AdmittingDr VARCHAR(10) NULL,
    ReferringDr VARCHAR(10) NULL,
    ReferringDr2 VARCHAR(10) NULL,
    ReferringDr3 VARCHAR(10) NULL,
    ReferringDr4 VARCHAR(10) NULL,
    ReferringDr5 VARCHAR(10) NULL,
    SocialClass VARCHAR(10) NULL,
    PrincipalCardHolderName VARCHAR(100) NULL,
    PrincipalCardHolderNumber VARCHAR(30) NULL,
    EditDate TIMESTAMP NULL,
    EditBy VARCHAR(100) NULL,
    PreviousConfinements TEXT NULL,
    WithWatcher SMALLINT NOT NULL DEFAULT 0,
    WatcherRate NUMERIC(18,2) NULL
);
-- The confined list reads the admissions without a discharge date; the others search by patient and room.
CREATE INDEX ix_tbPatient_DcrDate ON Patient_Data.tbPatient (DcrDate);
CREATE INDEX ix_tbPatient_HospNum ON Patient_Data.tbPatient (HospNum);
CREATE INDEX ix_tbPatient_Room ON Patient_Data.tbPatient (RoomID, DcrDate);

-- Further admission details, one row per admission (may be missing).
CREATE TABLE Patient_Data.tbPatient2 (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Confidential SMALLINT NOT NULL DEFAULT 0,
    AskCashBasis SMALLINT NOT NULL DEFAULT 0,
    CreditLine NUMERIC(18,2) NULL,
    Remarks VARCHAR(500),
    -- The package of the admission (Build_File.tbCoPackage), when it is admitted on one.
    PackageID VARCHAR(10) NULL,
    -- ---- The admission form's extras row (its loader and its writer) ----
    -- Department flags, "1" when the row is made and never changed by this program; OkeyPH is the
    -- opposite of the form's "Cash Basis" box and follows it at every save.
    OkeyLAb SMALLINT NULL,
    OkeyRTS SMALLINT NULL,
    OkeyXray SMALLINT NULL,
    OkeyUltra SMALLINT NULL,
    OkeyCT SMALLINT NULL,
    OkeyPT SMALLINT NULL,
    OkeyNU SMALLINT NULL,
    OkeyAU SMALLINT NULL,
    OkeyHs SMALLINT NULL,
    OkeyPH SMALLINT NULL,
    AdmissionTypeID VARCHAR(10) NULL,
    PatientClass VARCHAR(10) NULL,
    -- "1" ER, "2" carried order, "3" DR, "" none.
    PatientType VARCHAR(1) NULL,
    VIP SMALLINT NULL,
    -- "A" ambulatory, "S" stretcher, "W" wheel chair, "C" carried by a relative, "" none.
    HowAdmitted VARCHAR(1) NULL,
    WithDrOrder SMALLINT NULL,
    Transfered SMALLINT NULL,
    DietID VARCHAR(10) NULL,
    DietRemarks VARCHAR(200) NULL,
    -- Pre-natal advance deposit.
    PAD SMALLINT NULL,
    SeniorCitizen SMALLINT NULL,
    NoticeOfAdmID VARCHAR(10) NULL,
    Transient SMALLINT NULL,
    DTR SMALLINT NULL
    -- ---- end of the extras row's columns ----
);

-- ---- The admission's contact persons: guarantor, other guarantor and informant ----
-- One row per admission each (the admission form writes all three at every save, by insert-or-update
-- on the admission number), as the clerk entered them in the form's contact controls.
CREATE TABLE Patient_Data.tbPatientGuarantor (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    GuarantorName VARCHAR(100) NULL,
    GuarantorAddress VARCHAR(200) NULL,
    GuarantorTelNum VARCHAR(50) NULL,
    GuarantorOccupation VARCHAR(100) NULL,
    GuarantorEmployer VARCHAR(100) NULL,
    GuarantorRelation VARCHAR(50) NULL
);
CREATE TABLE Patient_Data.tbPatientOtherGuarantor (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    GuarantorName VARCHAR(100) NULL,
    GuarantorAddress VARCHAR(200) NULL,
    GuarantorTelNum VARCHAR(50) NULL,
    GuarantorOccupation VARCHAR(100) NULL,
    GuarantorEmployer VARCHAR(100) NULL,
    GuarantorRelation VARCHAR(50) NULL
);
CREATE TABLE Patient_Data.tbPatientInformant (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    InformantName VARCHAR(100) NULL,
    InformantAddress VARCHAR(200) NULL,
    InformantTelNum VARCHAR(50) NULL,
    InformantOccupation VARCHAR(100) NULL,
    InformantRelation VARCHAR(50) NULL
);
-- PhilHealth membership types, whose description the admission form shows beside the code.
CREATE TABLE Patient_Data.tbAdmPHICTable (
    PHICCode VARCHAR(10) NOT NULL PRIMARY KEY,
    PHICDescription VARCHAR(100) NULL
);
-- ---- end of the contact persons ----

-- Revoked admissions: the admission's rows as they stood, taken out of tbPatient and tbPatient2 by
-- sp_Adm_RevokeAdmission, with when and by whom. Every column of tbPatient (tbPatient2) is here too.
CREATE TABLE Patient_Data.tbPatient_Revoke (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL,
    AdmDate TIMESTAMP NOT NULL,
    DcrDate TIMESTAMP NULL,
    BillingDate TIMESTAMP NULL,
    RoomID VARCHAR(10),
    ServiceID VARCHAR(10),
    AttendingDr1 VARCHAR(10),
    AccountNumII VARCHAR(20),
    OPDIDNum VARCHAR(20),
    PatientType VARCHAR(10),
    AdmType VARCHAR(10),
    Guarantor VARCHAR(100),
    ConditionID VARCHAR(10),
    DispositionID VARCHAR(10),
    AdmittingClerk VARCHAR(10),
    DischargeClerk VARCHAR(10),
    AdmDiagnosis VARCHAR(500),
    MotherIDNum VARCHAR(20) NULL,
    ResultID VARCHAR(10) NULL,
    BedKind VARCHAR(1) NOT NULL DEFAULT 'R',
    UserID VARCHAR(10) NULL,
    RegistrationDuration INTEGER NULL,
    Used_PHICMemberNumber VARCHAR(30) NULL,
    Version VARCHAR(20) NULL,
    IsNobalanceBilling SMALLINT NULL,
    isNobalanceBillingSetBy VARCHAR(10) NULL,
    isNobalanceBillingSetOn VARCHAR(30) NULL,
    isOutborn SMALLINT NULL,
    isWellBaby SMALLINT NULL,
    isCaesarianDelivery SMALLINT NULL,
    AccountNum VARCHAR(20) NULL,
    HospPlan VARCHAR(1) NULL,
    MedicareType VARCHAR(10) NULL,
    ServiceClassID VARCHAR(10) NULL,
    ReferredFrom VARCHAR(10) NULL,
    Age VARCHAR(20) NULL,
    RoomRate NUMERIC(18,4) NULL,
    "room-in" SMALLINT NULL,
    cardnum VARCHAR(30) NULL,
    SMSnotification VARCHAR(4) NULL,
    WithAdmissionKit SMALLINT NULL,
    WithTransferFee SMALLINT NULL,
    HMONum VARCHAR(30) NULL,
    StayTypeID VARCHAR(10) NULL,
    isPHIC SMALLINT NULL,
    AdmLocation VARCHAR(1) NULL,
    ReasonReferredBy VARCHAR(200) NULL,
    AttendingDr2 VARCHAR(10) NULL,
    AttendingDr3 VARCHAR(10) NULL,
    AttendingDr4 VARCHAR(10) NULL,
    AttendingDr5 VARCHAR(10) NULL,
    AdmittingDr VARCHAR(10) NULL,
    ReferringDr VARCHAR(10) NULL,
    ReferringDr2 VARCHAR(10) NULL,
    ReferringDr3 VARCHAR(10) NULL,
    ReferringDr4 VARCHAR(10) NULL,
    ReferringDr5 VARCHAR(10) NULL,
    SocialClass VARCHAR(10) NULL,
    PrincipalCardHolderName VARCHAR(100) NULL,
    PrincipalCardHolderNumber VARCHAR(30) NULL,
    EditDate TIMESTAMP NULL,
    EditBy VARCHAR(100) NULL,
    PreviousConfinements TEXT NULL,
    WithWatcher SMALLINT NOT NULL DEFAULT 0,
    WatcherRate NUMERIC(18,2) NULL,
    RevokeDate TIMESTAMP NOT NULL,
    RevokedBy VARCHAR(10)
);
CREATE INDEX ix_tbPatient_Revoke_HospNum ON Patient_Data.tbPatient_Revoke (HospNum);

CREATE TABLE Patient_Data.tbPatient2_Revoke (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Confidential SMALLINT NOT NULL DEFAULT 0,
    AskCashBasis SMALLINT NOT NULL DEFAULT 0,
    CreditLine NUMERIC(18,2) NULL,
    Remarks VARCHAR(500),
    PackageID VARCHAR(10) NULL,
    -- ---- The extras row's columns of the admission form ----
    OkeyLAb SMALLINT NULL,
    OkeyRTS SMALLINT NULL,
    OkeyXray SMALLINT NULL,
    OkeyUltra SMALLINT NULL,
    OkeyCT SMALLINT NULL,
    OkeyPT SMALLINT NULL,
    OkeyNU SMALLINT NULL,
    OkeyAU SMALLINT NULL,
    OkeyHs SMALLINT NULL,
    OkeyPH SMALLINT NULL,
    AdmissionTypeID VARCHAR(10) NULL,
    PatientClass VARCHAR(10) NULL,
    PatientType VARCHAR(1) NULL,
    VIP SMALLINT NULL,
    HowAdmitted VARCHAR(1) NULL,
    WithDrOrder SMALLINT NULL,
    Transfered SMALLINT NULL,
    DietID VARCHAR(10) NULL,
    DietRemarks VARCHAR(200) NULL,
    PAD SMALLINT NULL,
    SeniorCitizen SMALLINT NULL,
    NoticeOfAdmID VARCHAR(10) NULL,
    Transient SMALLINT NULL,
    DTR SMALLINT NULL,
    -- ----
    RevokeDate TIMESTAMP NOT NULL,
    RevokedBy VARCHAR(10)
);

-- The report of revoked admissions: one row per revoked admission, with the patient, the admission
-- and its room as they were (sp_adm_RevokeAdmission_Report) and the clerk's remarks.
CREATE TABLE Patient_Data.tbpatient_Revoke_Report (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    Sex VARCHAR(1),
    BirthDate TIMESTAMP NULL,
    AdmDate TIMESTAMP NOT NULL,
    AdmitClerk VARCHAR(10),
    ServiceID VARCHAR(10),
    AttendingDr1 VARCHAR(10),
    AttendingDoctor VARCHAR(120),
    OPDIDNum VARCHAR(20),
    RoomID VARCHAR(10),
    StationID VARCHAR(10),
    Station VARCHAR(50),
    AccomodationID VARCHAR(10),
    Accomodation VARCHAR(50),
    RoomRate NUMERIC(18,2) NULL,
    ReportDate TIMESTAMP NOT NULL,
    Remarks VARCHAR(500)
);

-- Revoked discharges: the discharge as it was before the patient was confined again
-- (sp_Adm_RevokeDischarge), with the bed the patient went back to, when and by whom.
CREATE TABLE Patient_Data.tbPatient_RevokeDischarge (
    ID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20) NOT NULL,
    RoomID VARCHAR(10),
    DcrDate TIMESTAMP NOT NULL,
    DischargeClerk VARCHAR(10),
    ConditionID VARCHAR(10),
    DispositionID VARCHAR(10),
    BedKind VARCHAR(1),
    RevokeDate TIMESTAMP NOT NULL,
    RevokedBy VARCHAR(10)
);
CREATE INDEX ix_tbPatient_RevokeDischarge_IDNum ON Patient_Data.tbPatient_RevokeDischarge (IDNum);

-- A control (file) number belongs to one patient; patients without one keep an empty text.
CREATE UNIQUE INDEX ux_tbMaster_FileNum ON Patient_Data.tbMaster (FileNum) WHERE FileNum IS NOT NULL AND FileNum <> '';

-- User rights: the catalogue of rights (one per guarded command of the main window), each employee's
-- chosen rights as one text ("|1|3|16"), and the work table the rights are read back through.
CREATE TABLE Patient_Data.tbAdmUserSettings (
    ItemID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Status VARCHAR(1) NOT NULL DEFAULT 'A'
);
CREATE TABLE Patient_Data.tbAdmUserRights (
    EmployeeID VARCHAR(10) NOT NULL PRIMARY KEY,
    EmployeeRights VARCHAR(500),
    UpdatedBy VARCHAR(10),
    UpdatedOn TIMESTAMP
);
CREATE TABLE Patient_Data.tbAdmDumpUserRights (
    EmployeeID VARCHAR(10) NOT NULL,
    RightsID VARCHAR(10)
);
CREATE INDEX ix_tbAdmDumpUserRights_Employee ON Patient_Data.tbAdmDumpUserRights (EmployeeID);

-- Emergency-room and out-patient visits, written by the hospital's out-patient programs: one row per
-- visit (IDNum, the visit number); DcrDate stays empty (or at 1900-01-01 or before) while the visit is
-- open. OPDStatus: 'R' a revoked registration, 'D' a patient who died (dead on arrival, or in the
-- emergency room); anything else an ordinary visit. An admission that takes a visit over closes it
-- (sp_Adm_DischargeOutPatient) with the clerk who did it in DischargeClerk.
CREATE TABLE Patient_Data.tbOutPatient (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL,
    ERNum VARCHAR(20),
    AdmDate TIMESTAMP NULL,
    DcrDate TIMESTAMP NULL,
    OPDStatus VARCHAR(1),
    HosPlan VARCHAR(1),
    AccountNum VARCHAR(20),
    DoctorID1 VARCHAR(10),
    DischargeClerk VARCHAR(10) NULL
);
CREATE INDEX ix_tbOutPatient_HospNum ON Patient_Data.tbOutPatient (HospNum, DcrDate);

-- Requests of the emergency room and the out-patient department to admit a patient of theirs. A request
-- waits while RecordStatus is empty; the admission save that takes it over writes 'S' with the
-- admission, the room and the clerk; a revoked request keeps the status its revocation writes.
-- Diagnosis and the diet order travel with the request to the admission form. The main window's
-- hand-over poll finds a waiting request through the RecordStatus index.
CREATE TABLE Patient_Data.tbEr_Admitting_Communication (
    RequestID @IDENTITY@,
    HospNum VARCHAR(20) NOT NULL,
    OPDIDNum VARCHAR(20),
    RequestBy VARCHAR(10),
    RequestDate TIMESTAMP NULL,
    RecordStatus VARCHAR(1),
    AdmDate TIMESTAMP NULL,
    IDNum VARCHAR(20),
    AdmittedBy VARCHAR(10),
    RoomID VARCHAR(10),
    Diagnosis VARCHAR(500),
    DietID VARCHAR(10),
    DietName VARCHAR(100),
    DietRemarks VARCHAR(500)
);
CREATE INDEX ix_tbEr_Admitting_Communication_HospNum ON Patient_Data.tbEr_Admitting_Communication (HospNum);
CREATE INDEX ix_tbEr_Admitting_Communication_OPDIDNum ON Patient_Data.tbEr_Admitting_Communication (OPDIDNum);
CREATE INDEX ix_tbEr_Admitting_Communication_Status ON Patient_Data.tbEr_Admitting_Communication (RecordStatus);

-- Room reservations: one row per reservation, numbered 1, 2, 3 ... (as text). A reservation is open
-- while ReservationStatus is empty; taking its room for an admission writes 'Revoked'.
CREATE TABLE Patient_Data.tbAdmWaitingList (
    ReservationNum VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    RoomID VARCHAR(10),
    Accomodation VARCHAR(50),
    Revoked VARCHAR(1),
    DateReserved TIMESTAMP NULL,
    EndDateReserved TIMESTAMP NULL,
    Clerk VARCHAR(10),
    Remarks VARCHAR(1000),
    ServiceID VARCHAR(10),
    AdmissionType VARCHAR(10),
    TraveskID VARCHAR(20),
    ReservationStatus VARCHAR(100) DEFAULT '',
    DateAccomodated TIMESTAMP NULL
);
CREATE INDEX ix_tbAdmWaitingList_Room ON Patient_Data.tbAdmWaitingList (RoomID);

-- The room-transfer log: one row per move of an admission from one room (and bed) to another, with
-- the rooms' stations, the rate the patient had and the clerk who moved the patient. The main
-- window's "Room Transfers" list browses it by TransferDate.
CREATE TABLE Patient_Data.tbAdmRoomTransfer (
    TransferID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    OldRoomID VARCHAR(10),
    OldStationID VARCHAR(10),
    NewRoomID VARCHAR(10),
    NewStationID VARCHAR(10),
    TransferDate TIMESTAMP NULL,
    AdmitClerk VARCHAR(10),
    OldRoomRate NUMERIC(18,2),
    Reason VARCHAR(200)
);
CREATE INDEX ix_tbAdmRoomTransfer_TransferDate ON Patient_Data.tbAdmRoomTransfer (TransferDate);
CREATE INDEX ix_tbAdmRoomTransfer_IDNum ON Patient_Data.tbAdmRoomTransfer (IDNum);

-- ---- Discharge ---------------------------------------------------------------------------------
-- How a stay ended (results) and where the patient went (dispositions), as the discharge window lists
-- them: the rows with Status 1, in the numeric order of their ids. The windows recognise a few by their
-- text ("Died", "Expired", "Discharged", "Autopsied", "Transfered"); disposition '2' is the transfer to
-- another hospital.
CREATE TABLE Patient_Data.tbAdmResult (
    ResultID VARCHAR(10) NOT NULL PRIMARY KEY,
    Result VARCHAR(50),
    Status SMALLINT NOT NULL DEFAULT 1
);
CREATE TABLE Patient_Data.tbAdmDisposition (
    DispositionID VARCHAR(10) NOT NULL PRIMARY KEY,
    Disposition VARCHAR(50),
    Status SMALLINT NOT NULL DEFAULT 1
);

-- The discharge record: one row per discharge saved, the patient and the stay as the discharge window
-- showed them. HowDischargeID: 1 wheel chair, 2 stretcher, 3 ambulatory, 4 in arms, 5 with the doctor's
-- permission, 6 against the doctor's advice. Dateofdeath only for a patient who died.
CREATE TABLE Patient_Data.tbAdmDischarge (
    DischargeID @IDENTITY@,
    hospNum VARCHAR(20) NOT NULL,
    idNum VARCHAR(20) NOT NULL,
    AdmStatus VARCHAR(20),
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    BirthDate TIMESTAMP NULL,
    Age VARCHAR(20),
    Sex VARCHAR(1),
    AttendingDr1 VARCHAR(10),
    DcrDate TIMESTAMP NOT NULL,
    RoomID VARCHAR(10),
    AdmDate TIMESTAMP NULL,
    ResultID VARCHAR(10),
    DispositionID VARCHAR(10),
    HowDischargeID VARCHAR(1),
    Remarks TEXT,
    userid VARCHAR(10),
    Dateofdeath TIMESTAMP NULL
);
CREATE INDEX ix_tbAdmDischarge_idNum ON Patient_Data.tbAdmDischarge (idNum);

-- The steps of a stay's way out (notice, billing, clearance ...) as the hospital's other programs record
-- them, one row per step; the discharge stamps every row of the admission with the clerk who confirmed it.
CREATE TABLE Patient_Data.tbadmdischargehistory (
    HistoryID @IDENTITY@,
    IDnum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NULL,
    Step VARCHAR(50),
    UserID VARCHAR(10),
    confirminguser VARCHAR(10)
);
CREATE INDEX ix_tbadmdischargehistory_IDnum ON Patient_Data.tbadmdischargehistory (IDnum);

-- When a patient died: one row per patient, written by the discharge of a death.
CREATE TABLE Patient_Data.tbMasterDeathCertificate (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    DeathTime TIMESTAMP NULL
);

-- The room board's snapshot of a discharged stay: the dates of its way out as they stood at the
-- discharge (the nursing station's notice, the bill, the payment, the clearance, the printed HBPS).
CREATE TABLE Patient_Data.tbAdmRoomStatus (
    IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
    NoticeDate TIMESTAMP NULL,
    BilledDate TIMESTAMP NULL,
    BillUpToDate TIMESTAMP NULL,
    PaidDate TIMESTAMP NULL,
    BillingClerk VARCHAR(10),
    RoomID VARCHAR(10),
    ClearingDate TIMESTAMP NULL,
    HBPSPrintDate TIMESTAMP NULL,
    HBPSPrintedBy VARCHAR(10)
);

-- Watchers: people who stay in a confined patient's room without being patients, one row per stay of a
-- watcher; open while DCRDate is empty. A patient is not discharged while a watcher of the stay is open.
-- AdditionalBed: '1' the watcher took an additional bed of an occupied room, '0' one of its free beds.
CREATE TABLE Patient_Data.tbAdmWatcherMaster (
    watcherID INTEGER NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20),
    IDNum VARCHAR(20),
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    Sex VARCHAR(1),
    RoomID VARCHAR(10),
    RoomRate NUMERIC(18,2),
    AdmDate TIMESTAMP NULL,
    AdditionalBed VARCHAR(1),
    Relation VARCHAR(50),
    DCRDate TIMESTAMP NULL,
    UserDischarge VARCHAR(10)
);
CREATE INDEX ix_tbAdmWatcherMaster_IDNum ON Patient_Data.tbAdmWatcherMaster (IDNum, DCRDate);

-- The discharge's columns of the admission (and of its revoked copy): the hospital the patient was
-- transferred to (HospID, a code of Build_File.tbCoReferredFrom, with its name ReferredTo), the day and
-- the reason; whether the patient refused the discharge; and what the billing section records on the
-- stay's way out (its clerk, the clearance, the printed HBPS and who printed it).
ALTER TABLE Patient_Data.tbPatient ADD COLUMN HospID VARCHAR(10) NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN ReferredTo VARCHAR(100) NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN TransferDate TIMESTAMP NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN ReasonReferredTo VARCHAR(500) NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN RefuseDischarge SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN BillingClerk VARCHAR(10) NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN ClearingDate TIMESTAMP NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN HBPSPrintDate TIMESTAMP NULL;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN PrintedBy VARCHAR(10) NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN HospID VARCHAR(10) NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN ReferredTo VARCHAR(100) NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN TransferDate TIMESTAMP NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN ReasonReferredTo VARCHAR(500) NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN RefuseDischarge SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN BillingClerk VARCHAR(10) NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN ClearingDate TIMESTAMP NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN HBPSPrintDate TIMESTAMP NULL;
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN PrintedBy VARCHAR(10) NULL;
-- A revoked discharge keeps its result with the rest of it.
ALTER TABLE Patient_Data.tbPatient_RevokeDischarge ADD COLUMN ResultID VARCHAR(10) NULL;
-- ---- end of Discharge ----------------------------------------------------------------------------

-- ---- Admission rules: a patient found by the SSS/GSIS number (the PhilHealth days of a claimant) ----
CREATE INDEX ix_tbMaster_SSSGSISNum ON Patient_Data.tbMaster (SSSGSISNum);

-- ---- Watchers ------------------------------------------------------------------------------------
-- New watcher numbers come from the counter row, drawn inside the saving transaction (the key of
-- tbAdmWatcherMaster keeps them unique). An open watcher holds a bed of its room as a confined
-- patient does (Build_File::RoomLedger): the boards count the open watchers of a room by this index.
ALTER TABLE Patient_Data.tbAdmLastNumber ADD COLUMN WatcherID INTEGER NOT NULL DEFAULT 0;
CREATE INDEX ix_tbAdmWatcherMaster_Room ON Patient_Data.tbAdmWatcherMaster (RoomID, DCRDate);
-- ---- end of Watchers -----------------------------------------------------------------------------

-- ---- Clinical history, baby log ----
-- The clinical header of an admission, one row per admission: admitting diagnosis, chief complaint,
-- impression, precautions, the medico-legal tag ('Y' or 'N'), height and weight as typed, alert tags.
-- The admission save writes it by insert-or-update; a newborn handed over by the nursery gets the
-- nursery's height and weight in it.
CREATE TABLE Patient_Data.tbPatientHistory (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    AdmDiagnosis VARCHAR(2000),
    ChiefComplaint VARCHAR(2000),
    AdmImpression VARCHAR(2000),
    Precautions VARCHAR(2000),
    MedicoLegal VARCHAR(1),
    Height VARCHAR(20),
    Weight VARCHAR(20),
    AlertTags VARCHAR(500)
);

-- The newborn admission log, one row per newborn admission (sp_Adm_SaveAdmitBabyLogs): Remarks
-- 'SickBaby' for a newborn tagged as a sick baby, 'WellBaby' for a well baby, '' when not tagged.
-- The pre-admission checks of a returning patient read it by hospital number.
CREATE TABLE Patient_Data.tbAdmAdmitBabyLogs (
    LogID @IDENTITY@,
    Hospnum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    Remarks VARCHAR(20),
    TransDate TIMESTAMP NULL,
    UserID VARCHAR(20)
);
CREATE UNIQUE INDEX ux_tbAdmAdmitBabyLogs_IDNum ON Patient_Data.tbAdmAdmitBabyLogs (IDNum);
CREATE INDEX ix_tbAdmAdmitBabyLogs_Hospnum ON Patient_Data.tbAdmAdmitBabyLogs (Hospnum);

-- ---- Doctors' roles and the pre-admission checks ----
-- The role of each doctor of an admission, as one letter (P attending, U admitting, R referred, S
-- surgeon, ...; empty: no role): one row per admission and doctor, written by insert-or-update.
CREATE TABLE Patient_Data.tbAdmDoctor (
    IDNum VARCHAR(20) NOT NULL,
    DoctorID VARCHAR(10) NOT NULL,
    DoctorType VARCHAR(1) NULL,
    PRIMARY KEY (IDNum, DoctorID)
);
-- The newborn admission log (tbAdmAdmitBabyLogs, with the clinical history above) tells a sick baby.
-- The duplicate-patient check looks master records up by last name (without the blanks around it,
-- in capitals) and birth date.
CREATE INDEX ix_tbMaster_MatchKey ON Patient_Data.tbMaster (UPPER(TRIM(LastName)), BirthDate);
-- ---- end of doctors' roles and pre-admission checks ----

-- ---- Rooms: room transfer ----
-- The move's own row keeps the rate and the kind of bed taken in the new room, and the room-transfer
-- log one row per saved transfer (stations by their codes; TransferDate the server's time of the save).
ALTER TABLE Patient_Data.tbAdmRoomTransfer ADD COLUMN NewRoomRate NUMERIC(18,2) NULL;
ALTER TABLE Patient_Data.tbAdmRoomTransfer ADD COLUMN BedKind VARCHAR(1) NULL;
CREATE TABLE Patient_Data.tbAdmRoomTransferLog (
    LogID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    OldRoomID VARCHAR(10),
    OldStationID VARCHAR(10),
    CurrentRoomId VARCHAR(10),
    CurrentStationID VARCHAR(10),
    TransferDate TIMESTAMP NULL,
    AdmitClerk VARCHAR(10),
    OldRoomRate NUMERIC(18,2),
    CurrentRoomRate NUMERIC(18,2),
    HighestRoomRate NUMERIC(18,2),
    Reason VARCHAR(200),
    HostName VARCHAR(100)
);
CREATE INDEX ix_tbAdmRoomTransferLog_IDNum ON Patient_Data.tbAdmRoomTransferLog (IDNum);
-- ---- end of Rooms ----

-- ---- Room reservations ----------------------------------------------------------------------------
-- New reservation numbers come from the counter row, drawn inside the saving transaction and never
-- below the highest number on file (the key of tbAdmWaitingList keeps them unique). The list reads
-- the reservations by last name and clears out the old ones by start date.
ALTER TABLE Patient_Data.tbAdmLastNumber ADD COLUMN ReservationNum INTEGER NOT NULL DEFAULT 0;
CREATE INDEX ix_tbAdmWaitingList_LastName ON Patient_Data.tbAdmWaitingList (LastName);
CREATE INDEX ix_tbAdmWaitingList_DateReserved ON Patient_Data.tbAdmWaitingList (DateReserved);
-- ---- end of Room reservations ---------------------------------------------------------------------
