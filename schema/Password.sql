-- Password: the hospital's users. Passwords are kept only as argon2id hashes.

CREATE TABLE Password.tbPasswordMain (
    EmployeeID VARCHAR(10) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleInitial VARCHAR(5),
    PasswordHash VARCHAR(255),
    AllowSettings SMALLINT NOT NULL DEFAULT 0,
    Status VARCHAR(1) NOT NULL DEFAULT 'A',
    -- 1: the user may confirm, with the user's own password, the save of an edited admission where
    -- the hospital asks for a supervisor's confirmation (IsAllowSupervisorConfirmation).
    IsSupervisor SMALLINT NOT NULL DEFAULT 0
);

-- Which departments' programs a user may log in to (the admitting section is department "1").
CREATE TABLE Password.tbPasswordAccess (
    EmployeeID VARCHAR(10) NOT NULL,
    DeptCode VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, DeptCode)
);

-- Failed log-ins of one employee code on one workstation, for the growing wait after repeated
-- failures (kept here so that a restart does not start the count again). Codes that have no user
-- are counted the same way, so the table does not tell which codes exist. A good log-in removes the row.
CREATE TABLE Password.tbAdmLoginFailure (
    EmployeeID VARCHAR(50) NOT NULL,
    Workstation VARCHAR(100) NOT NULL,
    Failures INTEGER NOT NULL DEFAULT 0,
    LastFailure TIMESTAMP NOT NULL,
    PRIMARY KEY (EmployeeID, Workstation)
);
