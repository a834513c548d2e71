-- Demo data: one hospital, its settings, stations, accommodations and rooms.
-- The demo clerks are added by the program itself (their passwords are hashed there).

INSERT INTO Patient_Data.tbHospitalInfo (HospitalID, Company, Address1, Address2, TelNum, ClientName,
    PediaAgeLimit, IsAllowRoomTransferWithPendingRequest, AdditionalRate, HospNumFormat, SeaFarer)
VALUES (1, 'SAN ISIDRO GENERAL HOSPITAL', '1450 Rizal Avenue, Sta. Cruz, Manila', 'Metro Manila 1003',
    '(02) 8711-4200', 'SIGH', 18, 0, '0.5', '000000', 0);

-- E-claims checking is on (Admission, Check Member Eligibility), and a patient is discharged only once
-- the billing section has billed the stay.
INSERT INTO Patient_Data.tbAdmittingSetup (SetupID, IsAllowEclaimsChecking, IsAllowSupervisorConfirmation,
    isAllowAutoChargeRoom, IsAllowAutoChargeAdmissionKit, isAllowDischargewithoutBillingDate,
    AutoChargeAdmissionPackageID)
VALUES (1, 1, 0, 0, 0, 0, 'ADMKIT');

INSERT INTO Patient_Data.tbAdmReportSetup (SetupID) VALUES (1);

UPDATE Patient_Data.tbAdmLastNumber SET hospnum = 0, IDNum = 0, FileNum = 0, NewBornIDNum = 0, LogSequence = 0
WHERE ID = 1;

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
INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('25', 'CF4 Entries', 1);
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

-- Towns and provinces by zip code: the patients' three, and others in the same provinces and towns of
-- the same first word, so the address look-up finds one (4027), several (LAGUNA, SAN) or none (9999).
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1003', 'STA. CRUZ', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1100', 'QUEZON CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4026', 'CABUYAO', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1000', 'ERMITA', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1004', 'MALATE', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1005', 'SAN MIGUEL', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1006', 'BINONDO', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1008', 'SAMPALOC', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1009', 'STA. ANA', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1012', 'TONDO', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1016', 'STA. MESA', 'MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1200', 'MAKATI CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1300', 'PASAY CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1400', 'CALOOCAN CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1500', 'SAN JUAN CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1550', 'MANDALUYONG CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1600', 'PASIG CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1700', 'PARAÑAQUE CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1740', 'LAS PIÑAS CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1800', 'MARIKINA CITY', 'METRO MANILA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1850', 'SAN MATEO', 'RIZAL');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1870', 'ANTIPOLO CITY', 'RIZAL');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1900', 'CAINTA', 'RIZAL');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('2000', 'SAN FERNANDO CITY', 'PAMPANGA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('2600', 'BAGUIO CITY', 'BENGUET');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('3000', 'MALOLOS CITY', 'BULACAN');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('3023', 'SAN JOSE DEL MONTE CITY', 'BULACAN');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4000', 'SAN PABLO CITY', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4009', 'STA. CRUZ', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4023', 'SAN PEDRO', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4024', 'BIÑAN', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4030', 'LOS BAÑOS', 'LAGUNA');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4102', 'BACOOR', 'CAVITE');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4103', 'IMUS', 'CAVITE');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4114', 'DASMARIÑAS', 'CAVITE');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4200', 'BATANGAS CITY', 'BATANGAS');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4217', 'LIPA CITY', 'BATANGAS');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('6000', 'CEBU CITY', 'CEBU');
INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('8000', 'DAVAO CITY', 'DAVAO DEL SUR');

INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('101', 'NS1', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('102', 'NS1', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('103', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('104', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('105', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('106', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('107', 'NS1', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('108', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('109', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('110', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('111', 'NS1', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('112', 'NS1', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('113', 'NS1', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('114', 'NS1', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('115', 'NS1', 'ICU', 8000, 8000, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('201', 'NS2', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('202', 'NS2', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('203', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('204', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('205', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('206', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('207', 'NS2', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('208', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('209', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('210', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('211', 'NS2', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('212', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('213', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('214', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('215', 'NS2', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('301', 'NS3', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('302', 'NS3', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('303', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('304', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('305', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('306', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('307', 'NS3', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('308', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('309', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('310', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('311', 'NS3', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('312', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('313', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('314', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('315', 'NS3', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('401', 'NS4', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('402', 'NS4', 'SUI', 6500, 6500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('403', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('404', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('405', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('406', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('407', 'NS4', 'PRV', 3500, 3500, 1, 1, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('408', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('409', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('410', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('411', 'NS4', 'SPR', 2200, 2200, 2, 2, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('412', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('413', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('414', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');
INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES ('415', 'NS4', 'WRD', 900, 900, 4, 4, 0, 'VC');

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

-- The automatic charges of a new admission (switched off in the demo's admitting setup).
INSERT INTO Billing.tbAutoMiscellaneousCharge (ChargeID, RevenueID, Description, Amount, Status) VALUES ('ADMKIT', 'CS', 'ADMISSION KIT', 350, 'A');
INSERT INTO Billing.tbAutoMiscellaneousCharge (ChargeID, RevenueID, Description, Amount, Status) VALUES ('ROOM', 'RB', 'ROOM AND BOARD', NULL, 'A');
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

-- Doctors, services and a ward of admitted patients (the main window's lists).
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR001', 'VILLANUEVA', 'RAMON', 'SANTOS', 'INTERNAL MEDICINE', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR002', 'DIMACULANGAN', 'TERESITA', 'REYES', 'PEDIATRICS', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR003', 'MAGBANUA', 'ERNESTO', 'LOPEZ', 'GENERAL SURGERY', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR004', 'PANGILINAN', 'MARICEL', 'CRUZ', 'OBSTETRICS-GYNECOLOGY', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR005', 'SALVADOR', 'ANTONIO', 'DIZON', 'CARDIOLOGY', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR006', 'ESGUERRA', 'LOURDES', 'MERCADO', 'INTERNAL MEDICINE', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR007', 'BUENAVENTURA', 'JOSE MARI', 'TORRES', 'ORTHOPEDICS', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR008', 'LACSON', 'CRISTINA', 'AQUINO', 'PULMONOLOGY', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR009', 'TOLENTINO', 'RAFAEL', 'GARCIA', 'GENERAL SURGERY', 'A');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES ('DR010', 'MACAPAGAL', 'ELENA', 'RIVERA', 'NEPHROLOGY', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('MED', 'MEDICINE', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('SUR', 'SURGERY', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('PED', 'PEDIATRICS', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('16', 'OBSTETRICS', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('GYN', 'GYNECOLOGY', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('ORT', 'ORTHOPEDICS', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('CAR', 'CARDIOLOGY', 'A');
INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('13', 'NEWBORN', 'A');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000101', 'DELA CRUZ', 'JUAN', 'SANTOS', 'M', '1958-03-14 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. 310', '1003', '09171234567', NULL, 'SC-005000', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000102', 'SANTOS', 'MARIA LOURDES', 'REYES', 'F', '1972-07-02 00:00:00', 'S', '45 MABINI ST.', 'BRGY. BAGONG SILANG', '1100', '09171242486', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000103', 'REYES', 'JOSE RIZALDO', 'GARCIA', 'M', '1985-11-23 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. PULO', '4026', '09171250405', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000104', 'GARCIA', 'ANA MARIE', 'MENDOZA', 'F', '1990-01-30 00:00:00', 'M', '12 LUNA ST.', 'BRGY. SAN ISIDRO', '1003', '09171258324', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000105', 'MENDOZA', 'ROBERTO', 'BAUTISTA', 'M', '1949-05-09 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. MAMATID', '1100', '09171266243', NULL, 'SC-005004', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000106', 'BAUTISTA', 'CARMELITA', 'VILLAR', 'F', '1963-09-17 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. 310', '4026', '09171274162', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000107', 'PEÑA', 'FRANCISCO', 'DELOS SANTOS', 'M', '1977-02-21 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. BAGONG SILANG', '1003', '09171282081', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000108', 'NUÑEZ', 'MARIA CONCEPCION', 'ABAD', 'F', '1981-12-05 00:00:00', 'S', '45 MABINI ST.', 'BRGY. PULO', '1100', '09171290000', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000109', 'O''HARA', 'PATRICIA', 'LIM', 'F', '1969-06-11 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. SAN ISIDRO', '4026', '09171297919', NULL, 'SC-005008', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000110', 'AQUINO', 'BENIGNO', 'CASTRO', 'M', '1955-08-27 00:00:00', 'M', '12 LUNA ST.', 'BRGY. MAMATID', '1003', '09171305838', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000111', 'CASTILLO', 'ROSARIO', 'FLORES', 'F', '1988-04-03 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. 310', '1100', '09171313757', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000112', 'DE GUZMAN', 'EMMANUEL', 'PASCUAL', 'M', '1995-10-19 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. BAGONG SILANG', '4026', '09171321676', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000113', 'NAVARRO', 'LIGAYA', 'SORIANO', 'F', '1974-03-08 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. PULO', '1003', '09171329595', NULL, 'SC-005012', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000114', 'SORIANO', 'DANILO', 'MALLARI', 'M', '1966-01-15 00:00:00', 'S', '45 MABINI ST.', 'BRGY. SAN ISIDRO', '1100', '09171337514', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000115', 'FERNANDEZ', 'KRISTINE JOY', 'OCAMPO', 'F', '2001-07-24 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. MAMATID', '4026', '09171345433', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000116', 'LOPEZ', 'ARNEL', 'CORPUZ', 'M', '1979-09-30 00:00:00', 'M', '12 LUNA ST.', 'BRGY. 310', '1003', '09171353352', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000117', 'MANALO', 'ESPERANZA', 'DUMLAO', 'F', '1947-11-02 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. BAGONG SILANG', '1100', '09171361271', NULL, 'SC-005016', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000118', 'ESPIRITU', 'GABRIEL', 'IBARRA', 'M', '2019-05-16 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. PULO', '4026', '09171369190', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000119', 'ZAMORA', 'ANGELICA', 'TORRES', 'F', '2015-02-28 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. SAN ISIDRO', '1003', '09171377109', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000120', 'MALLARI', 'RENATO', 'AGUILAR', 'M', '1960-12-12 00:00:00', 'S', '45 MABINI ST.', 'BRGY. MAMATID', '1100', '09171385028', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000121', 'TORRES', 'MARICAR', 'RIVERA', 'F', '1993-08-06 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. 310', '4026', '09171392947', NULL, 'SC-005020', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000122', 'RIVERA', 'NOEL', 'DIZON', 'M', '1984-04-18 00:00:00', 'M', '12 LUNA ST.', 'BRGY. BAGONG SILANG', '1003', '09171400866', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000123', 'FLORES', 'IMELDA', 'GONZALES', 'F', '1952-10-10 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. PULO', '1100', '09171408785', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000124', 'CORPUZ', 'ALFREDO', 'LACSON', 'M', '1971-06-29 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. SAN ISIDRO', '4026', '09171416704', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000125', 'DIZON', 'JASMINE', 'MERCADO', 'F', '1998-03-12 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. MAMATID', '1003', '09171424623', NULL, 'SC-005024', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000126', 'MERCADO', 'TEODORO', 'SALAZAR', 'M', '1945-09-04 00:00:00', 'S', '45 MABINI ST.', 'BRGY. 310', '1100', '09171432542', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000127', 'AGUILAR', 'REGINA', 'VILLANUEVA', 'F', '1987-12-21 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. BAGONG SILANG', '4026', '09171440461', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000128', 'GONZALES', 'MARK ANTHONY', 'CRUZ', 'M', '2008-11-11 00:00:00', 'M', '12 LUNA ST.', 'BRGY. PULO', '1003', '09171448380', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000129', 'SALAZAR', 'FLORDELIZA', 'RAMOS', 'F', '1976-05-25 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. SAN ISIDRO', '1100', '09171456299', NULL, 'SC-005028', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000130', 'RAMOS', 'VICENTE', 'ESTRADA', 'M', '1968-02-07 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. MAMATID', '4026', '09171464218', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000131', 'IBARRA', 'CRISTINA', 'PEÑARANDA', 'F', '1991-09-14 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. 310', '1003', '09171472137', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000132', 'PASCUAL', 'EDUARDO', 'VALDEZ', 'M', '1959-07-20 00:00:00', 'S', '45 MABINI ST.', 'BRGY. BAGONG SILANG', '1100', '09171480056', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000133', 'VALDEZ', 'NORMA', 'PADILLA', 'F', '1957-04-01 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. PULO', '4026', '09171487975', NULL, 'SC-005032', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000134', 'PADILLA', 'JERICHO', 'SANTIAGO', 'M', '2012-06-30 00:00:00', 'M', '12 LUNA ST.', 'BRGY. SAN ISIDRO', '1003', '09171495894', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000135', 'SANTIAGO', 'AMPARO', 'DE LEON', 'F', '1950-01-19 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. MAMATID', '1100', '09171503813', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000136', 'DE LEON', 'RICARDO', 'MACARAEG', 'M', '1982-08-08 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. 310', '4026', '09171511732', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000137', 'MACARAEG', 'JOCELYN', 'TAN', 'F', '1996-11-27 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. BAGONG SILANG', '1003', '09171519651', NULL, 'SC-005036', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000138', 'TAN', 'WILFREDO', 'CHUA', 'M', '1973-03-03 00:00:00', 'S', '45 MABINI ST.', 'BRGY. PULO', '1100', '09171527570', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000139', 'GATCHALIAN', 'BABY BOY', 'SANTOS', 'M', '2026-12-05 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. SAN ISIDRO', '4026', '09171535489', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000140', 'DUMLAO', 'PERLA', 'ABELLA', 'F', '1964-10-31 00:00:00', 'M', '12 LUNA ST.', 'BRGY. MAMATID', '1003', '09171543408', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000141', 'ESTRADA', 'JOSEPH', 'EJERCITO', 'M', '1961-04-19 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. 310', '1100', '09171551327', 'B', 'SC-005040', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000142', 'ABELLA', 'ROSALINDA', 'YAP', 'F', '1980-02-14 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. BAGONG SILANG', '4026', '09171559246', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000143', 'YAP', 'HENRY', 'GO', 'M', '1975-12-30 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. PULO', '1003', '09171567165', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000144', 'CHUA', 'MELISSA', 'ONG', 'F', '1999-05-05 00:00:00', 'S', '45 MABINI ST.', 'BRGY. SAN ISIDRO', '1100', '09171575084', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000145', 'ONG', 'RAYMOND', 'LIM', 'M', '1970-09-09 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. MAMATID', '4026', '09171583003', NULL, 'SC-005044', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000146', 'LIM', 'GRACE', 'SY', 'F', '1986-07-07 00:00:00', 'M', '12 LUNA ST.', 'BRGY. 310', '1003', '09171590922', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000147', 'SY', 'ANDRES', 'TIU', 'M', '1953-03-23 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. BAGONG SILANG', '1100', '09171598841', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000148', 'TIU', 'VIRGINIA', 'CO', 'F', '1944-06-16 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. PULO', '4026', '09171606760', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000149', 'CO', 'BENJAMIN', 'UY', 'M', '1990-10-01 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. SAN ISIDRO', '1003', '09171614679', NULL, 'SC-005048', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000150', 'UY', 'JENNIFER', 'KO', 'F', '2003-01-22 00:00:00', 'S', '45 MABINI ST.', 'BRGY. MAMATID', '1100', '09171622598', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000151', 'VILLAR', 'MANUEL', 'PEÑA', 'M', '1948-12-25 00:00:00', 'S', '789 BONIFACIO ST.', 'BRGY. 310', '4026', '09171630517', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000152', 'DELOS SANTOS', 'CORAZON', 'QUIZON', 'F', '1967-08-30 00:00:00', 'M', '12 LUNA ST.', 'BRGY. BAGONG SILANG', '1003', '09171638436', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000153', 'QUIZON', 'DOLORES', 'DE VERA', 'F', '1956-02-02 00:00:00', 'S', '56 DEL PILAR ST.', 'BRGY. PULO', '1100', '09171646355', NULL, 'SC-005052', 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000154', 'DE VERA', 'ROMEO', 'PEREZ', 'M', '1989-11-04 00:00:00', 'S', '8 P. BURGOS ST.', 'BRGY. SAN ISIDRO', '4026', '09171654274', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000155', 'PEREZ', 'LEONORA', 'ABAD', 'F', '1978-06-13 00:00:00', 'M', '123 RIZAL AVE.', 'BRGY. MAMATID', '1003', '09171662193', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026101', '000101', '2026-11-25 06:00:00', NULL, NULL, '102', 'MED', 'DR001', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026102', '000102', '2026-12-02 11:13:00', NULL, NULL, '103', 'CAR', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026103', '000103', '2026-12-09 16:26:00', NULL, NULL, '104', 'MED', 'DR007', 'MAXICARE', NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026104', '000104', '2026-11-27 06:39:00', NULL, NULL, '403', 'GYN', 'DR004', NULL, 'OPD-2026-04411', '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026105', '000105', '2026-12-04 11:52:00', NULL, NULL, '105', 'MED', 'DR003', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026106', '000106', '2026-12-11 16:05:00', NULL, '2026-12-12 16:20:00', '108', 'CAR', 'DR006', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026107', '000107', '2026-11-29 06:18:00', NULL, NULL, '108', 'MED', 'DR009', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026108', '000108', '2026-12-06 11:31:00', NULL, NULL, '404', 'GYN', 'DR004', 'INTELLICARE', NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026109', '000109', '2026-12-13 00:20:00', NULL, NULL, '110', 'MED', 'DR005', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026110', '000110', '2026-12-01 06:57:00', NULL, NULL, '112', 'CAR', 'DR008', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026111', '000111', '2026-12-08 11:10:00', NULL, NULL, '405', '16', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026112', '000112', '2026-11-26 16:23:00', NULL, NULL, '112', 'CAR', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026113', '000113', '2026-12-03 06:36:00', NULL, NULL, '112', 'MED', 'DR007', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026114', '000114', '2026-12-10 11:49:00', NULL, NULL, '115', 'CAR', 'DR010', 'PHILCARE', NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026115', '000115', '2026-11-28 16:02:00', NULL, NULL, '408', '16', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026116', '000116', '2026-12-05 06:15:00', NULL, NULL, '201', 'ORT', 'DR006', NULL, 'ER-2026-08812', '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026117', '000117', '2026-12-13 00:05:00', NULL, NULL, '203', 'SUR', 'DR009', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026118', '000118', '2026-11-30 16:41:00', NULL, '2026-12-13 09:10:00', '301', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026119', '000119', '2026-12-07 06:54:00', NULL, NULL, '303', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026120', '000120', '2026-11-25 11:07:00', NULL, NULL, '204', 'ORT', 'DR008', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026121', '000121', '2026-12-02 16:20:00', NULL, NULL, '409', '16', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026122', '000122', '2026-12-09 06:33:00', NULL, NULL, '206', 'ORT', 'DR004', 'MEDICARD', NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026123', '000123', '2026-11-27 11:46:00', NULL, NULL, '208', 'SUR', 'DR007', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026124', '000124', '2026-12-04 16:59:00', NULL, NULL, '209', 'ORT', 'DR010', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026125', '000125', '2026-12-13 00:10:00', NULL, NULL, '412', '16', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026126', '000126', '2026-11-29 11:25:00', NULL, NULL, '209', 'ORT', 'DR006', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026127', '000127', '2026-12-06 16:38:00', NULL, '2026-12-12 14:00:00', '412', '16', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026128', '000128', '2026-12-13 00:35:00', NULL, NULL, '305', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026129', '000129', '2026-12-01 11:04:00', NULL, NULL, '413', '16', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026130', '000130', '2026-12-08 16:17:00', NULL, NULL, '212', 'ORT', 'DR008', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026131', '000131', '2026-11-26 06:30:00', NULL, NULL, '212', 'SUR', 'DR001', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026132', '000132', '2026-12-03 11:43:00', NULL, NULL, '213', 'ORT', 'DR004', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026133', '000133', '2026-12-10 16:56:00', NULL, NULL, '215', 'SUR', 'DR007', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026134', '000134', '2026-11-28 06:09:00', NULL, NULL, '308', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026135', '000135', '2026-12-05 11:22:00', NULL, NULL, '308', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026136', '000136', '2026-12-12 16:35:00', NULL, NULL, '310', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026137', '000137', '2026-11-30 06:48:00', NULL, NULL, '312', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026138', '000138', '2026-12-07 11:01:00', NULL, NULL, '312', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026139', '000139', '2026-12-05 14:20:00', NULL, NULL, '401', '13', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026140', '000140', '2026-12-02 06:27:00', NULL, NULL, '313', 'PED', 'DR002', NULL, NULL, '1001', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026141', '000141', '2026-11-20 12:40:00', '2026-12-01 09:20:00', '2026-12-01 08:00:00', '205', 'SUR', 'DR001', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026142', '000142', '2026-11-21 13:47:00', '2026-12-04 10:31:00', '2026-12-04 08:00:00', '208', 'SUR', 'DR002', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026143', '000143', '2026-11-22 14:54:00', '2026-12-07 11:42:00', '2026-12-07 08:00:00', '207', 'SUR', 'DR003', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026144', '000144', '2026-11-23 15:01:00', '2026-12-10 12:53:00', '2026-12-10 08:00:00', '412', '16', 'DR004', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026145', '000145', '2026-11-24 16:08:00', '2026-12-03 13:04:00', '2026-12-03 08:00:00', '304', 'PED', 'DR005', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026146', '000146', '2026-11-10 08:15:00', '2026-12-06 14:15:00', '2026-12-06 08:00:00', '412', '16', 'DR006', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026147', '000147', '2026-11-11 09:22:00', '2026-12-09 15:26:00', '2026-12-09 08:00:00', '302', 'PED', 'DR007', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026148', '000148', '2026-11-12 10:29:00', '2026-12-02 16:37:00', '2026-12-02 08:00:00', '309', 'PED', 'DR008', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026149', '000149', '2026-11-13 11:36:00', '2026-12-05 09:48:00', '2026-12-05 08:00:00', '405', '16', 'DR009', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026150', '000150', '2026-11-14 12:43:00', '2026-12-08 10:59:00', '2026-12-08 08:00:00', '215', 'SUR', 'DR010', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026151', '000151', '2026-11-15 13:50:00', '2026-12-01 11:10:00', '2026-12-01 08:00:00', '411', '16', 'DR001', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026152', '000152', '2026-11-16 14:57:00', '2026-12-04 12:21:00', '2026-12-04 08:00:00', '412', '16', 'DR002', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026153', '000153', '2026-11-17 15:04:00', '2026-12-07 13:32:00', '2026-12-07 08:00:00', '309', 'PED', 'DR003', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026154', '000154', '2026-11-18 16:11:00', '2026-12-13 07:10:00', '2026-12-13 06:30:00', '410', '16', 'DR004', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026155', '000155', '2026-11-19 08:18:00', '2026-12-13 08:30:00', '2026-12-13 07:45:00', '108', 'MED', 'DR005', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026156', '000101', '2025-03-10 10:15:00', '2025-03-14 11:00:00', '2025-03-14 09:00:00', '112', 'MED', 'DR001', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026157', '000105', '2025-07-10 10:15:00', '2025-07-14 11:00:00', '2025-07-14 09:00:00', '112', 'MED', 'DR001', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026158', '000110', '2025-04-10 10:15:00', '2025-04-14 11:00:00', '2025-04-14 09:00:00', '112', 'MED', 'DR001', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk) VALUES ('00026159', '000117', '2025-03-10 10:15:00', '2025-03-14 11:00:00', '2025-03-14 09:00:00', '112', 'MED', 'DR001', NULL, NULL, '1001', '1002');
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026101', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026102', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026103', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026104', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026105', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026106', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026107', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026108', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026109', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026110', 0, 1, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026111', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026112', 1, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026113', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026114', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026115', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026116', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026117', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026118', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026119', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026120', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026121', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026122', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026123', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026124', 0, 1, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026125', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026126', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026127', 1, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026128', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026129', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026130', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026131', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026132', 1, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026133', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026134', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026135', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026136', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026137', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026138', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026139', 0, 0, NULL);
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026140', 0, 0, NULL);
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026102', '2026-12-13 07:30:00', 'A', NULL, 'N023', 'MAY GO HOME');
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026109', '2026-12-13 05:00:00', 'A', NULL, 'N023', 'MAY GO HOME');
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026109', '2026-12-13 06:45:00', 'A', '2026-12-13 08:00:00', 'N023', 'MAY GO HOME');
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026120', '2026-12-13 08:10:00', 'A', NULL, 'N023', 'MAY GO HOME');
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026132', '2026-12-13 07:05:00', 'A', NULL, 'N023', 'MAY GO HOME');
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026136', '2026-12-12 17:20:00', 'R', NULL, 'N023', 'MAY GO HOME');
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, NurseID, Remarks) VALUES ('00026129', NULL, 'A', NULL, 'N023', 'MAY GO HOME');
-- The hospital's problem list; the problems of a few admissions (those claimed separately mark the
-- admission as a multi-diagnosis patient in the list).
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('APPX', 'ACUTE APPENDICITIS', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('ASTH', 'BRONCHIAL ASTHMA', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('CAP', 'COMMUNITY-ACQUIRED PNEUMONIA', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('CHF', 'CONGESTIVE HEART FAILURE', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('CKD', 'CHRONIC KIDNEY DISEASE', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('DENG', 'DENGUE FEVER', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('DM2', 'TYPE 2 DIABETES MELLITUS', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('HPN', 'ESSENTIAL HYPERTENSION', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('PREEC', 'PREECLAMPSIA', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('PTB', 'PULMONARY TUBERCULOSIS', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('UTI', 'URINARY TRACT INFECTION', 'A');
INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('AGE', 'ACUTE GASTROENTERITIS', 'I');
INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) VALUES ('00026105', 'CAP', 'COMMUNITY-ACQUIRED PNEUMONIA', 1);
INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) VALUES ('00026105', 'DM2', 'TYPE 2 DIABETES MELLITUS', 1);
INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) VALUES ('00026115', 'DENG', 'DENGUE FEVER', 0);
INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) VALUES ('00026123', 'APPX', 'ACUTE APPENDICITIS', 1);
INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) VALUES ('00026123', 'UTI', 'URINARY TRACT INFECTION', 1);
INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) VALUES ('00026131', 'PREEC', 'PREECLAMPSIA', 0);
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026101', '000101', '19-000965737-1', 'M');
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026105', '000105', '19-000965885-5', 'M');
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026110', '000110', '19-000966070-0', 'M');
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026117', '000117', '19-000966329-7', 'M');
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026126', '000126', '19-000966662-6', 'M');
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026134', '000134', '19-000966958-4', 'M');
INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) VALUES ('00026143', '000143', '19-000967291-3', 'M');
-- The demo's "today" is 2026-12-13 (the program shifts every date so that it falls on the day the
-- demo database is made). Revoke Admission and Revoke Discharge show each of their outcomes:
--   admitted today: 00026109 and 00026128 may be revoked, 00026125 is refused for its balance and
--   00026117 for its payment; 00026106 (and every admission before 2026-12-12) is older than 24 hours;
--   discharged today: 00026154 goes back to a free bed of room 410, 00026155 to an additional bed of
--   room 108, which is full again.
-- Statement-of-account lines of a few confined admissions, one for each outcome of the revoke
-- check's balance tests (credits are negative):
--   00026106 BAUTISTA, CARMELITA     charges and a doctor's fee beyond a deposit: open balance 12,626.25 (refused)
--   00026125 DIZON, JASMINE          a discount 4 centavos short of the charges: open balance 0.04 (refused)
--   00026117 MANALO, ESPERANZA       paid in full by a payment: balance 0.00, but a payment (refused)
--   00026136 DE LEON, RICARDO        a deposit larger than the charges: balance -150.00, but a deposit (refused)
--   00026128 GONZALES, MARK ANTHONY  charges credited in full by a discount: balance 0.00 (allowed)
--   00026109 O`HARA, PATRICIA        no lines: no balance tests (allowed)
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026106', '2026-12-11 16:30:00', 'C', 'DE', 'DEPOSIT', -3000.00, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026106', '2026-12-12 00:00:00', 'D', 'RM', 'ROOM AND BOARD 12/11', 3500.00, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026106', '2026-12-12 00:00:00', 'D', 'RM', 'ROOM AND BOARD 12/12', 3500.00, 'B014');
INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026106', '2026-12-11 18:10:00', 'D', 'PH', 'CEFTRIAXONE 1G VIAL', 2345.75, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026106', '2026-12-12 07:40:00', 'D', 'LB', 'COMPLETE BLOOD COUNT', 1280.50, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026106', '2026-12-12 15:00:00', 'P', 'MD', 'PROFESSIONAL FEE', 5000.00, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026125', '2026-12-13 06:00:00', 'D', 'RM', 'ROOM AND BOARD 12/13', 900.00, 'B014');
INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026125', '2026-12-13 01:20:00', 'D', 'PH', 'PARACETAMOL 500MG TAB', 300.05, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026125', '2026-12-13 10:00:00', 'C', 'DS', 'SENIOR AND PWD DISCOUNT', -1200.01, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026117', '2026-12-13 06:00:00', 'D', 'RM', 'ROOM AND BOARD 12/13', 4500.50, 'B014');
INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026117', '2026-12-13 01:05:00', 'D', 'PH', 'AMOXICILLIN 500MG CAP', 1120.25, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026117', '2026-12-13 09:15:00', 'C', 'PY', 'OFFICIAL RECEIPT 0045112', -5620.75, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026136', '2026-12-12 17:00:00', 'C', 'DE', 'DEPOSIT', -2000.00, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026136', '2026-12-13 00:00:00', 'D', 'RM', 'ROOM AND BOARD 12/12', 1850.00, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026128', '2026-12-13 07:30:00', 'D', 'RM', 'ROOM AND BOARD 12/13', 3500.00, 'B014');
INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026128', '2026-12-13 08:00:00', 'D', 'PH', 'SALBUTAMOL NEBULE', 640.40, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026128', '2026-12-13 09:00:00', 'C', 'DS', 'CHARITY DISCOUNT', -4140.40, 'B014');
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '102';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '103';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '104';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '105';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '108';
UPDATE Build_File.tbCoRoom SET BedsLeft = 1, RoomStatus = 'OC' WHERE RoomID = '110';
UPDATE Build_File.tbCoRoom SET BedsLeft = 1, RoomStatus = 'OC' WHERE RoomID = '112';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '115';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '201';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '203';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '204';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '206';
UPDATE Build_File.tbCoRoom SET BedsLeft = 1, RoomStatus = 'OC' WHERE RoomID = '208';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '209';
UPDATE Build_File.tbCoRoom SET BedsLeft = 2, RoomStatus = 'OC' WHERE RoomID = '212';
UPDATE Build_File.tbCoRoom SET BedsLeft = 3, RoomStatus = 'OC' WHERE RoomID = '213';
UPDATE Build_File.tbCoRoom SET BedsLeft = 3, RoomStatus = 'OC' WHERE RoomID = '215';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '301';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '303';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '305';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '308';
UPDATE Build_File.tbCoRoom SET BedsLeft = 1, RoomStatus = 'OC' WHERE RoomID = '310';
UPDATE Build_File.tbCoRoom SET BedsLeft = 2, RoomStatus = 'OC' WHERE RoomID = '312';
UPDATE Build_File.tbCoRoom SET BedsLeft = 3, RoomStatus = 'OC' WHERE RoomID = '313';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '401';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '403';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '404';
UPDATE Build_File.tbCoRoom SET BedsLeft = 0, RoomStatus = 'OC' WHERE RoomID = '405';
UPDATE Build_File.tbCoRoom SET BedsLeft = 1, RoomStatus = 'OC' WHERE RoomID = '408';
UPDATE Build_File.tbCoRoom SET BedsLeft = 1, RoomStatus = 'OC' WHERE RoomID = '409';
UPDATE Build_File.tbCoRoom SET BedsLeft = 2, RoomStatus = 'OC' WHERE RoomID = '412';
UPDATE Build_File.tbCoRoom SET BedsLeft = 3, RoomStatus = 'OC' WHERE RoomID = '413';
UPDATE Build_File.tbCoRoom SET RoomStatus = 'VD' WHERE RoomID IN ('106', '311');
UPDATE Build_File.tbCoRoom SET RoomStatus = 'UM', Remarks = 'AIRCON REPAIR' WHERE RoomID = '407';

-- The demo clerks of the README: 1001 (may change settings) and 1002, both with the password
-- admit2026, stored as its argon2id hash.
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, PasswordHash, AllowSettings, Status) VALUES ('1001', 'Santos', 'Maria', '$argon2id$v=19$m=65536,t=2,p=1$J1MFJM0Qo2YEY9+153IYYA$WNalsgoJw3tXbWA+ADpqGANvwDVT39PJiVsOWYo0iTc', 1, 'A');
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, PasswordHash, AllowSettings, Status) VALUES ('1002', 'Reyes', 'Jose', '$argon2id$v=19$m=65536,t=2,p=1$J1MFJM0Qo2YEY9+153IYYA$WNalsgoJw3tXbWA+ADpqGANvwDVT39PJiVsOWYo0iTc', 0, 'A');
INSERT INTO Password.tbPasswordAccess (EmployeeID, DeptCode) VALUES ('1001', '1');
INSERT INTO Password.tbPasswordAccess (EmployeeID, DeptCode) VALUES ('1002', '1');
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, PasswordHash, AllowSettings, Status) VALUES ('1003', 'Cruz', 'Ana', '$argon2id$v=19$m=65536,t=2,p=1$J1MFJM0Qo2YEY9+153IYYA$WNalsgoJw3tXbWA+ADpqGANvwDVT39PJiVsOWYo0iTc', 0, 'A');
INSERT INTO Password.tbPasswordAccess (EmployeeID, DeptCode) VALUES ('1003', '1');

-- The rights catalogue; clerks 1001 and 1002 hold every right, 1003 only admitting, editing and viewing.
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('1', 'New Admission', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('2', 'Discharge Watcher / Non - Patient', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('3', 'Edit Patient Info', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('4', 'Discharge Patient', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('5', 'Room Transfer', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('6', 'Revoke Admission', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('7', 'Revoke Discharge', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('8', 'View Patient Info', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('9', 'Print Data Sheet', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('10', 'Patient''s Old Accounts', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('11', 'Birth Certificate', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('12', 'New Reservation', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('13', 'Edit Reservation', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('14', 'Cancel Reservation', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('15', 'Update Room Status', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('16', 'Reports', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('17', 'Admit Watcher / Non - Patient', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('18', 'View Menu', 'A');
INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES ('19', 'View Room Info', 'A');
INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights, UpdatedBy) VALUES ('1001', '|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19', '1001');
INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights, UpdatedBy) VALUES ('1002', '|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19', '1001');
INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights, UpdatedBy) VALUES ('1003', '|1|3|9|18|19', '1001');

-- The rest of a few master records, so the admission form shows them filled: paying accounts, the
-- patient class and plan, relatives and contacts, allergies, and the version that the discharged
-- 2025 admission of patient 000101 kept (his address then).
-- The accounts by kind: insurers and HMOs ('I'), employees' medicine accounts ('S'), companies ('C').
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('MAXICARE', 'MAXICARE HEALTHCARE CORPORATION', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('INTELLICARE', 'INTELLICARE (ASALUS CORPORATION)', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('MEDICARD', 'MEDICARD PHILIPPINES, INC.', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('PHILCARE', 'PHILCARE (PHILHEALTH CARE, INC.)', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('VALUCARE', 'VALUE CARE HEALTH SYSTEMS, INC.', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('AVEGA', 'AVEGA MANAGED CARE, INC.', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('COCOLIFE', 'COCOLIFE HEALTHCARE', 'I');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('SIGHEMP', 'SAN ISIDRO GENERAL HOSPITAL EMPLOYEES MEDICINE', 'S');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('SMCMED', 'SAN MIGUEL CORPORATION EMPLOYEES MEDICINE', 'S');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('MWSSMED', 'MWSS EMPLOYEES MEDICINE ACCOUNT', 'S');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('SMC', 'SAN MIGUEL CORPORATION', 'C');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('MERALCO', 'MANILA ELECTRIC COMPANY', 'C');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('PLDT', 'PHILIPPINE LONG DISTANCE TELEPHONE COMPANY', 'C');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('JFC', 'JOLLIBEE FOODS CORPORATION', 'C');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('AYALA', 'AYALA CORPORATION', 'C');
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES ('CITYMNL', 'CITY GOVERNMENT OF MANILA', 'C');

UPDATE Patient_Data.tbMaster SET Title = 'MR.', isBDayEstimated = 'Y', Age = '68', BirthPlace = 'MANILA',
    TelNum = '(02) 8734-1120', Occupation = 'RETIRED TEACHER', EmailAddress = 'jdelacruz58@example.ph',
    Country = 'PHILIPPINES', BloodType = 'O+', SSSGSISNum = '19-000965737-1', Own_PHICMemberNumber = '19-000965737-1',
    SeniorCitizen = '1', SeniorCitizenID = 'MNL-SC-0458812', AccountNum = '000101', PatientType = 'SC',
    FileNum = '00000101'
WHERE HospNum = '000101';
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, Spouse, SpouseAddress,
    SpouseTelNum, SpousePosition, SpouseEmpName, ContactName, ContactAddress, ContactTelNum, ContactRelation,
    BarangayCaptain, PatientFindUs, PatientFindUsOtherRemarks, PhicNum)
VALUES ('000101', 'MANILA', '1', 'RC', 'DELA CRUZ, ROSARIO M.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171234500',
    'HOUSEWIFE', '', 'DELA CRUZ, PAOLO M.', '77 ESPAÑA BLVD., SAMPALOC, MANILA', '09189876543', 'SON',
    'HON. ERNESTO LIM', 'H', '', '19-000965737-1');
INSERT INTO Patient_Data.tbMasterAllergies (HospNum, AllergyID1, AllergyID2) VALUES ('000101', 'PEN', 'SEAFD');
INSERT INTO Patient_Data.tbMasterHist (HospNum, VER, LastName, FirstName, MiddleName, Title, Sex, BirthDate,
    CivilStatus, isBDayEstimated, Age, BirthPlace, HouseStreet, Barangay, ZipCode, TelNum, CellNum, Occupation,
    SSSGSISNum, Own_PHICMemberNumber, SeniorCitizen, SeniorCitizenID, HospPlan, AccountNum, PatientType, CardNumber,
    FileNum, CreatedBy)
VALUES ('000101', '00026156', 'DELA CRUZ', 'JUAN', 'SANTOS', 'MR.', 'M', '1958-03-14 00:00:00', 'M', 'Y', '67',
    'MANILA', '18 A. MABINI ST.', 'BRGY. 668', '1003', '(02) 8734-1120', '09171234567', 'RETIRED TEACHER',
    '19-000965737-1', '19-000965737-1', '1', 'MNL-SC-0458812', 'P', '000101', 'SC', 'SC-005000', '00000101', '1001');
INSERT INTO Patient_Data.tbMaster2Hist (HospNum, VER, BirthPlace, NationalityID, ReligionID, Spouse, ContactName,
    ContactAddress, ContactTelNum, ContactRelation, PatientFindUs, PhicNum)
VALUES ('000101', '00026156', 'MANILA', '1', 'RC', 'DELA CRUZ, ROSARIO M.', 'DELA CRUZ, ROSARIO M.',
    '18 A. MABINI ST., MANILA', '09171234500', 'SPOUSE', 'H', '19-000965737-1');

UPDATE Patient_Data.tbMaster SET HospPlan = 'I', AccountNum = 'MAXICARE', PatientType = 'HMO', Occupation = 'ENGINEER'
WHERE HospNum = '000103';
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, Father, FatherAddress, Mother,
    MotherAddress, ContactName, ContactAddress, ContactTelNum, ContactRelation, Employer, EmployerAddress,
    EmployerTelNum, EmployerPosition, PatientFindUs, PhicNum)
VALUES ('000103', 'CABUYAO, LAGUNA', '1', 'RC', 'REYES, JOSE SR.', '789 BONIFACIO ST., CABUYAO',
    'REYES, LORNA G.', '789 BONIFACIO ST., CABUYAO', 'REYES, LORNA G.', '789 BONIFACIO ST., CABUYAO',
    '09175550103', 'MOTHER', 'SAN MIGUEL CORPORATION', '40 SAN MIGUEL AVE., MANDALUYONG', '(02) 8632-3000',
    'PROCESS ENGINEER', 'W', '');

UPDATE Patient_Data.tbMaster SET HospPlan = 'C', AccountNum = 'SMC', PatientType = 'HMO', Occupation = 'ACCOUNTANT'
WHERE HospNum = '000109';
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, Mother, MotherAddress,
    MotherTelNum, ContactName, ContactAddress, ContactTelNum, ContactRelation, PatientFindUs,
    PatientFindUsOtherRemarks)
VALUES ('000109', 'CEBU CITY', '1', 'RC', 'O`HARA, MARGARET', 'CEBU CITY', '09205550109', 'LIM, TERESA', 'CABUYAO',
    '09205550110', 'SISTER', 'O', 'REFERRED BY HER COMPANY NURSE');
INSERT INTO Patient_Data.tbMasterAllergies (HospNum, AllergyID1) VALUES ('000109', 'ASA');

-- The checks of New Admission for a patient on file, one patient for each (find them by last name in
-- the patient search):
--   000156 LAUREL, TEODORO      died in an earlier stay (admission 00026160 ended with result 4): asked
--                               whether to go on
--   000157 BONIFACIO, ANDRES    the emergency room's request to admit him waits (visit ER-2026-09120):
--                               he is admitted from the ER/OPD inbox instead
--   000158 SORIANO, LUZVIMINDA  an out-patient visit of the demo's day is open (OPD-2026-05120): noted,
--                               then the form opens
--   000101 DELA CRUZ, JUAN      still confined in room 102: asked whether to go on
--   000141 ESTRADA, JOSEPH      blacklisted (PatientStatus B): the admission form's own check warns
-- The visits that two confined admissions took over are closed; room 107 is free but reserved for
-- MIGUEL TORRES, so taking it asks whether to revoke the reservation.
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000156', 'LAUREL', 'TEODORO', 'MACARAEG', 'M', '1941-07-07 00:00:00', 'M', '12 LUNA ST.', 'BRGY. PULO', '4026', '09171670112', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000157', 'BONIFACIO', 'ANDRES', 'DE CASTRO', 'M', '1984-11-30 00:00:00', 'M', '56 DEL PILAR ST.', 'BRGY. 310', '1003', '09171678031', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, CardNumber, HospPlan, CreatedBy) VALUES ('000158', 'SORIANO', 'LUZVIMINDA', 'TAN', 'F', '1992-04-18 00:00:00', 'S', '45 MABINI ST.', 'BRGY. SAN ISIDRO', '1100', '09171685950', NULL, NULL, 'P', '1001');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, ServiceID, AttendingDr1, AccountNumII, OPDIDNum, AdmittingClerk, DischargeClerk, ResultID) VALUES ('00026160', '000156', '2026-09-02 14:30:00', '2026-09-10 05:45:00', '2026-09-10 05:00:00', '115', 'MED', 'DR005', NULL, NULL, '1001', '1002', '4');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, HosPlan, DoctorID1) VALUES ('OPD-2026-04411', '000104', NULL, '2026-11-27 05:50:00', '2026-11-27 06:39:00', 'A', 'P', 'DR004');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, HosPlan, DoctorID1) VALUES ('ER-2026-08812', '000116', 'ER-08812', '2026-12-05 04:10:00', '2026-12-05 06:15:00', 'A', 'P', 'DR006');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, HosPlan, DoctorID1) VALUES ('ER-2026-09120', '000157', 'ER-09120', '2026-12-13 07:40:00', NULL, 'A', 'P', 'DR003');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, HosPlan, DoctorID1) VALUES ('OPD-2026-05120', '000158', NULL, '2026-12-13 08:15:00', NULL, 'A', 'P', 'DR004');
INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, RequestBy, RequestDate, RecordStatus) VALUES ('000157', 'ER-2026-09120', '2003', '2026-12-13 09:05:00', NULL);
INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, RequestBy, RequestDate, RecordStatus, AdmDate, IDNum, AdmittedBy, RoomID) VALUES ('000116', 'ER-2026-08812', '2003', '2026-12-05 05:30:00', 'S', '2026-12-05 06:15:00', '00026116', '1001', '201');
INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, ServiceID, AdmissionType, ReservationStatus) VALUES ('1', 'TORRES', 'MIGUEL', 'SANTOS', '107', 'PRIVATE', '2026-12-13 08:00:00', '2026-12-14 18:00:00', '1001', 'ELECTIVE SURGERY ON 12/14', 'SUR', 'ELEC', '');
-- ---- the reservation window's demo reservations ----
-- Beside MIGUEL TORRES's open reservation of room 107: one cancelled (room 212), one accomodated
-- (room 209), one open on room 115, which is full (its one bed is taken: editing it and choosing the
-- room again asks whether to reserve a full room), and one open for an accommodation type only, with
-- no end and no middle name (it opens with the server's clock as its end).
INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, ServiceID, AdmissionType, ReservationStatus, DateAccomodated) VALUES ('2', 'BAUTISTA', 'ELENA', 'CRUZ', '212', 'WARD', '2026-12-12 09:00:00', '2026-12-13 12:00:00', '1001', 'FAMILY CANCELLED BY PHONE', 'MED', 'DIR', 'Cancelled', '2026-12-12 15:20:00');
INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, ServiceID, AdmissionType, ReservationStatus, DateAccomodated) VALUES ('3', 'GONZAGA', 'PEDRO', 'LIM', '209', 'SEMI-PRIVATE', '2026-12-04 14:00:00', '2026-12-04 18:00:00', '1001', 'FOR KNEE REPLACEMENT', 'ORT', 'ELEC', 'Accomodated', '2026-12-04 16:59:00');
INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, ServiceID, AdmissionType, ReservationStatus) VALUES ('4', 'VILLAREAL', 'CONSUELO', 'DIAZ', '115', '', '2026-12-14 07:00:00', '2026-12-15 07:00:00', '1001', 'POST-OP MONITORING, ICU BED WHEN 00026114 MOVES OUT', 'CAR', 'ELEC', '');
INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, ServiceID, AdmissionType, ReservationStatus) VALUES ('5', 'MACAPAGAL', 'LUIS', NULL, '', 'PRIVATE', '2026-12-15 10:30:00', NULL, '1001', 'ANY PRIVATE ROOM', 'SUR', 'DIR', '');
-- ---- end of the reservation window's demo reservations ----

-- What the patient inquiry window (View Patient Info, More Info) shows beside the admission itself:
-- how the discharged stays ended, the admission types, two packages, the responsible parties and the
-- credit line of the blacklisted 000141 (not shown to the clerk). The update log (Maintenance, User
-- Updates; the admission form's "Update History...") holds the changes of a few patients: of the
-- demo's day, older ones, and one that the emergency room's program wrote (its own module).
INSERT INTO Build_File.tbCoCondition (ConditionID, Condition, Status) VALUES ('REC', 'RECOVERED', 'A');
INSERT INTO Build_File.tbCoCondition (ConditionID, Condition, Status) VALUES ('IMP', 'IMPROVED', 'A');
INSERT INTO Build_File.tbCoCondition (ConditionID, Condition, Status) VALUES ('UNI', 'UNIMPROVED', 'A');
INSERT INTO Build_File.tbCoCondition (ConditionID, Condition, Status) VALUES ('DIE', 'DIED', 'A');
INSERT INTO Build_File.tbCoDisposition (DispositionID, Disposition, Status) VALUES ('DIS', 'DISCHARGED', 'A');
INSERT INTO Build_File.tbCoDisposition (DispositionID, Disposition, Status) VALUES ('TRA', 'TRANSFERRED', 'A');
INSERT INTO Build_File.tbCoDisposition (DispositionID, Disposition, Status) VALUES ('HAMA', 'HOME AGAINST MEDICAL ADVICE', 'A');
INSERT INTO Build_File.tbCoDisposition (DispositionID, Disposition, Status) VALUES ('ABS', 'ABSCONDED', 'A');
INSERT INTO Build_File.tbCoDisposition (DispositionID, Disposition, Status) VALUES ('EXP', 'EXPIRED', 'A');
UPDATE Patient_Data.tbPatient SET ConditionID = 'REC', DispositionID = 'DIS' WHERE DcrDate IS NOT NULL;
UPDATE Patient_Data.tbPatient SET ConditionID = 'IMP' WHERE IDNum IN ('00026142', '00026147', '00026153');
UPDATE Patient_Data.tbPatient SET DispositionID = 'HAMA' WHERE IDNum = '00026147';
UPDATE Patient_Data.tbPatient SET ConditionID = 'DIE', DispositionID = 'EXP' WHERE IDNum = '00026160';
UPDATE Patient_Data.tbPatient SET AdmType = 'DIR';
UPDATE Patient_Data.tbPatient SET AdmType = 'ER' WHERE IDNum = '00026116';
UPDATE Patient_Data.tbPatient SET AdmType = 'OPD' WHERE IDNum = '00026104';
UPDATE Patient_Data.tbPatient SET AdmType = 'OB' WHERE ServiceID = '16';
UPDATE Patient_Data.tbPatient SET Guarantor = 'DELA CRUZ, PAOLO M.' WHERE IDNum = '00026101';
UPDATE Patient_Data.tbPatient SET Guarantor = 'REYES, LORNA G.' WHERE IDNum = '00026103';
UPDATE Patient_Data.tbPatient SET Guarantor = 'CASTILLO, RAMON F.' WHERE IDNum = '00026111';
UPDATE Patient_Data.tbPatient2 SET PackageID = 'NSD' WHERE IDNum = '00026111';
UPDATE Patient_Data.tbPatient2 SET PackageID = 'CAP' WHERE IDNum = '00026105';
INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) VALUES ('00026141', 0, 0, 20000);
INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES ('000101', '00026101', '2026-11-25 06:20:00', '1001', 'Admitted to room 102', 'Quorvande', '1.0.0');
INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES ('000101', '00026101', '2026-12-13 08:42:00', '1002', 'CellNum from `09171234567` to `09171234568`
TelNum from `(02) 8734-1120` to `(02) 8734-1121`
', 'Quorvande', '1.0.0');
INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES ('000103', '00026103', '2026-12-09 17:05:00', '1001', 'AccountNumII from `` to `MAXICARE`
', 'Quorvande', '1.0.0');
INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES ('000103', '00026103', '2026-12-13 10:15:00', '1001', 'Occupation from `PROCESS ENGINEER` to `ENGINEER`
', 'Quorvande', '1.0.0');
INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES ('000116', 'ER-2026-08812', '2026-12-05 04:30:00', '2003', 'Registered at the emergency room', 'ER', '4.2.19');
INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES ('000154', '00026154', '2026-12-13 07:10:00', '1002', 'Save Discharge Patient 00026154', 'Quorvande', '1.0.0');
-- The checks of Discharge Patient, Room Transfer and the watcher commands (confined list):
--   discharge: 00026106 BAUTISTA, 00026118 and 00026127 are billed (the discharge window's turn);
--   every other confined patient is not yet billed (the warning titled DISCHARGE PATIENT); a
--   discharged patient (View, Patient, Discharge) is refused; the PhilHealth members need their CF4:
--   00026101 DELA CRUZ has none, 00026105 MENDOZA only its first two sections (the CF4 box names what
--   is missing), 00026126 has a complete one (on to the billing check);
--   room transfer: 00026113 (room 112) and 00026130 (room 212) have a pending request of their
--   nursing station (the station is named); 00026120's request was served and does not hold it up.
-- The room-transfer log (View, List, Room Transfers) holds the moves of the last weeks.
INSERT INTO Station.tbNurseLogBook (HospNum, IDNum, RevenueID, Description, RequestDate, NurseID, RecordStatus) VALUES ('000113', '00026113', 'LB', 'COMPLETE BLOOD COUNT', '2026-12-13 06:15:00', 'N023', '');
INSERT INTO Station.tbNurseLogBook (HospNum, IDNum, RevenueID, Description, RequestDate, NurseID, RecordStatus) VALUES ('000130', '00026130', 'XR', 'CHEST X-RAY PA VIEW', '2026-12-13 07:40:00', 'N031', '');
INSERT INTO Station.tbNurseLogBook (HospNum, IDNum, RevenueID, Description, RequestDate, NurseID, RecordStatus) VALUES ('000120', '00026120', 'PH', 'CEFUROXIME 750MG VIAL', '2026-12-12 20:05:00', 'N031', 'S');
INSERT INTO MEDICARE.tbCF4 (IDNum, ChiefComplaint, HistoryOfPresentIllness, PhysicalExamination, CourseInTheWard, StationID, EncodedBy, EncodedDate) VALUES ('00026105', 'FEVER AND PRODUCTIVE COUGH', 'COUGH FOR 5 DAYS, FEVER FOR 2 DAYS, NO DYSPNEA', NULL, NULL, 'Quorvande', '1001', '2026-12-04 14:10:00');
INSERT INTO MEDICARE.tbCF4 (IDNum, ChiefComplaint, HistoryOfPresentIllness, PhysicalExamination, CourseInTheWard, StationID, EncodedBy, EncodedDate) VALUES ('00026126', 'RIGHT HIP PAIN AFTER A FALL', 'FELL AT HOME, UNABLE TO BEAR WEIGHT', 'SHORTENED, EXTERNALLY ROTATED RIGHT LEG', 'HIP PINNING ON 12/01, AMBULATING WITH WALKER', 'Quorvande', '1001', '2026-12-12 16:45:00');
INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, NewStationID, TransferDate, AdmitClerk, OldRoomRate, Reason) VALUES ('00026123', '210', 'NS2', '208', 'NS2', '2026-11-29 10:20:00', '1001', 2200, 'NEARER THE NURSE STATION');
INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, NewStationID, TransferDate, AdmitClerk, OldRoomRate, Reason) VALUES ('00026101', '115', 'NS1', '102', 'NS1', '2026-11-27 15:05:00', '1002', 8000, 'OUT OF THE ICU');
INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, NewStationID, TransferDate, AdmitClerk, OldRoomRate, Reason) VALUES ('00026130', '213', 'NS2', '212', 'NS2', '2026-12-10 09:30:00', '1001', 900, 'BED UNDER REPAIR');
INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, NewStationID, TransferDate, AdmitClerk, OldRoomRate, Reason) VALUES ('00026106', '109', 'NS1', '108', 'NS1', '2026-12-13 08:45:00', '1002', 2200, 'FAMILY REQUEST');
INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, NewStationID, TransferDate, AdmitClerk, OldRoomRate, Reason) VALUES ('00026147', '303', 'NS3', '302', 'NS3', '2026-11-20 13:15:00', '1001', 3500, 'UPGRADE TO SUITE');

-- ---- Discharge ----
-- The discharge window's lists (the hospital's own wording), and the discharges waiting at the desk:
--   00026118 ESPIRITU (room 301) has the nursing station's notice, billed and paid this morning, and
--            the steps of his way out; Discharge Patient saves him and the room board keeps the dates;
--   00026127 (room 412, confidential) still has her watcher, so the discharge is refused until the
--            watcher leaves (the watcher's bed is not one of the room's counted beds here);
--   00026106 BAUTISTA (room 108) is billed, with nothing else on the way.
INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('1', 'Recovered', 1);
INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('2', 'Improved', 1);
INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('3', 'Unimproved', 1);
INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('4', 'Died', 1);
INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('5', 'Not Treated', 0);
INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('1', 'Discharged', 1);
INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('2', 'Transfered', 1);
INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('3', 'Home Against Medical Advice', 1);
INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('4', 'Absconded', 1);
INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('5', 'Expired', 1);
INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('6', 'Autopsied', 1);
INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, PaidDate, NurseID, Remarks, BillUpTo) VALUES ('00026118', '2026-12-13 08:20:00', 'A', '2026-12-13 09:10:00', '2026-12-13 10:05:00', 'N031', 'MAY GO HOME', '2026-12-13 09:00:00');
UPDATE Patient_Data.tbPatient SET BillingClerk = 'B014', ClearingDate = '2026-12-13 10:20:00' WHERE IDNum = '00026118';
INSERT INTO Patient_Data.tbadmdischargehistory (IDnum, TransDate, Step, UserID) VALUES ('00026118', '2026-12-13 08:20:00', 'NOTICE', 'N031');
INSERT INTO Patient_Data.tbadmdischargehistory (IDnum, TransDate, Step, UserID) VALUES ('00026118', '2026-12-13 09:10:00', 'BILLED', 'B014');
INSERT INTO Patient_Data.tbadmdischargehistory (IDnum, TransDate, Step, UserID) VALUES ('00026118', '2026-12-13 10:05:00', 'PAID', 'B014');
INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, FirstName, MiddleName, Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation, DCRDate, UserDischarge) VALUES (1, '000127', '00026127', 'AGUILAR', 'RAMON', 'SISON', 'M', '412', 350, '2026-12-06 18:00:00', '0', 'HUSBAND', NULL, NULL);
INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, FirstName, MiddleName, Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation, DCRDate, UserDischarge) VALUES (2, '000106', '00026106', 'BAUTISTA', 'LORNA', 'VILLAR', 'F', '109', 350, '2026-12-11 17:00:00', '0', 'SISTER', '2026-12-12 08:00:00', '1002');
UPDATE Patient_Data.tbPatient SET WithWatcher = 1, WatcherRate = 350 WHERE IDNum = '00026127';

-- ---- The admission rules on the demo ----
-- The intensive-care accommodation under the hospital's code Z (the rule knows Z, K and T): room 115
-- and admission 00026114 in it; give that admission Dr. Salvador, a visiting doctor, to see the warning.
INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, CreditLimitRate) VALUES ('Z', 'INTENSIVE CARE UNIT', 'A', NULL);
UPDATE Build_File.tbCoRoom SET AccomodationID = 'Z' WHERE AccomodationID = 'ICU';
DELETE FROM Build_File.tbCoAccomodation WHERE AccomodationID = 'ICU';
-- Specialisations and their services; the doctors' categories, licences and PhilHealth accreditation:
-- Dr. Lacson's licence expired, Dr. Macapagal has no PhilHealth number, Dr. Salvador visits.
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('IM', 'INTERNAL MEDICINE', 'MED');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('PED', 'PEDIATRICS', 'PED');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('GS', 'GENERAL SURGERY', 'SUR');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('OBG', 'OBSTETRICS-GYNECOLOGY', '16');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('CAR', 'CARDIOLOGY', 'CAR');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('ORT', 'ORTHOPEDICS', 'ORT');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('PUL', 'PULMONOLOGY', 'MED');
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, ServiceID) VALUES ('NEP', 'NEPHROLOGY', NULL);
UPDATE Build_File.tbCoDoctor SET CategoryID = 'R', PRC = '0104' || substr(DoctorID, 3, 3), PhilhealthNum = '1102-0045' || substr(DoctorID, 3, 3) || '-9', PRCDateExpired = '2028-06-30 00:00:00', PHICExpireDate = '2027-12-31 00:00:00';
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'IM' WHERE DoctorID IN ('DR001', 'DR006');
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'PED' WHERE DoctorID = 'DR002';
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'GS' WHERE DoctorID IN ('DR003', 'DR009');
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'OBG' WHERE DoctorID = 'DR004';
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'CAR', CategoryID = 'V' WHERE DoctorID = 'DR005';
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'ORT' WHERE DoctorID = 'DR007';
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'PUL', PRCDateExpired = '2026-11-30 00:00:00' WHERE DoctorID = 'DR008';
UPDATE Build_File.tbCoDoctor SET SpecializationID = 'NEP', PhilhealthNum = NULL WHERE DoctorID = 'DR010';
-- PhilHealth membership types: whether each is the member's own claim.
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('EP', 'EMPLOYED - PRIVATE SECTOR', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('EG', 'EMPLOYED - GOVERNMENT SECTOR', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('IP', 'INDIVIDUALLY PAYING MEMBER', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('OFW', 'OVERSEAS FILIPINO WORKER', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('LM', 'LIFETIME MEMBER', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('SC', 'SENIOR CITIZEN (RA 10645)', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('SP', 'SPONSORED MEMBER (LGU)', 1);
INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('NM', 'NON-MEMBER', 0);
-- The admitting section's own copy of the membership types, whose descriptions the admission form shows.
INSERT INTO Patient_Data.tbAdmPHICTable (PHICCode, PHICDescription) SELECT PHICCode, PHICDescription FROM MEDICARE.tbAdmPHICTable;
-- What PhilHealth paid on Henry Yap's stay (000143, 11/22 to 12/07): a new admission of his within 90
-- days is asked about, and his PhilHealth days (15) show under "Check". PhilHealth paid nothing on the
-- other stays with a membership. His SSS/GSIS number is his PhilHealth number (a claim in his care).
UPDATE MEDICARE.tbMedActual SET MedRoomBoard = 13500, MedDrug = 8200, MedOthers = 2100, MedOR = 0 WHERE IDNum = '00026143';
UPDATE MEDICARE.tbMedActual SET MedRoomBoard = 0, MedDrug = 0, MedOthers = 0, MedOR = 0 WHERE IDNum IN ('00026101', '00026105', '00026110', '00026117', '00026126', '00026134');
UPDATE Patient_Data.tbMaster SET SSSGSISNum = '19-000967291-3' WHERE HospNum = '000143';
-- Admission 00026116 (room 201): a laboratory request still pending at its nurse station, so its room
-- may not be changed from the admission form.
INSERT INTO Station.tbNurseLogBook (HospNum, IDNum, RevenueID, Description, RequestDate, NurseID, RecordStatus) VALUES ('000116', '00026116', 'LB', 'COMPLETE BLOOD COUNT', '2026-12-13 07:30:00', 'N023', '');
-- Admission 00026121 (room 409, admitted 12/02 16:20): its first charges, so that its admission time
-- may not be moved past 12/02 18:05. A room adjustment and an unposted line are not charges.
INSERT INTO Billing.tbBillDailyBill (IdNum, TransDate, RevenueID, Refnum, Description, Amount) VALUES ('00026121', '2026-12-02 18:05:00', 'LB', 'LB-77120', 'COMPLETE BLOOD COUNT', 350);
INSERT INTO Billing.tbBillDailyBill (IdNum, TransDate, RevenueID, Refnum, Description, Amount) VALUES ('00026121', '2026-12-02 16:40:00', 'RA', 'RA-1002', 'ROOM ADJUSTMENT', -900);
INSERT INTO Billing.tbBillDailyBill (IdNum, TransDate, RevenueID, Refnum, Description, Amount) VALUES ('00026121', '2026-12-02 16:45:00', 'XR', NULL, 'CHEST X-RAY (NOT POSTED)', 600);
INSERT INTO Inventory.tbInvStockCard (IdNum, TransDate, ItemID, Description, Quantity, Amount) VALUES ('00026121', '2026-12-03 08:10:00', 'OXY10', 'OXYTOCIN 10 IU AMPULE', 2, 240);
INSERT INTO Billing.tbCashAssessment (IdNum, TransDate, RevenueID, Refnum, Description, Amount) VALUES ('00026121', '2026-12-04 09:00:00', 'US', 'CA-3321', 'PELVIC ULTRASOUND', 1200);
-- Admission 00026122: an open item of the nursing station's communication file (a diet change).
INSERT INTO Station.tbNurseCommunicationFile (IdNum, RevenueID, Description, TransDate, NurseID, RecordStatus) VALUES ('00026122', 'DIET', 'LOW SALT, LOW FAT DIET', '2026-12-12 17:00:00', 'N023', NULL);

-- The patients' civil status by the codes of the civil-status table (the rows above name them by letter).
UPDATE Patient_Data.tbMaster SET CivilStatus = CASE CivilStatus WHEN 'S' THEN 'SINGLE' WHEN 'M' THEN 'MARRIED' WHEN 'W' THEN 'WIDOWED' ELSE CivilStatus END;

-- ---- Watchers and bed boards ----
-- A staying watcher holds a bed of the room as a confined patient does: AGUILAR's watcher takes one
-- of room 412's regular beds; 00026132's sister another of ward 213; 00026102's husband shares the
-- full private room 103 on an additional bed. The counter of watcher numbers follows the rows.
UPDATE Build_File.tbCoRoom SET BedsLeft = 1 WHERE RoomID = '412';
INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, FirstName, MiddleName, Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation, DCRDate, UserDischarge) VALUES (3, '000132', '00026132', 'LIM', 'TERESA', 'GO', 'F', '213', 1350, '2026-12-04 19:00:00', '0', 'SISTER', NULL, NULL);
INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, FirstName, MiddleName, Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation, DCRDate, UserDischarge) VALUES (4, '000102', '00026102', 'PASCUAL', 'ERNESTO', NULL, 'M', '103', 5250, '2026-12-02 20:00:00', '1', 'HUSBAND', NULL, NULL);
UPDATE Patient_Data.tbPatient SET WithWatcher = 1, WatcherRate = 1350 WHERE IDNum = '00026132';
UPDATE Patient_Data.tbPatient SET WithWatcher = 1, WatcherRate = 5250 WHERE IDNum = '00026102';
UPDATE Build_File.tbCoRoom SET BedsLeft = 2 WHERE RoomID = '213';
UPDATE Build_File.tbCoRoom SET AdditionalBed = 1 WHERE RoomID = '103';
UPDATE Patient_Data.tbAdmLastNumber SET WatcherID = 4 WHERE ID = 1;
-- Room classes, and the housekeeping board: 106 and 311 wait for cleaning, 214 is on hold, 407 is
-- under repair (defective), 114 is closed (inactive).
INSERT INTO Build_File.TbCoRoomClass (RoomClassID, RoomClass) VALUES ('STD', 'STANDARD');
INSERT INTO Build_File.TbCoRoomClass (RoomClassID, RoomClass) VALUES ('DLX', 'DELUXE WITH VIEW');
INSERT INTO Build_File.TbCoRoomClass (RoomClassID, RoomClass) VALUES ('ISO', 'ISOLATION');
UPDATE Build_File.tbCoRoom SET RoomClassID = 'STD';
UPDATE Build_File.tbCoRoom SET RoomClassID = 'DLX' WHERE AccomodationID = 'SUI';
UPDATE Build_File.tbCoRoom SET RoomClassID = 'ISO' WHERE RoomID IN ('115', '315');
UPDATE Build_File.tbCoRoom SET HKStatus = 'C' WHERE RoomID IN ('106', '311');
UPDATE Build_File.tbCoRoom SET HKStatus = 'H', Remarks = 'RESERVED FOR ISOLATION' WHERE RoomID = '214';
UPDATE Build_File.tbCoRoom SET Status = 'D', HKStatus = 'D' WHERE RoomID = '407';
UPDATE Build_File.tbCoRoom SET Status = 'I', Remarks = 'CLOSED FOR RENOVATION' WHERE RoomID = '114';
-- ---- end of Watchers and bed boards ----

-- ---- Hand-over, clinical history, diet orders, newborns ----
-- The diet list; admission 00026105's clinical header, its first vital signs (and a later entry of
-- the ward), its diet order; a newborn of admission 00026131 (IBARRA) waiting in the nursery's
-- registration; the baby log of newborn 00026139 (GATCHALIAN, a well baby); an emergency-room
-- request with its diet order is 000157's above.
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('REG', 'REGULAR DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('LS', 'LOW SALT DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('DB', 'DIABETIC DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('SOFT', 'SOFT DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('NPO', 'NOTHING BY MOUTH');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('LF', 'LOW FAT DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('LSLF', 'LOW SALT, LOW FAT DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('HP', 'HIGH PROTEIN DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('RENAL', 'RENAL DIET (LOW PROTEIN, LOW POTASSIUM)');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('CLQ', 'CLEAR LIQUID DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('FLQ', 'FULL LIQUID DIET');
INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('OTF', 'OSTERIZED TUBE FEEDING');
-- Sub-services: the service classifications an admission is entered under.
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('IM', 'INTERNAL MEDICINE', 'A');
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('CARD', 'CARDIOLOGY', 'A');
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('GS', 'GENERAL SURGERY', 'A');
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('ORTHO', 'ORTHOPEDIC SURGERY', 'A');
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('OB', 'OBSTETRICS', 'A');
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('GYN', 'GYNECOLOGY', 'A');
INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES ('PEDS', 'GENERAL PEDIATRICS', 'A');
-- The kitchen's remarks that come with a diet chosen on the admission form.
UPDATE Build_File.tbCoDiet SET Remark = 'NO ADDED SALT, NO PROCESSED FOOD' WHERE DietID = 'LS';
UPDATE Build_File.tbCoDiet SET Remark = 'NPO POST-MIDNIGHT FOR PROCEDURES' WHERE DietID = 'NPO';
UPDATE Build_File.tbCoDiet SET Remark = '1800 KCAL, NO SWEETS' WHERE DietID = 'DB';
UPDATE Build_File.tbCoDiet SET Remark = 'OSTERIZED FEEDING 250 ML EVERY 4 HOURS' WHERE DietID = 'OTF';
UPDATE Patient_Data.tbEr_Admitting_Communication SET DietID = 'SOFT', DietName = 'SOFT DIET', DietRemarks = 'SMALL FREQUENT FEEDINGS', Diagnosis = 'ACUTE GASTROENTERITIS' WHERE OPDIDNum = 'ER-2026-09120';
-- What the emergency room and the out-patient department recorded of the two open visits, which the
-- admission form takes over: BONIFACIO's ER record (service), informant, history with vital signs,
-- CF4 and bill (paid in part); SORIANO's history and a paid consultation.
INSERT INTO Build_File.tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint, Status) VALUES ('VOM', 'VOMITING', 'A');
INSERT INTO Build_File.tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint, Status) VALUES ('LBM', 'LOOSE BOWEL MOVEMENT', 'A');
INSERT INTO Build_File.tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint, Status) VALUES ('FEV', 'FEVER', 'A');
INSERT INTO Build_File.tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint, Status) VALUES ('HA', 'HEADACHE', 'A');
INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, ERDate, ServiceID1) VALUES ('ER-09120', '000157', '2026-12-13 07:40:00', 'MED');
INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantAddress, InformantTelNum, InformantOccupation, InformantRelation) VALUES ('ER-2026-09120', 'BONIFACIO, GREGORIA', '56 DEL PILAR ST., BRGY. 310', '09171678032', 'TEACHER', 'WIFE');
INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Precautions, AdmDiagnosis, Findings, Height, Weight, ChiefComplaints, ChiefComplaintID1, ChiefComplaintID2, RespiratoryRate, PulseRate, Temperature, BloodPressure, OxygenSaturation, TransDate, UserID) VALUES ('ER-2026-09120', 'ASPIRATION PRECAUTIONS', 'ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION', 'DRY MUCOSA, HYPERACTIVE BOWEL SOUNDS', '170', '68', 'SINCE LAST NIGHT, 8 EPISODES', 'VOM', 'LBM', '22', '112', '37.8', '100/60', '97', '2026-12-13 07:50:00', '2003');
INSERT INTO MEDICARE.tbCF4 (IDNum, ChiefComplaint, HistoryOfPresentIllness, PhysicalExamination, CourseInTheWard, StationID, EncodedBy, EncodedDate) VALUES ('ER-2026-09120', 'VOMITING AND LOOSE STOOLS', 'ONSET 12 HOURS PRIOR, 8 EPISODES, NO BLOOD', 'DRY MUCOSA, HYPERACTIVE BOWEL SOUNDS', NULL, 'ER', '2003', '2026-12-13 08:30:00');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('ER-2026-09120', '2026-12-13 07:45:00', 'D', 'ER', 'EMERGENCY ROOM FEE', 800.00, 'ER-0912', '2003');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('ER-2026-09120', '2026-12-13 08:05:00', 'D', 'LB', 'COMPLETE BLOOD COUNT', 450.00, 'LB-55120', '2003');
INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, ItemID, Description, Quantity, Amount, RefNum, UserID) VALUES ('ER-2026-09120', '2026-12-13 08:10:00', 'D', 'PH', 'PNSS1L', 'PLAIN NSS 1 L', 2, 236.50, 'PH-88120', '2003');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('ER-2026-09120', '2026-12-13 08:40:00', 'C', 'PY', 'PAYMENT - OR 77120', -500.00, 'OR-77120', '2003');
INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, AdmDiagnosis, Findings, Height, Weight, ChiefComplaints, ChiefComplaintID1, ChiefComplaintID2, RespiratoryRate, PulseRate, Temperature, BloodPressure, OxygenSaturation, TransDate, UserID) VALUES ('OPD-2026-05120', 'DENGUE FEVER WITHOUT WARNING SIGNS, R/O', 'PETECHIAE ON BOTH FOREARMS', '158', '52', 'FOR 3 DAYS', 'FEV', 'HA', '20', '98', '38.9', '110/70', '98', '2026-12-13 08:20:00', '2004');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('OPD-2026-05120', '2026-12-13 08:20:00', 'D', 'OPD', 'OUT-PATIENT CONSULTATION', 350.00, 'OP-5120', '2004');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('OPD-2026-05120', '2026-12-13 08:25:00', 'C', 'PY', 'PAYMENT - OR 77135', -350.00, 'OR-77135', '2004');
-- MENDOZA (000105, admission 00026105) was seen in the out-patient department the day before he was
-- admitted; the admission names no visit, so editing it offers "Detect OPD".
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, HosPlan, DoctorID1) VALUES ('OPD-2026-04980', '000105', NULL, '2026-12-03 10:30:00', '2026-12-03 11:15:00', 'A', 'P', 'DR003');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('OPD-2026-04980', '2026-12-03 10:35:00', 'D', 'OPD', 'OUT-PATIENT CONSULTATION', 350.00, 'OP-4980', '2004');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, RefNum, UserID) VALUES ('OPD-2026-04980', '2026-12-03 10:50:00', 'D', 'XR', 'CHEST X-RAY PA', 520.00, 'XR-4980', '2004');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, AdmImpression, Precautions, MedicoLegal, Height, Weight, AlertTags) VALUES ('00026105', 'COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK', 'COUGH AND FEVER FOR 5 DAYS', 'CAP-MR; T2DM', 'FALL PRECAUTIONS', 'N', '165', '72', 'DIABETIC');
INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, RespRate, PulseRate, Temperature, BP, O2Sat, AdmissionEntry) VALUES ('00026105', '2026-12-04 11:55:00', 'MSR', '24', '104', '38.6', '130/80', '94', 1);
INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, RespRate, PulseRate, Temperature, BP, O2Sat, AdmissionEntry) VALUES ('00026105', '2026-12-04 16:00:00', 'JDC', '22', '96', '37.9', '120/80', '96', 0);
INSERT INTO Station.tbDietCommunication (HospNum, IDNum, DietID, DietRemarks, RequestDate, RequestBy, Source, RecordStatus) VALUES ('000105', '00026105', 'DB', '1800 KCAL', '2026-12-04 11:52:00', '1001', 'ADM', 'S');
INSERT INTO Station.tbDietHistory (IDNum, DietID, DietRemarks, TransDate, UserID) VALUES ('00026105', 'DB', '1800 KCAL', '2026-12-04 11:52:00', '1001');
INSERT INTO Station.tbNewBornRegistration (IDNum, Status, AdmType, LastName, Firstname, MiddleName, Gender, Weight, WeightUnit, Height, AdmissionDateTime, AdmittingPhysician, AttendingPhysician, Diagnosis, NameofMother, AdmittingNurse, MotherIDnum) VALUES ('NB-2026-00001', 'X', 'NB', 'IBARRA', 'BABY BOY', 'PEÑARANDA', 'M', '3150', 'G', '49', '2026-12-13 04:20:00', 'DR001', 'DR003', 'LIVE BIRTH, TERM, NSD', 'IBARRA, CRISTINA PEÑARANDA', 'N023', '00026131');
INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (Hospnum, IDNum, Remarks, TransDate, UserID) VALUES ('000139', '00026139', 'WellBaby', '2026-12-05 14:20:00', '1001');

-- ---- Doctors' roles and the pre-admission checks ----
-- New Admission of a returning patient runs the checks: Melissa Chua (000144) absconded from her
-- stay of 11/23 to 12/10 (the WARNING question); Raymond Ong (000145) still owes 3,500.00 on his stay
-- of 11/24 to 12/03 (the unpaid-bill window, Yes needs the clerk's password); Henry Yap (000143) had
-- a PhilHealth stay within 90 days and 000141 is blacklisted (both above).
UPDATE Patient_Data.tbPatient SET DispositionID = 'ABS' WHERE IDNum = '00026144';
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026145', '2026-11-25 00:00:00', 'D', 'RM', 'ROOM AND BOARD 11/24', 4500.00, 'B014');
INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, Amount, UserID) VALUES ('00026145', '2026-12-03 12:00:00', 'C', 'PY', 'PAYMENT', -1000.00, 'B014');
-- Dr. Roxas has no PRC number and his PhilHealth accreditation expired in June (the slot look-up of
-- the first attending doctor names both).
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status, CategoryID, PhilhealthNum, PRC, PRCDateExpired, PHICExpireDate, SpecializationID) VALUES ('DR011', 'ROXAS', 'MANUEL', 'PEREZ', 'PEDIATRICS', 'A', 'R', '1102-0045011-9', NULL, NULL, '2026-06-30 00:00:00', 'PED');
-- The roles of the confined admissions' doctors: each first attending doctor "Attending", and the
-- second doctor of 00026101 a surgeon.
INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) SELECT IDNum, AttendingDr1, 'P' FROM Patient_Data.tbPatient WHERE AttendingDr1 IS NOT NULL AND DcrDate IS NULL;
UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'DR003' WHERE IDNum = '00026101';
INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES ('00026101', 'DR003', 'S');

-- ---- Rooms ----
-- The rate of a newborn rooming in with its mother in the OB-GYNE rooms, and what each kind of room
-- offers (the room-information window shows it).
UPDATE Build_File.tbCoRoom SET RoomInRate = 500 WHERE StationID = 'NS4';
UPDATE Build_File.tbCoRoom SET Amenities = 'AIRCON, CABLE TV, REFRIGERATOR, SOFA BED, PRIVATE TOILET AND BATH' WHERE AccomodationID = 'SUI';
UPDATE Build_File.tbCoRoom SET Amenities = 'AIRCON, CABLE TV, PRIVATE TOILET AND BATH' WHERE AccomodationID = 'PRV';
UPDATE Build_File.tbCoRoom SET Amenities = 'AIRCON, SHARED TOILET AND BATH' WHERE AccomodationID = 'SPR';
UPDATE Build_File.tbCoRoom SET Amenities = 'ELECTRIC FAN, SHARED TOILET AND BATH' WHERE AccomodationID = 'WRD';
UPDATE Build_File.tbCoRoom SET Amenities = 'CARDIAC MONITOR, VENTILATOR, CENTRAL OXYGEN' WHERE AccomodationID = 'ICU';
-- The confined admissions are charged their room's rate (the transfer window shows it as the old rate).
UPDATE Patient_Data.tbPatient SET RoomRate = (SELECT R.RoomRate FROM Build_File.tbCoRoom R WHERE R.RoomID = Patient_Data.tbPatient.RoomID) WHERE RoomRate IS NULL AND RoomID IS NOT NULL AND DcrDate IS NULL;
-- Nurse Juana Dela Cruz of station 1 asks this morning to move Francisco Peña (00026107, semi-private
-- room 108) to the private room 107, which Miguel Torres has reserved (the save asks about it); the
-- request waits in the admitting section's request list.
INSERT INTO Station.tbRoomTransferRequest (IDNum, OldRoomID, OldStationID, NewRoomID, OldRoomRate, Reason, RequestDate, RequestBy, RecordStatus) VALUES ('00026107', '108', 'NS1', '107', 2200, 'THE FAMILY ASKS FOR A PRIVATE ROOM', '2026-12-13 08:15:00', '2001', 'P');
-- ---- end of rooms ----

-- ---- The admission form's coded fields, and the entries the hospital requires ----
-- Religions, nationalities and allergies, each with codes that the look-ups find once (INC, 1, PEN),
-- several times (CHURCH, AN, ACID) or not at all (XYZ). Nationality 1 is the local one.
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('RC', 'ROMAN CATHOLIC', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('INC', 'IGLESIA NI CRISTO', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('ISL', 'ISLAM', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('AGL', 'AGLIPAYAN (PHILIPPINE INDEPENDENT CHURCH)', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('BAC', 'BORN AGAIN CHRISTIAN', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('BAP', 'BAPTIST', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('SDA', 'SEVENTH-DAY ADVENTIST', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('UCCP', 'UNITED CHURCH OF CHRIST IN THE PHILIPPINES', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('LDS', 'CHURCH OF JESUS CHRIST OF LATTER-DAY SAINTS', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('JW', 'JEHOVAH''S WITNESSES', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('BUD', 'BUDDHISM', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('NONE', 'NO RELIGION', 'A');
INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('PROT', 'PROTESTANT (NOT SPECIFIED)', 'I');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('1', 'FILIPINO', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('2', 'AMERICAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('3', 'CHINESE', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('4', 'JAPANESE', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('5', 'KOREAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('6', 'INDIAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('7', 'BRITISH', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('8', 'AUSTRALIAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('9', 'CANADIAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('10', 'GERMAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('11', 'SPANISH', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('12', 'INDONESIAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('13', 'MALAYSIAN', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('14', 'VIETNAMESE', 'A');
INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('15', 'TAIWANESE', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('PEN', 'PENICILLIN', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('CEPH', 'CEPHALOSPORINS', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('SULFA', 'SULFONAMIDES (SULFA DRUGS)', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('ASA', 'ASPIRIN (ACETYLSALICYLIC ACID)', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('NSAID', 'NSAIDS (IBUPROFEN, MEFENAMIC ACID)', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('CODE', 'CODEINE', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('IODC', 'IODINATED CONTRAST MEDIA', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('LATEX', 'LATEX', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('SEAFD', 'SEAFOOD', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('SHELL', 'SHELLFISH (SHRIMP, CRAB)', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('PNUT', 'PEANUTS', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('EGG', 'EGGS', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('MILK', 'COW''S MILK', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('DUST', 'HOUSE DUST MITES', 'A');
INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('POLN', 'POLLEN', 'A');
-- Two doctors who see patients here without being affiliated with the hospital (the doctor look-up
-- leaves them out where the hospital keeps to affiliated doctors).
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status, CategoryID, PhilhealthNum, PRC, PRCDateExpired, PHICExpireDate, Affiliated) VALUES ('DR012', 'HIZON', 'PATRICIA', 'LIM', 'DERMATOLOGY', 'A', 'V', '1102-0045012-9', '0104012', '2028-06-30 00:00:00', '2027-12-31 00:00:00', '0');
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status, CategoryID, PhilhealthNum, PRC, PRCDateExpired, PHICExpireDate, Affiliated) VALUES ('DR013', 'OCAMPO', 'BENEDICT', 'SY', 'OPHTHALMOLOGY', 'A', 'V', '1102-0045013-9', '0104013', '2028-06-30 00:00:00', '2027-12-31 00:00:00', '0');
-- The rest of the confined patients' master records: birthplace, nationality, religion and whom to
-- notify in case of emergency (the hospital requires it); TAN is a Chinese national.
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000102', 'MANILA', '1', 'RC', 'PASCUAL, ERNESTO', '45 MABINI ST., QUEZON CITY', '09171242493', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000104', 'QUEZON CITY', '1', 'RC', 'GARCIA, RODOLFO T.', '12 LUNA ST., STA. CRUZ, MANILA', '09171258331', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000105', 'BATANGAS CITY', '1', 'INC', 'MENDOZA, CARLO B.', '56 DEL PILAR ST., QUEZON CITY', '09171266250', 'SON');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000106', 'CABUYAO, LAGUNA', '1', 'RC', 'BAUTISTA, LORNA V.', '8 P. BURGOS ST., CABUYAO, LAGUNA', '09171274169', 'SISTER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000107', 'MANILA', '1', 'RC', 'PEÑA, LUCIA D.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171282088', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000108', 'ILOILO CITY', '1', 'RC', 'NUÑEZ, ANTONIO A.', '45 MABINI ST., QUEZON CITY', '09171290007', 'FATHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000110', 'TARLAC', '1', 'RC', 'AQUINO, CORAZON C.', '12 LUNA ST., STA. CRUZ, MANILA', '09171305845', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000111', 'QUEZON CITY', '1', 'BAC', 'CASTILLO, RAMON F.', '56 DEL PILAR ST., QUEZON CITY', '09171313764', 'BROTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000112', 'CABUYAO, LAGUNA', '1', 'RC', 'DE GUZMAN, ELENA P.', '8 P. BURGOS ST., CABUYAO, LAGUNA', '09171321683', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000113', 'MANILA', '1', 'INC', 'NAVARRO, JOEL S.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171329602', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000114', 'QUEZON CITY', '1', 'RC', 'SORIANO, MARITES M.', '45 MABINI ST., QUEZON CITY', '09171337521', 'SISTER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000115', 'SAN PABLO CITY, LAGUNA', '1', 'SDA', 'FERNANDEZ, JOSEFINA O.', '789 BONIFACIO ST., CABUYAO, LAGUNA', '09171345440', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000116', 'MANILA', '1', 'RC', 'LOPEZ, MARIBEL C.', '12 LUNA ST., STA. CRUZ, MANILA', '09171353359', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000117', 'QUEZON CITY', '1', 'RC', 'MANALO, FELIX D.', '56 DEL PILAR ST., QUEZON CITY', '09171361278', 'SON');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000118', 'CABUYAO, LAGUNA', '1', 'RC', 'ESPIRITU, ANGELA I.', '8 P. BURGOS ST., CABUYAO, LAGUNA', '09171369197', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000119', 'MANILA', '1', 'RC', 'ZAMORA, RICARDO T.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171377116', 'FATHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000120', 'QUEZON CITY', '1', 'AGL', 'MALLARI, NESTOR A.', '45 MABINI ST., QUEZON CITY', '09171385035', 'BROTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000121', 'CABUYAO, LAGUNA', '1', 'RC', 'TORRES, JUDITH R.', '789 BONIFACIO ST., CABUYAO, LAGUNA', '09171392954', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000122', 'MANILA', '1', 'RC', 'RIVERA, CAROL D.', '12 LUNA ST., STA. CRUZ, MANILA', '09171400873', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000123', 'QUEZON CITY', '1', 'RC', 'FLORES, DANILO G.', '56 DEL PILAR ST., QUEZON CITY', '09171408792', 'SON');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000124', 'COTABATO CITY', '1', 'ISL', 'CORPUZ, AMINA L.', '8 P. BURGOS ST., CABUYAO, LAGUNA', '09171416711', 'SISTER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000125', 'MANILA', '1', 'RC', 'DIZON, PAULO M.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171424630', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000126', 'QUEZON CITY', '1', 'RC', 'MERCADO, LILIA S.', '45 MABINI ST., QUEZON CITY', '09171432549', 'DAUGHTER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000127', 'CABUYAO, LAGUNA', '1', 'RC', 'AGUILAR, RAMON S.', '789 BONIFACIO ST., CABUYAO, LAGUNA', '09171440468', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000128', 'MANILA', '1', 'BAP', 'GONZALES, ROMMEL C.', '12 LUNA ST., STA. CRUZ, MANILA', '09171448387', 'FATHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000129', 'QUEZON CITY', '1', 'RC', 'SALAZAR, EDGAR R.', '56 DEL PILAR ST., QUEZON CITY', '09171456306', 'BROTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000130', 'CABUYAO, LAGUNA', '1', 'JW', 'RAMOS, TERESITA E.', '8 P. BURGOS ST., CABUYAO, LAGUNA', '09171464225', 'SISTER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000131', 'MANILA', '1', 'RC', 'IBARRA, VICTOR P.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171472144', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000132', 'QUEZON CITY', '1', 'RC', 'LIM, TERESA G.', '45 MABINI ST., QUEZON CITY', '09171480063', 'SISTER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000133', 'CABUYAO, LAGUNA', '1', 'INC', 'VALDEZ, ROGELIO P.', '789 BONIFACIO ST., CABUYAO, LAGUNA', '09171487982', 'SON');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000134', 'MANILA', '1', 'RC', 'PADILLA, ROSALIE S.', '12 LUNA ST., STA. CRUZ, MANILA', '09171495901', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000135', 'QUEZON CITY', '1', 'RC', 'SANTIAGO, BERNARDO D.', '56 DEL PILAR ST., QUEZON CITY', '09171503820', 'SON');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000136', 'CABUYAO, LAGUNA', '1', 'NONE', 'DE LEON, CELIA M.', '8 P. BURGOS ST., CABUYAO, LAGUNA', '09171511739', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000137', 'MANILA', '1', 'RC', 'MACARAEG, DANIEL T.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09171519658', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000138', 'XIAMEN, CHINA', '3', 'BUD', 'TAN, SUSAN C.', '45 MABINI ST., QUEZON CITY', '09171527577', 'SPOUSE');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000139', 'CABUYAO, LAGUNA', '1', 'RC', 'GATCHALIAN, LORENA S.', '789 BONIFACIO ST., CABUYAO, LAGUNA', '09171535496', 'MOTHER');
INSERT INTO Patient_Data.tbMaster2 (HospNum, BirthPlace, NationalityID, ReligionID, ContactName, ContactAddress, ContactTelNum, ContactRelation) VALUES ('000140', 'MANILA', '1', 'RC', 'DUMLAO, ARTURO A.', '12 LUNA ST., STA. CRUZ, MANILA', '09171543415', 'SPOUSE');
-- The birthplace as the master record shows it, and the plan of the admissions that a company or an
-- HMO pays for, on the admission and on the master record alike: an HMO's patient keeps his own account
-- first and the HMO as the second (AccountNumII), O'HARA's company (SMC) pays hers; every other confined
-- patient pays for himself (Self-Pay, his own account), as the admission form saves it.
UPDATE Patient_Data.tbMaster SET BirthPlace = (SELECT M2.BirthPlace FROM Patient_Data.tbMaster2 M2 WHERE M2.HospNum = Patient_Data.tbMaster.HospNum) WHERE BirthPlace IS NULL;
UPDATE Patient_Data.tbPatient SET HospPlan = 'I', AccountNum = HospNum WHERE DcrDate IS NULL AND AccountNumII IS NOT NULL;
UPDATE Patient_Data.tbPatient SET HospPlan = 'C', AccountNum = 'SMC' WHERE IDNum = '00026109';
UPDATE Patient_Data.tbPatient SET HospPlan = 'P', AccountNum = HospNum WHERE DcrDate IS NULL AND HospPlan IS NULL;
UPDATE Patient_Data.tbMaster SET HospPlan = (SELECT P.HospPlan FROM Patient_Data.tbPatient P WHERE P.HospNum = Patient_Data.tbMaster.HospNum AND P.DcrDate IS NULL), AccountNum = (SELECT P.AccountNum FROM Patient_Data.tbPatient P WHERE P.HospNum = Patient_Data.tbMaster.HospNum AND P.DcrDate IS NULL) WHERE HospNum IN (SELECT HospNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND HospPlan IS NOT NULL);
-- The confined admissions' patient class (on the master record too, where it had none) and admission
-- type: the one the admission row names (AdmType), and for five the emergency, the elective operation
-- or the delivery here that brought them in.
UPDATE Patient_Data.tbMaster SET PatientType = 'SC' WHERE HospNum IN ('000101', '000106', '000117', '000120', '000123', '000132', '000133', '000135', '000140') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'PAY' WHERE HospNum IN ('000102', '000104', '000107', '000111', '000112', '000116', '000118', '000119', '000121', '000125', '000127', '000129', '000130', '000131', '000136', '000138', '000139') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'HMO' WHERE HospNum IN ('000103', '000108', '000109', '000114', '000122') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'PHIC' WHERE HospNum IN ('000105', '000110', '000126', '000134') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'PWD' WHERE HospNum IN ('000113') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'SVC' WHERE HospNum IN ('000115', '000128') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'EMP' WHERE HospNum IN ('000124') AND PatientType IS NULL;
UPDATE Patient_Data.tbMaster SET PatientType = 'EMPD' WHERE HospNum IN ('000137') AND PatientType IS NULL;
UPDATE Patient_Data.tbPatient2 SET PatientClass = (SELECT M.PatientType FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = Patient_Data.tbPatient2.IDNum), AdmissionTypeID = (SELECT P.AdmType FROM Patient_Data.tbPatient P WHERE P.IDNum = Patient_Data.tbPatient2.IDNum) WHERE IDNum IN (SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL);
UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'ER' WHERE IDNum IN ('00026114', '00026123', '00026128');
UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'ELEC' WHERE IDNum IN ('00026117', '00026124');
UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'NB' WHERE IDNum = '00026139';
-- Whoever answers for each confined patient's account (the hospital requires a guarantor): the
-- person to notify in case of emergency.
INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, GuarantorAddress, GuarantorTelNum, GuarantorRelation) SELECT P.IDNum, M2.ContactName, M2.ContactAddress, M2.ContactTelNum, M2.ContactRelation FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster2 M2 ON M2.HospNum = P.HospNum WHERE P.DcrDate IS NULL;
-- The admitting diagnosis and chief complaint of every confined admission (00026105's is above).
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026101', 'CHRONIC OBSTRUCTIVE PULMONARY DISEASE IN ACUTE EXACERBATION', 'DIFFICULTY OF BREATHING FOR 2 DAYS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026102', 'UNSTABLE ANGINA', 'CHEST PAIN AT REST');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026103', 'DENGUE FEVER WITH WARNING SIGNS', 'FEVER FOR 4 DAYS, ABDOMINAL PAIN');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026104', 'MYOMA UTERI, FOR TOTAL ABDOMINAL HYSTERECTOMY', 'HEAVY MENSTRUAL BLEEDING');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026106', 'HYPERTENSIVE URGENCY', 'SEVERE HEADACHE, BP 200/110');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026107', 'ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION', 'LOOSE STOOLS AND VOMITING');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026108', 'OVARIAN NEW GROWTH, LEFT', 'LOWER ABDOMINAL MASS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026109', 'URINARY TRACT INFECTION', 'FEVER AND DYSURIA');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026110', 'CONGESTIVE HEART FAILURE, NYHA CLASS III', 'BILATERAL LEG SWELLING, ORTHOPNEA');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026111', 'PREGNANCY UTERINE, 39 WEEKS AOG, IN LABOR', 'LABOR PAINS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026112', 'ATRIAL FIBRILLATION IN RAPID VENTRICULAR RESPONSE', 'PALPITATIONS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026113', 'TYPE 2 DIABETES MELLITUS, UNCONTROLLED', 'WEAKNESS, POLYURIA');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026114', 'ACUTE MYOCARDIAL INFARCTION', 'CRUSHING CHEST PAIN');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026115', 'DENGUE FEVER IN PREGNANCY, 32 WEEKS AOG', 'FEVER FOR 3 DAYS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026116', 'CLOSED FRACTURE, DISTAL RADIUS, RIGHT', 'FELL FROM A MOTORCYCLE');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026117', 'CHOLELITHIASIS, FOR LAPAROSCOPIC CHOLECYSTECTOMY', 'RIGHT UPPER QUADRANT PAIN');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026118', 'BRONCHOPNEUMONIA', 'COUGH AND FEVER FOR 3 DAYS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026119', 'ACUTE GASTROENTERITIS', 'VOMITING AND LOOSE STOOLS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026120', 'OSTEOARTHRITIS, LEFT KNEE', 'KNEE PAIN ON WALKING');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026121', 'PREGNANCY UTERINE, 36 WEEKS AOG, PRETERM LABOR', 'HYPOGASTRIC PAIN');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026122', 'LUMBAR DISC HERNIATION, L4-L5', 'LOW BACK PAIN RADIATING TO THE LEFT LEG');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026123', 'ACUTE APPENDICITIS', 'RIGHT LOWER QUADRANT PAIN');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026124', 'OSTEOARTHRITIS, RIGHT KNEE, FOR TOTAL KNEE REPLACEMENT', 'CHRONIC KNEE PAIN');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026125', 'HYPEREMESIS GRAVIDARUM', 'PERSISTENT VOMITING');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026126', 'CLOSED FRACTURE, FEMORAL NECK, RIGHT', 'RIGHT HIP PAIN AFTER A FALL');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026127', 'PREGNANCY UTERINE, 40 WEEKS AOG, FOR REPEAT CESAREAN SECTION', 'SCHEDULED DELIVERY');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026128', 'BRONCHIAL ASTHMA IN ACUTE EXACERBATION', 'WHEEZING AND DIFFICULTY OF BREATHING');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026129', 'POSTPARTUM HEMORRHAGE', 'VAGINAL BLEEDING AFTER DELIVERY');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026130', 'CLOSED FRACTURE, TIBIA, LEFT', 'LEFT LEG PAIN AFTER A FALL');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026131', 'PREECLAMPSIA WITH SEVERE FEATURES', 'HEADACHE AND BLURRED VISION');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026132', 'CELLULITIS, LEFT LEG', 'PAINFUL SWELLING OF THE LEFT LEG');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026133', 'INGUINAL HERNIA, RIGHT', 'GROIN MASS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026134', 'DENGUE FEVER WITHOUT WARNING SIGNS', 'FEVER FOR 3 DAYS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026135', 'COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK', 'COUGH AND FEVER');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026136', 'ACUTE TONSILLOPHARYNGITIS', 'SORE THROAT AND FEVER');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026137', 'URINARY TRACT INFECTION', 'DYSURIA');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026138', 'TYPHOID FEVER', 'FEVER FOR 7 DAYS');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026139', 'LIVE BIRTH, TERM, WELL BABY', NULL);
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) VALUES ('00026140', 'AMOEBIASIS', 'BLOODY STOOLS');
-- GATCHALIAN's newborn tags: born here, a well baby, by normal delivery.
UPDATE Patient_Data.tbPatient SET isWellBaby = 1, isOutborn = 0, isCaesarianDelivery = 0 WHERE IDNum = '00026139';
-- ---- end of the admission form's coded fields ----
-- ---- PhilHealth member list and SMS choices ----
-- The claims program's member list: the members of the demo's PhilHealth admissions, a dependent's
-- member, and two members who share a last name (a search by that name lists both).
INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Address, EmployerName, Sex, MemberType, BirthDate, PIN) VALUES ('19-000965737-1', 'DELA CRUZ', 'JUAN', 'SANTOS', '123 RIZAL AVE., MANILA', 'PASIG TEXTILE CORP.', 'M', 'M', '1958-03-14 00:00:00', '19-000965737-1');
INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Address, EmployerName, Sex, MemberType, BirthDate, PIN) VALUES ('19-000965885-5', 'MENDOZA', 'ROBERTO', 'BAUTISTA', '56 DEL PILAR ST., QUEZON CITY', NULL, 'M', 'M', '1949-05-09 00:00:00', '19-000965885-5');
INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Address, EmployerName, Sex, MemberType, BirthDate, PIN) VALUES ('19-000966070-0', 'AQUINO', 'BENIGNO', 'CASTRO', '12 LUNA ST., CABUYAO', 'LAGUNA POWER CO.', 'M', 'M', '1955-08-27 00:00:00', '19-000966070-0');
INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Address, EmployerName, Sex, MemberType, BirthDate, PIN) VALUES ('19-000971204-8', 'SANTOS', 'ERNESTO', 'LIM', '45 MABINI ST., QUEZON CITY', 'METRO BUS LINES', 'M', 'M', '1968-01-30 00:00:00', '19-000971204-8');
INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Address, EmployerName, Sex, MemberType, BirthDate, PIN) VALUES ('19-000971377-3', 'SANTOS', 'CARMELITA', 'DIAZ', '8 P. BURGOS ST., MAKATI', NULL, 'F', 'M', '1974-09-12 00:00:00', '19-000971377-3');
-- JUAN DELA CRUZ's admission asked for the bill and the laboratory results by text message.
UPDATE Patient_Data.tbPatient SET SMSnotification = '0204' WHERE IDNum = '00026101';
-- ---- end of the PhilHealth member list and SMS choices ----

-- ---- The history's code rows ----
-- The hospital's last two months are made by the program (demo::addHistory) beside the rows above.
-- What they need here: the intensive care unit is special care; the patient classes of the census
-- by patient type (house, private and service cases); and the older result "Expired", which the
-- discharge window no longer offers but older discharges carry (a death told by its text).
UPDATE Build_File.tbCoAccomodation SET IsSpecialCare = 1 WHERE AccomodationID = 'Z';
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('H', 'HOUSE CASE', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('P', 'PRIVATE CASE', 'A');
INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES ('S', 'SERVICE CASE', 'A');
INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('6', 'Expired', 0);
-- ---- end of the history's code rows ----

-- The discharge records of the demo's discharged stays, as the discharge window writes them: the result on the
-- admission, and the record with its disposition in the discharge window's codes (1 Discharged,
-- 3 Home Against Medical Advice, 4 Absconded, 5 Expired), walking out, by the discharging clerk.
UPDATE Patient_Data.tbPatient SET ResultID = CASE ConditionID WHEN 'IMP' THEN '2' WHEN 'UNI' THEN '3' WHEN 'DIE' THEN '4' ELSE '1' END
 WHERE DcrDate IS NOT NULL AND ResultID IS NULL;
INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, AdmStatus, LastName, FirstName, MiddleName, BirthDate, Sex,
  AttendingDr1, DcrDate, RoomID, AdmDate, ResultID, DispositionID, HowDischargeID, userid, Dateofdeath)
SELECT P.HospNum, P.IDNum, 'Confined', M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, P.AttendingDr1,
  P.DcrDate, P.RoomID, P.AdmDate, P.ResultID,
  CASE P.DispositionID WHEN 'TRA' THEN '2' WHEN 'HAMA' THEN '3' WHEN 'ABS' THEN '4' WHEN 'EXP' THEN '5' ELSE '1' END,
  '3', P.DischargeClerk, CASE WHEN P.ResultID = '4' THEN P.DcrDate END
  FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum
 WHERE P.DcrDate IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbAdmDischarge D WHERE D.idNum = P.IDNum);

-- Two of the mothers confined under obstetrics (DIZON in 412, A****** in 412) have their husbands on
-- file as their spouses: a newborn admitted at the desk under the newborn service takes him as its
-- father from the mother list.
UPDATE Patient_Data.tbMaster2 SET Spouse = ContactName, SpouseAddress = ContactAddress, SpouseTelNum = ContactTelNum,
    SpousePosition = 'DRIVER', SpouseEmpName = 'CABUYAO TRANSPORT COOPERATIVE'
 WHERE HospNum IN ('000125', '000127');

-- ---- The main window's direct reports ----
-- Two doctors who no longer practise here (the list of active doctors leaves them out); two confined
-- patients whose birthday is the demo's day, in different stations (born in years that fall as the
-- demo's year does between leap days, so the birthday stays on the day when the demo's dates move
-- to today); and second guarantors of three confined patients.
UPDATE Build_File.tbCoDoctor SET Status = 'I' WHERE DoctorID IN ('DR011', 'DR012');
UPDATE Patient_Data.tbMaster SET BirthDate = '1974-12-13 00:00:00' WHERE HospNum = '000113';
UPDATE Patient_Data.tbMaster SET BirthDate = '1962-12-13 00:00:00' WHERE HospNum = '000133';
INSERT INTO Patient_Data.tbPatientOtherGuarantor (IDNum, GuarantorName, GuarantorAddress, GuarantorTelNum, GuarantorOccupation, GuarantorEmployer, GuarantorRelation) VALUES ('00026101', 'DELA CRUZ, PEDRO JR.', '123 RIZAL AVE., STA. CRUZ, MANILA', '09189876543', 'ENGINEER', 'MERALCO', 'SON');
INSERT INTO Patient_Data.tbPatientOtherGuarantor (IDNum, GuarantorName, GuarantorAddress, GuarantorTelNum, GuarantorOccupation, GuarantorEmployer, GuarantorRelation) VALUES ('00026110', 'AQUINO, MARISSA', '88 KALAW ST., ERMITA, MANILA', '09175550123', 'TEACHER', 'MANILA SCIENCE HIGH SCHOOL', 'DAUGHTER');
INSERT INTO Patient_Data.tbPatientOtherGuarantor (IDNum, GuarantorName, GuarantorAddress, GuarantorTelNum, GuarantorOccupation, GuarantorEmployer, GuarantorRelation) VALUES ('00026123', 'FLORES, ROBERTO', '14 ARELLANO ST., MALATE', '09221234567', 'DRIVER', NULL, 'NEPHEW');
-- ---- end of the main window's direct reports ----
-- Every admission keeps its bed option beside its bed kind: "0" one of the room's beds, "1" an additional bed.
UPDATE Patient_Data.tbPatient SET AdditionalBed = CASE WHEN BedKind = 'A' THEN '1' ELSE '0' END;
UPDATE Patient_Data.tbPatient_Revoke SET AdditionalBed = CASE WHEN BedKind = 'A' THEN '1' ELSE '0' END;

-- ---- The confined admissions as the admission form saves them ----
-- Every confined admission is stored as the admission form's save leaves it, so that its first edit asks
-- about, and writes, only what the clerk changed. The save writes every text of the master record, the
-- admission row and its extras row (empty where nothing was entered, an apostrophe as a backquote) and
-- every tick box as 0 or 1; where nothing was chosen, the form shows and saves the birth date as an
-- estimate ("N"), no Medicare type ("NN"), no medico-legal case ("N"), the patient admitted to a room
-- ("R") and not a senior citizen ("0"). The master record's out-patient number is the visit the
-- admission came from, its spouse's employer the one of the second row; the extras row's senior citizen
-- is the master record's, its "Cash Basis" (OkeyPH "0") ticked for the patients asked to pay cash, its
-- department flags those of a new row ("1"), and its credit line the credit limit of the room's
-- accommodation (0 for none), which the save writes at every save.
UPDATE Patient_Data.tbMaster
   SET LastName = REPLACE(LastName, '''', '`'), FirstName = REPLACE(FirstName, '''', '`'),
       MiddleName = REPLACE(MiddleName, '''', '`'),
       Title = COALESCE(Title, ''), NameSuffix = COALESCE(NameSuffix, ''), TelNum = COALESCE(TelNum, ''),
       Occupation = COALESCE(Occupation, ''), EmailAddress = COALESCE(EmailAddress, ''),
       ForeignAddress = COALESCE(ForeignAddress, ''), Country = COALESCE(Country, ''),
       BloodType = COALESCE(BloodType, ''), SSSGSISNum = COALESCE(SSSGSISNum, ''),
       Own_PHICMemberNumber = COALESCE(Own_PHICMemberNumber, ''), GSISNum = COALESCE(GSISNum, ''),
       SSSNum = COALESCE(SSSNum, ''), SeniorCitizenID = COALESCE(SeniorCitizenID, ''), PWDID = COALESCE(PWDID, ''),
       CardNumber = COALESCE(CardNumber, ''), FileNum = COALESCE(FileNum, ''),
       isBDayEstimated = COALESCE(isBDayEstimated, 'N'), SeniorCitizen = COALESCE(SeniorCitizen, '0'),
       OPDNum = COALESCE(OPDNum, (SELECT P.OPDIDNum FROM Patient_Data.tbPatient P
                                   WHERE P.HospNum = Patient_Data.tbMaster.HospNum AND P.DcrDate IS NULL), ''),
       SpouseEmployer = COALESCE(SpouseEmployer, (SELECT M2.SpouseEmpName FROM Patient_Data.tbMaster2 M2
                                                   WHERE M2.HospNum = Patient_Data.tbMaster.HospNum), '')
 WHERE HospNum IN (SELECT HospNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL);
UPDATE Patient_Data.tbPatient
   SET OPDIDNum = COALESCE(OPDIDNum, ''), Used_PHICMemberNumber = COALESCE(Used_PHICMemberNumber, ''),
       MedicareType = COALESCE(MedicareType, 'NN'), ServiceClassID = COALESCE(ServiceClassID, ''),
       ReferredFrom = COALESCE(ReferredFrom, ''), "room-in" = COALESCE("room-in", 0), cardnum = COALESCE(cardnum, ''),
       WithAdmissionKit = COALESCE(WithAdmissionKit, 0), MotherIDNum = COALESCE(MotherIDNum, ''),
       WithTransferFee = COALESCE(WithTransferFee, 0), AccountNumII = COALESCE(AccountNumII, ''),
       HMONum = COALESCE(HMONum, ''), StayTypeID = COALESCE(StayTypeID, ''), isPHIC = COALESCE(isPHIC, 0),
       AdmLocation = COALESCE(AdmLocation, 'R'), ReasonReferredBy = COALESCE(ReasonReferredBy, ''),
       AttendingDr2 = COALESCE(AttendingDr2, ''), AttendingDr3 = COALESCE(AttendingDr3, ''),
       AttendingDr4 = COALESCE(AttendingDr4, ''), AttendingDr5 = COALESCE(AttendingDr5, ''),
       AdmittingDr = COALESCE(AdmittingDr, ''), ReferringDr = COALESCE(ReferringDr, ''),
       ReferringDr2 = COALESCE(ReferringDr2, ''), ReferringDr3 = COALESCE(ReferringDr3, ''),
       ReferringDr4 = COALESCE(ReferringDr4, ''), ReferringDr5 = COALESCE(ReferringDr5, ''),
       SocialClass = COALESCE(SocialClass, ''), PrincipalCardHolderName = COALESCE(PrincipalCardHolderName, ''),
       PrincipalCardHolderNumber = COALESCE(PrincipalCardHolderNumber, ''),
       PreviousConfinements = COALESCE(PreviousConfinements, '')
 WHERE DcrDate IS NULL;
-- O`HARA's company pays for her stay: it is her second account too.
UPDATE Patient_Data.tbPatient SET AccountNumII = 'SMC' WHERE IDNum = '00026109';
UPDATE Patient_Data.tbPatientHistory SET MedicoLegal = COALESCE(MedicoLegal, 'N')
 WHERE IDNum IN (SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL);
UPDATE Patient_Data.tbPatient2
   SET OkeyLAb = COALESCE(OkeyLAb, 1), OkeyRTS = COALESCE(OkeyRTS, 1), OkeyXray = COALESCE(OkeyXray, 1),
       OkeyUltra = COALESCE(OkeyUltra, 1), OkeyCT = COALESCE(OkeyCT, 1), OkeyPT = COALESCE(OkeyPT, 1),
       OkeyNU = COALESCE(OkeyNU, 1), OkeyAU = COALESCE(OkeyAU, 1), OkeyHs = COALESCE(OkeyHs, 1),
       OkeyPH = COALESCE(OkeyPH, CASE WHEN AskCashBasis = 1 THEN 0 ELSE 1 END),
       PatientType = COALESCE(PatientType, ''), VIP = COALESCE(VIP, 0), HowAdmitted = COALESCE(HowAdmitted, ''),
       WithDrOrder = COALESCE(WithDrOrder, 0), Remarks = COALESCE(Remarks, ''), Transfered = COALESCE(Transfered, 0),
       DietID = COALESCE(DietID, ''), DietRemarks = COALESCE(DietRemarks, ''), PAD = COALESCE(PAD, 0),
       PackageID = COALESCE(PackageID, ''), NoticeOfAdmID = COALESCE(NoticeOfAdmID, ''),
       Transient = COALESCE(Transient, 0), DTR = COALESCE(DTR, 0),
       SeniorCitizen = (SELECT CASE WHEN M.SeniorCitizen = '1' THEN 1 ELSE 0 END
                          FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum
                         WHERE P.IDNum = Patient_Data.tbPatient2.IDNum),
       CreditLine = (SELECT COALESCE(A.CreditLimitRate, 0)
                       FROM Patient_Data.tbPatient P JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID
                       LEFT JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID
                      WHERE P.IDNum = Patient_Data.tbPatient2.IDNum)
 WHERE IDNum IN (SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL);
-- ---- end of the confined admissions as the admission form saves them ----
