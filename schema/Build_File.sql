-- Build_File: rooms, stations, accommodations and the code tables.

CREATE TABLE Build_File.tbCoStation (
    StationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Station VARCHAR(50),
    Status VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Build_File.tbCoAccomodation (
    AccomodationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Accomodation VARCHAR(50),
    Status VARCHAR(1) DEFAULT 'A',
    CreditLimitRate NUMERIC(18,2) NULL
);

CREATE TABLE Build_File.tbCoRoom (
    RoomID VARCHAR(10) NOT NULL PRIMARY KEY,
    StationID VARCHAR(10),
    AccomodationID VARCHAR(10),
    RoomRate NUMERIC(18,2),
    OriginalRate NUMERIC(18,2) NULL,
    TotalBeds INTEGER NOT NULL DEFAULT 1,
    BedsLeft INTEGER NOT NULL DEFAULT 1,
    AdditionalBeds INTEGER NOT NULL DEFAULT 0,
    RoomStatus VARCHAR(10),
    Remarks VARCHAR(200)
);

-- Towns and provinces by zip code.
CREATE TABLE Build_File.tbCoAddress (
    ZipCode VARCHAR(10) NOT NULL PRIMARY KEY,
    Town VARCHAR(80),
    Province VARCHAR(80)
);
