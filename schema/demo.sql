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
