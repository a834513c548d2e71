-- The code tables behind the admission form's look-ups that the base files lack: religions (which the
-- reports name too), nationalities and allergies, each a code and its name with a status ('A' in use).
CREATE TABLE Build_File.tbCoReligion (
    ReligionID VARCHAR(10) NOT NULL PRIMARY KEY,
    Religion VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);
CREATE TABLE Build_File.tbCoNationality (
    NationalityID VARCHAR(10) NOT NULL PRIMARY KEY,
    Nationality VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);
CREATE TABLE Build_File.tbCoAllergy (
    AllergyID VARCHAR(10) NOT NULL PRIMARY KEY,
    Allergy VARCHAR(100),
    Status VARCHAR(1) DEFAULT 'A'
);
-- The kind of account a company is: 'I' an insurer or HMO, 'S' employees' medicine only, anything
-- else (NULL included) a company that pays for its people.
ALTER TABLE Build_File.tbCoCompany ADD COLUMN AccountType VARCHAR(1) NULL;
-- A doctor affiliated with the hospital ('1'); '0' a doctor who is not. The doctor look-up keeps to
-- affiliated doctors where the hospital's setting asks for it; a doctor not marked counts as affiliated.
ALTER TABLE Build_File.tbCoDoctor ADD COLUMN Affiliated VARCHAR(1) NULL DEFAULT '1';
UPDATE Build_File.tbCoDoctor SET Affiliated = '1' WHERE Affiliated IS NULL;
-- Look-ups by name: towns and provinces are searched by what they contain.
CREATE INDEX ix_tbCoAddress_Town ON Build_File.tbCoAddress (Town);
-- The kitchen's remark that goes with a diet (the admission form puts it beside a diet chosen).
ALTER TABLE Build_File.tbCoDiet ADD COLUMN Remark VARCHAR(200) NULL;
