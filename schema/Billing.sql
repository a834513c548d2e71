-- Billing: the statement-of-account lines of each admission (or out-patient visit), which the
-- hospital's billing program writes. The admitting section reads them (the account status of an
-- admission, the balance windows and the revoke-admission check) and, when it revokes an admission
-- whose emergency-room or out-patient bill was consolidated into it, undoes that consolidation.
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
    UserID VARCHAR(10),
    ConsolidatedFrom VARCHAR(20) NULL -- the visit number a consolidated line was moved from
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
    UserID VARCHAR(10),
    ConsolidatedFrom VARCHAR(20) NULL -- the visit number a consolidated line was moved from
);
CREATE INDEX ix_BillingOthersSOA_IDNum ON Billing.BillingOthersSOA (IDNum);

-- Consolidated accounts: the bill of an emergency-room or out-patient visit (VisitIDNum) taken into
-- the admission it led to (IDNum). Its lines then stand under the admission number with
-- ConsolidatedFrom set to the visit. A consolidation is open until UnconsolidatedOn is set, when
-- sp_BILLING_UnConsolidate has put the lines back under the visit.
CREATE TABLE Billing.tbConsolidatedAccount (
    IDNum VARCHAR(20) NOT NULL,
    VisitIDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20) NOT NULL,
    ConsolidatedBy VARCHAR(10),
    ConsolidatedOn TIMESTAMP NOT NULL,
    UnconsolidatedBy VARCHAR(10),
    UnconsolidatedOn TIMESTAMP NULL,
    PRIMARY KEY (IDNum, VisitIDNum)
);

-- The charges the admitting section posts by itself after it has saved a new admission, when the
-- admitting setup switches them on (IsAllowAutoChargeAdmissionKit, isAllowAutoChargeRoom). One row per
-- charge: 'ADMKIT' the admission kit, at Amount; 'ROOM' the first day of room and board, at the rate
-- of the admission's room (times the hospital's additional rate for an additional bed; Amount unused).
-- A charge is posted as a debit line of Billing.BillingOthersSOA whose RefNum is 'AUTO-' and the
-- ChargeID, at most once per admission. Status 'A': in use.
CREATE TABLE Billing.tbAutoMiscellaneousCharge (
    ChargeID VARCHAR(10) NOT NULL PRIMARY KEY,
    RevenueID VARCHAR(10) NOT NULL,
    Description VARCHAR(200) NOT NULL,
    Amount NUMERIC(18,2) NULL,
    Status VARCHAR(1) NOT NULL DEFAULT 'A'
);

-- ---- Admission rules: the charges of an admission that its admission date may not follow ----
-- The billing program's daily bill: one line per charge posted to an admission (IdNum). RevenueID is
-- the department; 'RA' (room adjustment) and 'MC' (miscellaneous credit) are not charges of the
-- patient, and a line without a reference number (Refnum) is not posted yet.
CREATE TABLE Billing.tbBillDailyBill (
    BillID @IDENTITY@,
    IdNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    RevenueID VARCHAR(10),
    Refnum VARCHAR(20),
    Description VARCHAR(200),
    Amount NUMERIC(18,2)
);
CREATE INDEX ix_tbBillDailyBill_IdNum ON Billing.tbBillDailyBill (IdNum, TransDate);

-- The cashier's assessments of an admission (charges paid in cash before they are billed).
CREATE TABLE Billing.tbCashAssessment (
    AssessID @IDENTITY@,
    IdNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    RevenueID VARCHAR(10),
    Refnum VARCHAR(20),
    Description VARCHAR(200),
    Amount NUMERIC(18,2)
);
CREATE INDEX ix_tbCashAssessment_IdNum ON Billing.tbCashAssessment (IdNum, TransDate);
