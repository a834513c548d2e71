-- The index by which a mother's newborns rooming in with her are found: a room transfer, a discharge
-- and a revoked admission read them inside their transaction, and without it each read went through
-- every confined admission. Nothing else changes; a database that has the index already keeps it. It is
-- built while the workstations go on saving (on PostgreSQL outside a transaction), so the upgrade can
-- run on a database in use.
CREATE INDEX CONCURRENTLY IF NOT EXISTS ix_tbPatient_MotherIDNum ON Patient_Data.tbPatient (MotherIDNum);
