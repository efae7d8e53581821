-- Employee status file of client @mnd: status entries from @window on with
-- function code, department at their start and the badges valid today
-- (client number and person number for a person without one).
SELECT printf('%-5s%-5s%-13s%-1s%-23s%-33s%-33s%-1s%-50s%-8s%-30s%-4s%-3sx', @liz, @mnd, badge,
              CASE WHEN status IN (8, 11, 12) THEN 4 WHEN status IN (9, 14, 15) THEN 7 WHEN status = 10 THEN 3
                   WHEN status = 13 THEN 6 ELSE status END,
              period, FCDTXT, ' ', FCDKRT, BVFKST, start, ZUOABT, time, FCDNUM)
FROM (SELECT DISTINCT coalesce(ASWNUM, @mnd || '_' || PNRNUM) AS badge, BVFGEN AS status,
             strftime('%d.%m.%Y', BVFVON * 86400, 'unixepoch') || ' - ' ||
               strftime('%d.%m.%Y', BVFBIS * 86400, 'unixepoch') AS period,
             FCDTXT, FCDKRT, BVFKST, strftime('%Y%m%d', BVFVON * 86400, 'unixepoch') AS start, ZUOABT,
             strftime('%H%M', round(BVFUH1 * 86400), 'unixepoch') AS time, FCDNUM
      FROM c.VLS382BVF, c.VLS131FCD, c.VLS311ZUO, c.VLS300PNR
      LEFT JOIN main.VLS301ASW ON PNRNUM = ASWPNR AND ASWGVO <= @today AND (ASWGBI >= @today OR ASWGBI IS NULL)
      WHERE BVFPNR = PNRNUM AND BVFFC1 = FCDNUM AND BVFBIS >= @window AND BVFGEN < 16 AND FCDMAP = 1
        AND PNRNUM = ZUOPNR AND ZUOGVO <= BVFVON AND (ZUOGBI IS NULL OR ZUOGBI >= BVFVON))
ORDER BY badge, start;
