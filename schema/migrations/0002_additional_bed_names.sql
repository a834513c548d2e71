-- The names the hospital's other programs read (billing's room charges among them): the room's count
-- of additional beds in use is Build_File.tbCoRoom.AdditionalBed, and an admission's bed kind is also
-- kept as Patient_Data.tbPatient.AdditionalBed ("0" regular, "1" additional) beside BedKind ('R'/'A'),
-- written in the same statement so that the two never disagree.
ALTER TABLE Build_File.tbCoRoom RENAME COLUMN AdditionalBeds TO AdditionalBed;
ALTER TABLE Patient_Data.tbPatient ADD COLUMN AdditionalBed VARCHAR(1) NULL;
-- A revoked admission is kept whole, this column with the rest.
ALTER TABLE Patient_Data.tbPatient_Revoke ADD COLUMN AdditionalBed VARCHAR(1) NULL;
UPDATE Patient_Data.tbPatient SET AdditionalBed = CASE WHEN BedKind = 'A' THEN '1' ELSE '0' END WHERE BedKind IS NOT NULL;
