-- Password: the hospital's users. Passwords are kept only as argon2id hashes.

CREATE TABLE Password.tbPasswordMain (
    EmployeeID VARCHAR(10) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleInitial VARCHAR(5),
    PasswordHash VARCHAR(255),
    AllowSettings SMALLINT NOT NULL DEFAULT 0,
    Status VARCHAR(1) NOT NULL DEFAULT 'A'
);

-- Which departments' programs a user may log in to (the admitting section is department "1").
CREATE TABLE Password.tbPasswordAccess (
    EmployeeID VARCHAR(10) NOT NULL,
    DeptCode VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, DeptCode)
);
