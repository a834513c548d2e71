-- Billing: the statement-of-account lines of each admission (or out-patient visit), which the
-- hospital's billing program writes. The admitting section only reads them: the account status of
-- an admission, the balance windows and the revoke-admission check.
-- Portable SQL for SQLite and PostgreSQL; @IDENTITY@ is made concrete per engine.
--
-- DRCR is the kind of entry: 'D' a charge (debit), 'C' a credit (payments 'PY', deposits 'PP' and
-- 'DE', discounts and other credits), 'P' a doctor-related entry (RevenueID 'MD' a doctor's fee,
-- any other code a credit against the fees). Amount is in pesos with centavos; credits are stored
-- negative. IDNum is the admission number, or the visit number of an out-patient.

-- Drugs and supplies given to the patient.
CREATE TABLE Billing.BillingDrugsSOA (
    SOAID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    DRCR VARCHAR(2),
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(18,2),
    Amount NUMERIC(18,2),
    RefNum VARCHAR(20),
    UserID VARCHAR(10)
);
CREATE INDEX ix_BillingDrugsSOA_IDNum ON Billing.BillingDrugsSOA (IDNum);

-- Every other line: room and board, procedures, doctors' fees, discounts, deposits and payments.
CREATE TABLE Billing.BillingOthersSOA (
    SOAID @IDENTITY@,
    IDNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    DRCR VARCHAR(2),
    RevenueID VARCHAR(10),
    Description VARCHAR(200),
    Amount NUMERIC(18,2),
    RefNum VARCHAR(20),
    UserID VARCHAR(10)
);
CREATE INDEX ix_BillingOthersSOA_IDNum ON Billing.BillingOthersSOA (IDNum);
