-- The patients who have or had an admission marked confidential (tbPatient2.Confidential 1), with their
-- names as tbMaster holds them: the lists that order a masked row by its mask find the confidential
-- patients whose names can fall inside their limit by these names, rather than by looking up the
-- patient and the name of every confidential admission on file. The database keeps the table itself,
-- whoever writes (this program or the hospital's others): a row comes when an admission is marked, when
-- a marked admission is given to a patient, and follows the patient's names. A row is never taken away
-- (an admission no longer marked, a patient gone): the lists read it only to find whom to look at, and
-- ask the patient's own rows who is confidential. Made again from the admissions on file, so that an
-- upgrade run twice changes nothing.
CREATE TABLE IF NOT EXISTS Patient_Data.tbQuorvandeConfidentialPatient (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_tbQuorvandeConfidentialPatient_Name ON Patient_Data.tbQuorvandeConfidentialPatient (LastName, FirstName);
-- @sqlite
CREATE TRIGGER IF NOT EXISTS Patient_Data.trQuorvandeConfidentialStayAdded AFTER INSERT ON tbPatient2
FOR EACH ROW WHEN NEW.Confidential = 1
BEGIN
    INSERT INTO tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
    SELECT P.HospNum, M.LastName, M.FirstName FROM tbPatient P LEFT OUTER JOIN tbMaster M ON M.HospNum = P.HospNum
    WHERE P.IDNum = NEW.IDNum
    ON CONFLICT (HospNum) DO UPDATE SET LastName = excluded.LastName, FirstName = excluded.FirstName;
END;
CREATE TRIGGER IF NOT EXISTS Patient_Data.trQuorvandeConfidentialStayMarked AFTER UPDATE OF Confidential, IDNum ON tbPatient2
FOR EACH ROW WHEN NEW.Confidential = 1
BEGIN
    INSERT INTO tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
    SELECT P.HospNum, M.LastName, M.FirstName FROM tbPatient P LEFT OUTER JOIN tbMaster M ON M.HospNum = P.HospNum
    WHERE P.IDNum = NEW.IDNum
    ON CONFLICT (HospNum) DO UPDATE SET LastName = excluded.LastName, FirstName = excluded.FirstName;
END;
CREATE TRIGGER IF NOT EXISTS Patient_Data.trQuorvandeConfidentialAdmissionAdded AFTER INSERT ON tbPatient
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM tbPatient2 F2 WHERE F2.IDNum = NEW.IDNum AND F2.Confidential = 1)
BEGIN
    INSERT INTO tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
    SELECT NEW.HospNum, M.LastName, M.FirstName FROM (SELECT 1) LEFT OUTER JOIN tbMaster M ON M.HospNum = NEW.HospNum
    WHERE 1 = 1
    ON CONFLICT (HospNum) DO UPDATE SET LastName = excluded.LastName, FirstName = excluded.FirstName;
END;
CREATE TRIGGER IF NOT EXISTS Patient_Data.trQuorvandeConfidentialAdmissionMoved AFTER UPDATE OF HospNum, IDNum ON tbPatient
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM tbPatient2 F2 WHERE F2.IDNum = NEW.IDNum AND F2.Confidential = 1)
BEGIN
    INSERT INTO tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
    SELECT NEW.HospNum, M.LastName, M.FirstName FROM (SELECT 1) LEFT OUTER JOIN tbMaster M ON M.HospNum = NEW.HospNum
    WHERE 1 = 1
    ON CONFLICT (HospNum) DO UPDATE SET LastName = excluded.LastName, FirstName = excluded.FirstName;
END;
CREATE TRIGGER IF NOT EXISTS Patient_Data.trQuorvandeConfidentialPatientAdded AFTER INSERT ON tbMaster
FOR EACH ROW
BEGIN
    UPDATE tbQuorvandeConfidentialPatient SET LastName = NEW.LastName, FirstName = NEW.FirstName
    WHERE HospNum = NEW.HospNum;
END;
CREATE TRIGGER IF NOT EXISTS Patient_Data.trQuorvandeConfidentialPatientNamed AFTER UPDATE OF HospNum, LastName, FirstName ON tbMaster
FOR EACH ROW
BEGIN
    UPDATE tbQuorvandeConfidentialPatient SET LastName = NEW.LastName, FirstName = NEW.FirstName
    WHERE HospNum = NEW.HospNum;
END;
-- @end
-- @postgresql
-- The functions run as their owner (the account that upgraded the database), so that the hospital's
-- other programs need no right of their own on the table to save as they always have.
CREATE OR REPLACE FUNCTION Patient_Data.fnQuorvandeConfidentialStay() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NEW.Confidential = 1 THEN
        INSERT INTO Patient_Data.tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
        SELECT P.HospNum, M.LastName, M.FirstName FROM Patient_Data.tbPatient P
        LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = NEW.IDNum
        ON CONFLICT (HospNum) DO UPDATE SET LastName = EXCLUDED.LastName, FirstName = EXCLUDED.FirstName;
    END IF;
    RETURN NULL;
END
$$;
CREATE OR REPLACE FUNCTION Patient_Data.fnQuorvandeConfidentialAdmission() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Patient_Data.tbPatient2 F2 WHERE F2.IDNum = NEW.IDNum AND F2.Confidential = 1) THEN
        INSERT INTO Patient_Data.tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
        SELECT NEW.HospNum, M.LastName, M.FirstName FROM (SELECT 1) O
        LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = NEW.HospNum
        ON CONFLICT (HospNum) DO UPDATE SET LastName = EXCLUDED.LastName, FirstName = EXCLUDED.FirstName;
    END IF;
    RETURN NULL;
END
$$;
CREATE OR REPLACE FUNCTION Patient_Data.fnQuorvandeConfidentialPatient() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    UPDATE Patient_Data.tbQuorvandeConfidentialPatient SET LastName = NEW.LastName, FirstName = NEW.FirstName
    WHERE HospNum = NEW.HospNum;
    RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS trQuorvandeConfidentialStay ON Patient_Data.tbPatient2;
CREATE TRIGGER trQuorvandeConfidentialStay AFTER INSERT OR UPDATE OF Confidential, IDNum ON Patient_Data.tbPatient2
FOR EACH ROW EXECUTE FUNCTION Patient_Data.fnQuorvandeConfidentialStay();
DROP TRIGGER IF EXISTS trQuorvandeConfidentialAdmission ON Patient_Data.tbPatient;
CREATE TRIGGER trQuorvandeConfidentialAdmission AFTER INSERT OR UPDATE OF HospNum, IDNum ON Patient_Data.tbPatient
FOR EACH ROW EXECUTE FUNCTION Patient_Data.fnQuorvandeConfidentialAdmission();
DROP TRIGGER IF EXISTS trQuorvandeConfidentialPatient ON Patient_Data.tbMaster;
CREATE TRIGGER trQuorvandeConfidentialPatient AFTER INSERT OR UPDATE OF HospNum, LastName, FirstName ON Patient_Data.tbMaster
FOR EACH ROW EXECUTE FUNCTION Patient_Data.fnQuorvandeConfidentialPatient();
-- @end
INSERT INTO Patient_Data.tbQuorvandeConfidentialPatient (HospNum, LastName, FirstName)
SELECT P.HospNum, MAX(M.LastName), MAX(M.FirstName) FROM Patient_Data.tbPatient2 P2
INNER JOIN Patient_Data.tbPatient P ON P.IDNum = P2.IDNum
LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum
WHERE P2.Confidential = 1 GROUP BY P.HospNum
ON CONFLICT (HospNum) DO UPDATE SET LastName = EXCLUDED.LastName, FirstName = EXCLUDED.FirstName;
