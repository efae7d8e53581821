-- Employee detail file of client @mnd: the days of the status entries from
-- @window on on which the person has a working-time model with target time,
-- per badge valid today.
SELECT printf('%-5s%-5s%-13s%-10s%-33s%-33s%-1s%-1s%-3sx', @liz, @mnd, ASWNUM, day, FCDTXT, ' ',
              CASE WHEN BVFGEN IN (2, 5) THEN 2 WHEN BVFGEN IN (3, 7, 9, 10) THEN 3 ELSE 0 END, FCDKRT, FCDNUM)
FROM (SELECT DISTINCT strftime('%d.%m.%Y', BAKDTM * 86400, 'unixepoch') AS day, ASWNUM, FCDTXT, BVFGEN, FCDKRT,
             FCDNUM
      FROM c.VLS382BVF, main.VLS301ASW, c.VLS131FCD, main.VLS133BAK
      WHERE ASWGVO <= @today AND (ASWGBI >= @today OR ASWGBI IS NULL) AND ASWPNR = BVFPNR
        AND BVFGEN IN (2, 3, 5, 7, 9, 10) AND BVFBIS >= @window AND BVFFC1 = FCDNUM
        AND BAKDTM >= BVFVON AND BAKDTM <= BVFBIS AND FCDKRT IS NOT NULL AND FCDKRT > ' '
        AND EXISTS (SELECT 1 FROM c.VLS329ZTG, c.VLS140AZV
                    WHERE ZTGPNR = BVFPNR AND ZTGVON = BAKDTM AND ZTGAZT = AZVNUM AND AZVGVO <= ZTGVON
                      AND (AZVGBI IS NULL OR AZVGBI >= ZTGVON) AND AZVSOL > 0))
ORDER BY ASWNUM, day;
