-- Which accommodations are special care (intensive care, coronary care, neonatal or pediatric
-- intensive care, a special care unit): the financial status report counts their patients apart.
ALTER TABLE Build_File.tbCoAccomodation ADD COLUMN IsSpecialCare SMALLINT NOT NULL DEFAULT 0;
