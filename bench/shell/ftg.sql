-- Holiday file of client @mnd: every holiday of its calendars from last
-- year on, for every terminal with a reader, the day type's text replaced
-- by its translation into the terminal's language where there is one.
WITH holidays AS (
  SELECT DISTINCT ZLSTRM, strftime('%Y', KA2DTM * 86400, 'unixepoch') AS year,
         strftime('%Y%m%d', KA2DTM * 86400, 'unixepoch') AS day, TT2TXT, TT2KRT, KA2NUM, KA2TTP, TRMSPR
  FROM c.VLS133KA2, main.VLS401ZLS, main.VLS402ZKO, c.VLS132TT2, main.VLS1140TRM
  WHERE ZLSZKO = ZKONUM AND CAST(strftime('%Y', KA2DTM * 86400, 'unixepoch') AS INTEGER) >= @year - 1
    AND KA2TTP = TT2NUM AND TT2FTG = 1 AND TRMNAM = ZLSTRM)
SELECT printf('%-255s%-5s%-5s%-4s%-8s%-20.20s%-1s%-3sx', ZLSTRM, @liz, @mnd, year, day,
              coalesce(nullif(DI2TXT, ''), TT2TXT), TT2KRT, KA2NUM)
FROM holidays
LEFT JOIN c.VLS122DI2 ON DI2KEY = KA2TTP || '#' AND DI2FNA = 'TT2TXT' AND DI2SPR = TRMSPR
ORDER BY ZLSTRM, day, KA2NUM;
