-- MEDICARE: tables are added with the windows that use them.

-- PhilHealth membership of an admission.
CREATE TABLE MEDICARE.tbMedActual (
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    PHICNum VARCHAR(30),
    MemberType VARCHAR(10)
);
CREATE INDEX ix_tbMedActual_IDNum ON MEDICARE.tbMedActual (IDNum);

-- The CF4 (patient's clinical record of a PhilHealth claim) of an admission, one row per admission,
-- entered through the class library's CF4 entry window. The claim needs every one of the four
-- sections; StationID is where it was entered, EncodedBy and EncodedDate who saved it last and when.
CREATE TABLE MEDICARE.tbCF4 (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    ChiefComplaint VARCHAR(500),
    HistoryOfPresentIllness VARCHAR(2000),
    PhysicalExamination VARCHAR(2000),
    CourseInTheWard VARCHAR(2000),
    StationID VARCHAR(50),
    EncodedBy VARCHAR(10),
    EncodedDate TIMESTAMP NULL
);

-- ---- Admission rules: PhilHealth benefits of an admission and the membership types ----
-- What PhilHealth paid on the admission: room and board, drugs, other charges and the operating room.
-- A stay counts as a PhilHealth confinement when they add up to more than 0.
ALTER TABLE MEDICARE.tbMedActual ADD COLUMN MedRoomBoard NUMERIC(18,2) NULL;
ALTER TABLE MEDICARE.tbMedActual ADD COLUMN MedDrug NUMERIC(18,2) NULL;
ALTER TABLE MEDICARE.tbMedActual ADD COLUMN MedOthers NUMERIC(18,2) NULL;
ALTER TABLE MEDICARE.tbMedActual ADD COLUMN MedOR NUMERIC(18,2) NULL;
CREATE INDEX ix_tbMedActual_PHICNum ON MEDICARE.tbMedActual (PHICNum);

-- PhilHealth membership types by code; Member 1 when the type counts as the member's own claim
-- (0: a dependent's or a non-member's).
CREATE TABLE MEDICARE.tbAdmPHICTable (
    PHICCode VARCHAR(10) NOT NULL PRIMARY KEY,
    PHICDescription VARCHAR(100),
    Member SMALLINT NOT NULL DEFAULT 0
);
