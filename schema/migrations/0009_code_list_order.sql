-- The look-up lists of the code tables read every row in the order of the text shown and then the
-- code: an index in that order gives them their rows without a sort of the whole table.
CREATE INDEX ix_tbCoAddress_List ON Build_File.tbCoAddress ((TRIM(COALESCE(Town, '')) || ', ' || COALESCE(Province, '')), ZipCode);
CREATE INDEX ix_tbCoReligion_List ON Build_File.tbCoReligion (Religion, ReligionID);
CREATE INDEX ix_tbCoNationality_List ON Build_File.tbCoNationality (Nationality, NationalityID);
CREATE INDEX ix_tbCoAllergy_List ON Build_File.tbCoAllergy (Allergy, AllergyID);
CREATE INDEX ix_tbCoDiet_List ON Build_File.tbCoDiet (Diet, DietID);
CREATE INDEX ix_tbCoDoctor_List ON Build_File.tbCoDoctor ((TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, ''))), DoctorID);
CREATE INDEX ix_tbCoCompany_List ON Build_File.tbCoCompany (Company, AccountNum);
CREATE INDEX ix_tbCoMedicareType_List ON Build_File.tbCoMedicareType (MedicareType, MedicareTypeID);
CREATE INDEX ix_tbCoNoticeOfAdm_List ON Build_File.tbCoNoticeOfAdm (NoticeOfAdm, NoticeOfAdmID);
CREATE INDEX ix_tbCoPackage_List ON Build_File.tbCoPackage (Package, PackageID);
CREATE INDEX ix_tbCoAdmissionType_List ON Build_File.tbCoAdmissionType (AdmissionType, AdmissionTypeID);
CREATE INDEX ix_tbCoPatientClass_List ON Build_File.tbCoPatientClass (PatientClass, PatientClassID);
CREATE INDEX ix_tbCoStayType_List ON Build_File.tbCoStayType (StayType, StayTypeID);
CREATE INDEX ix_tbCoReferredFrom_List ON Build_File.tbCoReferredFrom (ReferredFrom, ReferredFromID);
CREATE INDEX ix_tbCoService_List ON Build_File.tbCoService (Service, ServiceID);
CREATE INDEX ix_tbCoServiceClassification_List ON Build_File.tbCoServiceClassification (Service, ServiceID);
