-- The PhilHealth member list that the admission form's member search reads (MEDICARE.sp_Med_Memberlist):
-- one row per member, keyed by the PhilHealth number, with the member's PIN where the claims program
-- has it. The claims program keeps it; this program only reads it.
CREATE TABLE IF NOT EXISTS MEDICARE.tbMedMemberList (
    PHICNum VARCHAR(30) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    Address VARCHAR(200),
    EmployerName VARCHAR(100),
    Sex VARCHAR(1),
    MemberType VARCHAR(10),
    BirthDate TIMESTAMP NULL,
    PIN VARCHAR(30)
);
CREATE INDEX ix_tbMedMemberList_LastName ON MEDICARE.tbMedMemberList (LastName);
