-- Station: tables are added with the windows that use them.

-- Discharge notices written by the nursing stations (several may exist for one admission). Billing
-- writes BillUpTo and BilledDate when it has billed the stay, the cashier PaidDate when it is paid.
-- The main window's discharge-notice poll reads today's notices through the NoticeDate index, which
-- carries the two dates it asks about.
CREATE TABLE Station.tbNurseDischargeNotice (
    NoticeID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    NoticeDate TIMESTAMP NULL,
    RecordStatus VARCHAR(1),
    BilledDate TIMESTAMP NULL,
    PaidDate TIMESTAMP NULL,
    NurseID VARCHAR(10),
    Remarks VARCHAR(200),
    BillUpTo TIMESTAMP NULL
);
CREATE INDEX ix_tbNurseDischargeNotice_IDNum ON Station.tbNurseDischargeNotice (IDNum);
CREATE INDEX ix_tbNurseDischargeNotice_NoticeDate ON Station.tbNurseDischargeNotice (NoticeDate, BilledDate, PaidDate);

-- Newborns the nursery registers for admission, one row per newborn keyed by the nursery's
-- registration number (IDNum). Status: 'X' waiting for the admitting section, 'R' revoked by it,
-- 'O' accepted (the admission save writes it with AcceptedDateTime). Weight is as the nursery typed
-- it, in WeightUnit ('LB', 'G', else kilograms); Length stands in for an empty Height. MotherIDnum
-- is the mother's admission; AccountNum a company account (empty: self-pay). The main window's
-- newborn poll finds a waiting newborn through the Status index.
CREATE TABLE Station.tbNewBornRegistration (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Status VARCHAR(1),
    AdmType VARCHAR(10),
    LastName VARCHAR(50),
    Firstname VARCHAR(50),
    MiddleName VARCHAR(50),
    Gender VARCHAR(1),
    Weight VARCHAR(10),
    WeightUnit VARCHAR(5),
    Height VARCHAR(10),
    Length VARCHAR(10),
    AdmissionDateTime TIMESTAMP NULL,
    AdmittingPhysician VARCHAR(10),
    AttendingPhysician VARCHAR(10),
    Diagnosis VARCHAR(500),
    NameofMother VARCHAR(150),
    NameofFather VARCHAR(150),
    AdmittingNurse VARCHAR(10),
    MotherIDnum VARCHAR(20),
    AccountNum VARCHAR(20),
    AcceptedDateTime TIMESTAMP NULL
);
CREATE INDEX ix_tbNewBornRegistration_Status ON Station.tbNewBornRegistration (Status);
CREATE INDEX ix_tbNewBornRegistration_Mother ON Station.tbNewBornRegistration (MotherIDnum);

-- Room-transfer requests of the nursing stations, one row per request (TransID). RecordStatus: 'P'
-- waiting, 'S' served by a transfer save (ProcessBy, ProcessDate), 'R' revoked by the admitting
-- section (RevokeBy, RevokeDate). The old room, its station and rate are as the station recorded them
-- when it asked. The main window's transfer-request poll finds a waiting request through the
-- RecordStatus index.
CREATE TABLE Station.tbRoomTransferRequest (
    TransID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    OldRoomID VARCHAR(10),
    OldStationID VARCHAR(10),
    NewRoomID VARCHAR(10),
    OldRoomRate NUMERIC(18,2),
    Reason VARCHAR(200),
    RequestDate TIMESTAMP NULL,
    RequestBy VARCHAR(10),
    RecordStatus VARCHAR(1),
    ProcessBy VARCHAR(10),
    ProcessDate TIMESTAMP NULL,
    RevokeBy VARCHAR(10),
    RevokeDate TIMESTAMP NULL
);
CREATE INDEX ix_tbRoomTransferRequest_Status ON Station.tbRoomTransferRequest (RecordStatus);
CREATE INDEX ix_tbRoomTransferRequest_IDNum ON Station.tbRoomTransferRequest (IDNum);

-- The problems (diagnoses) of an admission, by their code in Build_File.tbPatientProblem; Problem keeps
-- the description as it read when the problem was entered. A problem may be claimed separately.
CREATE TABLE Station.tbPatientProblem (
    ProblemID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    PPCode VARCHAR(10),
    Problem VARCHAR(200),
    AllowSeparateClaim SMALLINT NOT NULL DEFAULT 0,
    UserID VARCHAR(10),
    TransDate TIMESTAMP NULL
);
CREATE INDEX ix_tbPatientProblem_IDNum ON Station.tbPatientProblem (IDNum, AllowSeparateClaim);

-- The nursing stations' log book of requests for an admission (laboratory, x-ray, pharmacy and the
-- other revenue departments, by RevenueID). A request is pending while RecordStatus is empty; the
-- department that serves it or the station that cancels it writes its status. A room transfer
-- waits while a request of the admission is pending, unless the hospital allows it.
CREATE TABLE Station.tbNurseLogBook (
    LogID @IDENTITY@,
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    Description VARCHAR(200),
    RequestDate TIMESTAMP NULL,
    NurseID VARCHAR(10),
    RecordStatus VARCHAR(1) NOT NULL DEFAULT ''
);
CREATE INDEX ix_tbNurseLogBook_IDNum ON Station.tbNurseLogBook (IDNum, RecordStatus);

-- ---- Admission rules: the nursing stations' communication file ----
-- Items the nursing stations send about an admission to the other departments (dietary, pharmacy,
-- billing). An item is open while its RecordStatus is empty or NULL; an admission with an open item
-- keeps its number.
CREATE TABLE Station.tbNurseCommunicationFile (
    ItemID @IDENTITY@,
    IdNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    Description VARCHAR(200),
    TransDate TIMESTAMP NULL,
    NurseID VARCHAR(10),
    RecordStatus VARCHAR(1) NULL
);
CREATE INDEX ix_tbNurseCommunicationFile_IdNum ON Station.tbNurseCommunicationFile (IdNum, RecordStatus);

-- ---- Vital signs and diet orders ----
-- The vital-sign entries of an admission, many per admission: the nursing stations add theirs, the
-- admission form writes the first one (AdmissionEntry 1 marks the entry the admission form added, so
-- a later save of the admission finds it again even while it has no TransDate). TransNum is the
-- entry's number.
CREATE TABLE Station.tbNurseVitalSigns (
    TransNum @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NULL,
    NInitial VARCHAR(20),
    RespRate VARCHAR(20),
    PulseRate VARCHAR(20),
    Temperature VARCHAR(20),
    BP VARCHAR(20),
    O2Sat VARCHAR(20),
    AdmissionEntry SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_tbNurseVitalSigns_IDNum ON Station.tbNurseVitalSigns (IDNum, TransDate);

-- Diet orders sent to the dietary, one row per order: the admission, the diet, its remarks, when it
-- was asked for and by whom, and where it came from ('ADM' the admission form, 'ER' copied from an
-- emergency-room or out-patient hand-over request). The dietary serves an order by writing
-- RecordStatus. tbDietHistory keeps every diet an admission was given.
CREATE TABLE Station.tbDietCommunication (
    DietCommID @IDENTITY@,
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    DietID VARCHAR(10),
    DietRemarks VARCHAR(500),
    RequestDate TIMESTAMP NULL,
    RequestBy VARCHAR(20),
    Source VARCHAR(3),
    RecordStatus VARCHAR(1)
);
CREATE INDEX ix_tbDietCommunication_IDNum ON Station.tbDietCommunication (IDNum);
CREATE INDEX ix_tbDietCommunication_Status ON Station.tbDietCommunication (RecordStatus);

CREATE TABLE Station.tbDietHistory (
    HistID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    DietID VARCHAR(10),
    DietRemarks VARCHAR(500),
    TransDate TIMESTAMP NULL,
    UserID VARCHAR(20)
);
CREATE INDEX ix_tbDietHistory_IDNum ON Station.tbDietHistory (IDNum);
