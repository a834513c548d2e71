-- Station: tables are added with the windows that use them.

-- Discharge notices written by the nursing stations (several may exist for one admission).
CREATE TABLE Station.tbNurseDischargeNotice (
    NoticeID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    NoticeDate TIMESTAMP NULL,
    RecordStatus VARCHAR(1),
    BilledDate TIMESTAMP NULL,
    PaidDate TIMESTAMP NULL,
    NurseID VARCHAR(10),
    Remarks VARCHAR(200)
);
CREATE INDEX ix_tbNurseDischargeNotice_IDNum ON Station.tbNurseDischargeNotice (IDNum);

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
