-- The indexes the patient lists and the name searches go by. A list walks the names' index in its
-- order as far as its limit and tells from indexes alone which admissions each name has, where they
-- are and whether one is marked confidential, reading a patient's and an admission's rows only for the
-- rows it shows: the names' index carries the hospital number, an index of each patient's admissions
-- their dates, numbers, rooms and services, and an index of tbPatient2 the marks (on PostgreSQL also one
-- of the marked admissions alone). A search by the beginning of a last name walks the names' index
-- from the typed letters as typed (stored upper-case), and finds the few others its case-blind match
-- takes (a name stored with small letters) by an index of the names that hold a small letter (on
-- PostgreSQL by their small-letter form).
-- Nothing else changes; a database that has an index already keeps it. The indexes are built while the
-- workstations go on saving (on PostgreSQL outside a transaction), so the upgrade can run on a database
-- in use.
CREATE UNIQUE INDEX CONCURRENTLY IF NOT EXISTS ix_tbPatient2_IDNum_Confidential ON Patient_Data.tbPatient2 (IDNum, Confidential);
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbMaster_Name_HospNum ON Patient_Data.tbMaster (LastName, FirstName, HospNum);
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbPatient_HospNum_Stays ON Patient_Data.tbPatient (HospNum, AdmDate, IDNum, DcrDate, RoomID, ServiceID);
-- @postgresql
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbPatient2_Marked ON Patient_Data.tbPatient2 (IDNum) WHERE Confidential = 1;
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbMaster_LastName_Lower ON Patient_Data.tbMaster (lower(LastName) text_pattern_ops) WHERE LastName <> upper(LastName);
-- @end
-- @sqlite
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbMaster_LastName_Small ON Patient_Data.tbMaster (LastName, FirstName, HospNum) WHERE LastName <> upper(LastName);
-- @end
