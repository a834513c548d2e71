-- The log-in's sequence number gets a counter row of its own. Drawn from the one counter row of every
-- other number (Patient_Data.tbAdmLastNumber), a log-in waited behind whichever workstation was in the
-- middle of saving an admission, a watcher or a reservation with a number drawn. The new counter
-- starts at the last number issued: the larger of the old counter and the highest log-in row. The old
-- counter's column stays where it is, at its last value, for the programs that read that row.
CREATE TABLE Patient_Data.tbAdmLastLogSequence (
    ID SMALLINT NOT NULL PRIMARY KEY,
    LogSequence INTEGER NOT NULL DEFAULT 0
);
INSERT INTO Patient_Data.tbAdmLastLogSequence (ID, LogSequence)
SELECT 1, MAX(Issued) FROM (
    SELECT COALESCE(MAX(LogSequence), 0) AS Issued FROM Patient_Data.tbAdmLastNumber
    UNION ALL
    SELECT COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin
) AS Numbers;
