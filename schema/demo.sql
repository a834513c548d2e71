-- Demo data: one hospital, its settings, stations, accommodations and rooms.
-- The demo clerks are added by the program itself (their passwords are hashed there).

INSERT INTO Patient_Data.tbHospitalInfo (HospitalID, Company, Address1, Address2, TelNum, ClientName,
    PediaAgeLimit, IsAllowRoomTransferWithPendingRequest, AdditionalRate, HospNumFormat, SeaFarer)
VALUES (1, 'SAN ISIDRO GENERAL HOSPITAL', '1450 Rizal Avenue, Sta. Cruz, Manila', 'Metro Manila 1003',
    '(02) 8711-4200', 'SIGH', 18, 0, '0.5', '000000', 0);

INSERT INTO Patient_Data.tbAdmittingSetup (SetupID, IsAllowEclaimsChecking, IsAllowSupervisorConfirmation,
    isAllowAutoChargeRoom, IsAllowAutoChargeAdmissionKit, AutoChargeAdmissionPackageID)
VALUES (1, 0, 0, 0, 0, 'ADMKIT');

INSERT INTO Patient_Data.tbAdmReportSetup (SetupID) VALUES (1);

INSERT INTO Patient_Data.tbAdmLastNumber (ID, hospnum, IDNum, FileNum, NewBornIDNum, LogSequence)
VALUES (1, 0, 0, 0, 0, 0);

INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('1', 'LastName', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('2', 'FirstName', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('3', 'MiddleName', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('4', 'BirthDate', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('5', 'Gender', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('6', 'CivilStatus', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('7', 'TownProvince', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('8', 'Nationality', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('9', 'Religion', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('10', 'NotifyIncaseOfEmergeny', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('11', 'Informant', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('12', 'Guarantor', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('13', 'HospitalizationPlan', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('14', 'PatientClass', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('15', 'AdmissionType', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('16', 'NoticeOfAdmission', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('17', 'Room', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('18', 'Service', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('19', 'AttendingDr', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('20', 'AdmissionDiagnosis', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('21', 'ChiefComplaint', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('22', 'Precaution', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('23', 'AdmittingImpression', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('24', 'Type of Stay', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('25', 'CF4 Entries', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('26', 'House Street and Barangay', 1);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('27', 'No Balance Biling', 0);
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('28', 'Mobile Number', 1);

INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES ('NS1', 'NURSE STATION 1 - MEDICAL WARD', 'A');
INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES ('NS2', 'NURSE STATION 2 - SURGICAL WARD', 'A');
INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES ('NS3', 'NURSE STATION 3 - PEDIATRICS', 'A');
INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES ('NS4', 'NURSE STATION 4 - OB-GYNE', 'A');

INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, CreditLimitRate) VALUES ('PRV', 'PRIVATE', 'A', 20000);
INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, CreditLimitRate) VALUES ('SPR', 'SEMI-PRIVATE', 'A', 12000);
INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, CreditLimitRate) VALUES ('WRD', 'WARD', 'A', 5000);
INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, CreditLimitRate) VALUES ('SUI', 'SUITE', 'A', 50000);
INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, CreditLimitRate) VALUES ('ICU', 'INTENSIVE CARE UNIT', 'A', NULL);

INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1003', 'STA. CRUZ', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1100', 'QUEZON CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4026', 'CABUYAO', 'LAGUNA');

INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('101', 'NS1', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('102', 'NS1', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('103', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('104', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('105', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('106', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('107', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('108', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('109', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('110', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('111', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('112', 'NS1', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('113', 'NS1', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('114', 'NS1', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('115', 'NS1', 'ICU', 8000, 8000, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('201', 'NS2', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('202', 'NS2', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('203', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('204', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('205', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('206', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('207', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('208', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('209', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('210', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('211', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('212', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('213', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('214', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('215', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('301', 'NS3', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('302', 'NS3', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('303', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('304', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('305', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('306', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('307', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('308', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('309', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('310', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('311', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('312', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('313', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('314', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('315', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('401', 'NS4', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('402', 'NS4', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('403', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('404', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('405', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('406', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('407', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('408', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('409', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('410', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('411', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('412', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('413', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('414', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBeds, RoomStatus) VALUES ('415', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');

-- Code tables of the look-ups and combo lists.
INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('SINGLE', 'Single');
INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('MARRIED', 'Married');
INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('WIDOWED', 'Widow/Widower');
INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('SEPARATED', 'Legally Separated');
INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('ANNULLED', 'Annulled');
INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('CHILD', 'Child');

INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('SPO', 'SPOUSE');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('FAT', 'FATHER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('MOT', 'MOTHER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('SON', 'SON');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('DAU', 'DAUGHTER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('BRO', 'BROTHER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('SIS', 'SISTER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('GRF', 'GRANDFATHER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('GRM', 'GRANDMOTHER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('UNC', 'UNCLE');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('AUN', 'AUNT');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('COU', 'COUSIN');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('GUA', 'GUARDIAN');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('EMP', 'EMPLOYER');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('FRI', 'FRIEND');
INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('SLF', 'SELF');

INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('EP', 'EMPLOYED - PRIVATE SECTOR', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('EG', 'EMPLOYED - GOVERNMENT SECTOR', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('IP', 'INDIVIDUALLY PAYING MEMBER', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('OFW', 'OVERSEAS FILIPINO WORKER', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('LM', 'LIFETIME MEMBER', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('SC', 'SENIOR CITIZEN (RA 10645)', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('SP', 'SPONSORED MEMBER (LGU)', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('IND', 'INDIGENT (NHTS-PR)', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('KAS', 'KASAMBAHAY', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('NM', 'NON-MEMBER', 'A');
INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES ('OWWA', 'OWWA MEMBER (OLD CATEGORY)', 'I');

INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('WALKIN', 'WALK-IN / NOT REFERRED', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('PGH', 'PHILIPPINE GENERAL HOSPITAL', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('JRRMMC', 'JOSE R. REYES MEMORIAL MEDICAL CENTER', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('EAMC', 'EAST AVENUE MEDICAL CENTER', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('QMMC', 'QUIRINO MEMORIAL MEDICAL CENTER', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('SLMC', 'ST. LUKE''S MEDICAL CENTER', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('TMC', 'THE MEDICAL CITY', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('RHU-CAB', 'RURAL HEALTH UNIT - CABUYAO', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('BHC-STC', 'BARANGAY HEALTH CENTER - STA. CRUZ', 'A');
INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES ('PVTCLN', 'PRIVATE CLINIC', 'A');

INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('ADMKIT', 'ADMISSION KIT', 850, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('NSD', 'NORMAL SPONTANEOUS DELIVERY PACKAGE', 18000, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('CS', 'CESAREAN SECTION PACKAGE', 45000, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('APPY', 'APPENDECTOMY PACKAGE', 55000, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('LCHOLE', 'LAPAROSCOPIC CHOLECYSTECTOMY PACKAGE', 95000, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('CATA', 'CATARACT SURGERY PACKAGE', 38000, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('DENGUE', 'DENGUE FEVER PACKAGE', 16000, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('CAP', 'COMMUNITY-ACQUIRED PNEUMONIA PACKAGE', 15500, 'A');
INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('NBC', 'NEWBORN CARE PACKAGE', 1750, 'A');

INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('ER', 'EMERGENCY', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('OPD', 'OUT-PATIENT DEPARTMENT', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('DIR', 'DIRECT ADMISSION', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('ELEC', 'ELECTIVE SURGERY', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('TRF', 'TRANSFER FROM OTHER HOSPITAL', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('NB', 'NEWBORN (IN-HOUSE DELIVERY)', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('OB', 'OBSTETRIC / LABOR', 'A');
INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES ('RA', 'READMISSION WITHIN 30 DAYS', 'A');

INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES ('DRORD', 'ATTENDING PHYSICIAN''S ORDER', 'A');
INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES ('ERE', 'EMERGENCY ROOM ENDORSEMENT', 'A');
INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES ('OPDE', 'OPD ENDORSEMENT', 'A');
INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES ('PHONE', 'BY TELEPHONE', 'A');
INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES ('RES', 'ROOM RESERVATION', 'A');
INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES ('WALK', 'WALK-IN', 'A');

INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('PAY', 'PRIVATE / PAYING', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('PHIC', 'PHILHEALTH MEMBER', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('HMO', 'HMO / CORPORATE ACCOUNT', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('SC', 'SENIOR CITIZEN', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('PWD', 'PERSON WITH DISABILITY', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('SVC', 'SERVICE / CHARITY', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('EMP', 'HOSPITAL EMPLOYEE', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('EMPD', 'EMPLOYEE DEPENDENT', 'A');

INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES ('REG', 'REGULAR CONFINEMENT', 'A');
INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES ('OBS', 'OBSERVATION (LESS THAN 24 HOURS)', 'A');
INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES ('DS', 'DAY SURGERY', 'A');
INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES ('WB', 'WELL BABY / BOARDER', 'A');
INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES ('LTC', 'LONG-TERM CARE', 'A');

-- Staff without a log-in here (nurses and billing); the employee look-up lists them. Their hash is of a
-- random secret that was thrown away, so nobody can log in as them.
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleInitial, PasswordHash, AllowSettings, Status) VALUES ('2001', 'Dela Cruz', 'Juana', 'P', '$argon2id$v=19$m=65536,t=2,p=1$3Z4TGSSxnd2CFmxUpVlgcw$fDEuc5kE4b1IGiBKfD36rjWsR5WqVReKKOTRzN5W/gk', 0, 'A');
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleInitial, PasswordHash, AllowSettings, Status) VALUES ('2002', 'Bautista', 'Ramon', 'L', '$argon2id$v=19$m=65536,t=2,p=1$3Z4TGSSxnd2CFmxUpVlgcw$fDEuc5kE4b1IGiBKfD36rjWsR5WqVReKKOTRzN5W/gk', 0, 'A');
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleInitial, PasswordHash, AllowSettings, Status) VALUES ('2003', 'Villanueva', 'Cristina', 'M', '$argon2id$v=19$m=65536,t=2,p=1$3Z4TGSSxnd2CFmxUpVlgcw$fDEuc5kE4b1IGiBKfD36rjWsR5WqVReKKOTRzN5W/gk', 0, 'A');
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleInitial, PasswordHash, AllowSettings, Status) VALUES ('2004', 'Garcia', 'Rodel', 'S', '$argon2id$v=19$m=65536,t=2,p=1$3Z4TGSSxnd2CFmxUpVlgcw$fDEuc5kE4b1IGiBKfD36rjWsR5WqVReKKOTRzN5W/gk', 0, 'A');
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleInitial, PasswordHash, AllowSettings, Status) VALUES ('2005', 'Mendoza', 'Liza', 'T', '$argon2id$v=19$m=65536,t=2,p=1$3Z4TGSSxnd2CFmxUpVlgcw$fDEuc5kE4b1IGiBKfD36rjWsR5WqVReKKOTRzN5W/gk', 0, 'I');
