-- What the admission form reads of an emergency-room or out-patient visit it takes over, where the
-- hospital's other programs have not made the tables yet: the emergency-room record (its service),
-- the visit's history (complaints, diagnosis, findings, height, weight and the vital signs with who
-- took them and when) and the chief complaints' code table.
CREATE TABLE IF NOT EXISTS Patient_Data.tbERMaster (
    ERNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NULL,
    ERDate TIMESTAMP NULL,
    ServiceID1 VARCHAR(10) NULL
);
CREATE TABLE IF NOT EXISTS Patient_Data.tbOutPatientHistory (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Precautions TEXT NULL,
    AdmDiagnosis TEXT NULL,
    Findings TEXT NULL,
    Height VARCHAR(10) NULL,
    Weight VARCHAR(10) NULL,
    ChiefComplaints TEXT NULL,
    ChiefComplaintID1 VARCHAR(10) NULL,
    ChiefComplaintID2 VARCHAR(10) NULL,
    ChiefComplaintID3 VARCHAR(10) NULL,
    ChiefComplaintID4 VARCHAR(10) NULL,
    ChiefComplaintID5 VARCHAR(10) NULL,
    RespiratoryRate VARCHAR(10) NULL,
    PulseRate VARCHAR(10) NULL,
    Temperature VARCHAR(10) NULL,
    BloodPressure VARCHAR(20) NULL,
    OxygenSaturation VARCHAR(10) NULL,
    TransDate TIMESTAMP NULL,
    UserID VARCHAR(10) NULL
);
CREATE TABLE IF NOT EXISTS Build_File.tbCoChiefComplaint (
    ChiefComplaintID VARCHAR(10) NOT NULL PRIMARY KEY,
    ChiefComplaint VARCHAR(100) NULL,
    Status VARCHAR(1) DEFAULT 'A'
);
