-- Badge master file of client @mnd (schema attached as c): its badges valid
-- today with their holders, each holder's current BSVMAP digit (only when
-- exactly one row is current), cost centre and calendar.
WITH bsv AS (
  SELECT BSVPNR AS person, count(*) AS n, max(coalesce(BSVMAP, 0)) AS map FROM c.VLS310BSV
  WHERE BSVGVO <= @today AND (BSVGBI >= @today OR BSVGBI IS NULL)
  GROUP BY BSVPNR),
badges AS (
  SELECT DISTINCT ASWNUM, AWVSTO, strftime('%Y%m%d', ASWGVO * 86400, 'unixepoch') AS valid_from,
         strftime('%Y%m%d', ASWGBI * 86400, 'unixepoch') AS valid_to, ASWPNR, PNRNAM, PNRSPR, ASWBKL, ASWPIN,
         AWVCOD, ASWGRP, ASWLIZ, ASWMND, ASWATP, ASWAAN, PNRMTA, PNRSAL, ASWSTA,
         strftime('%Y%m%d%H%M%S', round(ASWDAT * 86400), 'unixepoch') AS changed, ASWERF
  FROM main.VLS301ASW, main.VLS113AWV, c.VLS300PNR
  WHERE ASWNUM = AWVNUM AND ASWPNR = PNRNUM AND ASWMND = @mnd AND ASWGVO <= @today
    AND (ASWGBI IS NULL OR ASWGBI >= @today))
SELECT printf('%-50s%-8s%-8s%-8s%-8s%-50s%-5s%-5s%-32s%-5s%-5s%-5s%-5s%-2s%-50s' ||
              '%-2s%-10s%-5s%-5s%-14s%-50s%-1s%-30s%-3sx',
              ASWNUM, AWVSTO, valid_from, valid_to, ASWPNR, PNRNAM, PNRSPR, ASWBKL, ASWPIN, AWVCOD, ASWGRP, ASWLIZ,
              ASWMND, ASWATP, ASWAAN, PNRMTA, PNRSAL, '', ASWSTA, changed, ASWERF,
              iif(bsv.n = 1 AND bsv.map BETWEEN 0 AND 9, bsv.map, ''), PSTZUOKST, PSTBSVKAL)
FROM badges
LEFT JOIN bsv ON bsv.person = ASWPNR
LEFT JOIN c.PERSONALSTAMM ON PSTPNRNUM = ASWPNR;
