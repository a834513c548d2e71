-- Inventory: tables are added with the windows that use them.

-- ---- Admission rules: the stock card ----
-- The pharmacy's and the central supply's stock card: every item issued to an admission (IdNum) is a
-- charge of the admission, whatever its kind.
CREATE TABLE Inventory.tbInvStockCard (
    CardID @IDENTITY@,
    IdNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(18,2),
    Amount NUMERIC(18,2)
);
CREATE INDEX ix_tbInvStockCard_IdNum ON Inventory.tbInvStockCard (IdNum, TransDate);
