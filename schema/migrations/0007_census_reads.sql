-- What the reports' census reads beside the admission row. The emergency room's record names the
-- admission it led to (IDNum) and when (AdmDate), as the ER program writes it: an admission without an
-- out-patient visit number whose number stands on an ER record came through the emergency room. The
-- admissions of a day or period are found by their admission date.
ALTER TABLE Patient_Data.tbERMaster ADD COLUMN IDNum VARCHAR(20) NULL;
ALTER TABLE Patient_Data.tbERMaster ADD COLUMN AdmDate TIMESTAMP NULL;
CREATE INDEX ix_tbERMaster_IDNum ON Patient_Data.tbERMaster (IDNum);
CREATE INDEX ix_tbPatient_AdmDate ON Patient_Data.tbPatient (AdmDate);
