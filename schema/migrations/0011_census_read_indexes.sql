-- The indexes the reports' census reads go by. The room an admission held at a moment comes from its
-- last transfer made by then (before its first transfer, the room that one left): the admission's
-- transfers are read from the index in the order of their dates and numbers, never gathered and
-- sorted for each row. The discharge record of an admission is the highest of its own discharge
-- numbers, read from the index alone. Nothing else changes; a database that has an index already
-- keeps it. The indexes are built while the workstations go on saving (on PostgreSQL outside a
-- transaction), so the upgrade can run on a database in use.
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbAdmRoomTransfer_IDNum_Date ON Patient_Data.tbAdmRoomTransfer (IDNum, TransferDate, TransferID);
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbAdmDischarge_idNum_DischargeID ON Patient_Data.tbAdmDischarge (idNum, DischargeID);
