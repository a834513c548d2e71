-- Patient_Files: tables are added with the windows that use them.

-- The hospital's file store: one file per row, named by the table, field and key it belongs to. The
-- admission form keeps an admission's photo here (TableName 'tbMaster', FieldName 'PatientImages',
-- IDKEY the admission number). TransDate is the workstation's "m/d/yy h:mm" text; FileSize the count
-- of bytes as text.
CREATE TABLE Patient_Files.tbdbimage (
    ImageID @IDENTITY@,
    TableName VARCHAR(50) NOT NULL,
    FieldName VARCHAR(50) NOT NULL,
    IDKEY VARCHAR(30) NOT NULL,
    FileType VARCHAR(10),
    ImgNote VARCHAR(100),
    TransDate VARCHAR(20),
    DbImage @BLOB@ NULL,
    FileSize VARCHAR(20)
);
CREATE INDEX ix_tbdbimage_Key ON Patient_Files.tbdbimage (TableName, FieldName, IDKEY);
