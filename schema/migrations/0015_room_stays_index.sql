-- The index a node of rooms (a station's, an accommodation's) lists its admissions by: each room's
-- admissions with their patients and numbers, so that the list joins a node's admissions to the names,
-- or reads a small node's admissions, from the index alone.
-- Nothing else changes; a database that has the index already keeps it. It is built while the
-- workstations go on saving (on PostgreSQL outside a transaction), so the upgrade can run on a database
-- in use.
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbPatient_Room_Stays ON Patient_Data.tbPatient (RoomID, HospNum, IDNum);
