-- The unpaid balance of a visit's bill when it was consolidated into the admission, as the billing
-- program reads it beside the moved lines.
ALTER TABLE Billing.tbConsolidatedAccount ADD COLUMN Balance NUMERIC(18,2) NULL;
