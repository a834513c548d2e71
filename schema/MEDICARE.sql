-- MEDICARE: tables are added with the windows that use them.

-- PhilHealth membership of an admission.
CREATE TABLE MEDICARE.tbMedActual (
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    PHICNum VARCHAR(30),
    MemberType VARCHAR(10)
);
CREATE INDEX ix_tbMedActual_IDNum ON MEDICARE.tbMedActual (IDNum);
