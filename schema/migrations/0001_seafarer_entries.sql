-- A seafarer's employment with the admission (the admission form's seafarer panel).
CREATE TABLE Patient_Data.tbAdmSeafarer (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NULL,
    Vessel VARCHAR(100) NULL,
    Agency VARCHAR(100) NULL,
    SeafarerRank VARCHAR(50) NULL,
    Principal VARCHAR(100) NULL,
    Doctor1 VARCHAR(20) NULL,
    Doctor2 VARCHAR(20) NULL
);
