-- Weekly plan file: the intervals of every reader's rules on the days of
-- the coming week whose day type the rule names.
SELECT printf('%-255s%-3s%-3s%-2s%-5s%-1s%-4s%-4sx', terminal, '001', substr(klasse, 1, 3), reader, zone, weekday,
              opens, closes)
FROM (SELECT DISTINCT ZLSTRM AS terminal, ZBRZBK AS klasse, printf('%02d', ZLSLES) AS reader, ZBRZZZ AS zone,
             BAKWTG AS weekday, printf('%04d', ZUZVON / 60 * 100 + ZUZVON % 60) AS opens,
             printf('%04d', ZUZBIS / 60 * 100 + ZUZBIS % 60) AS closes
      FROM VLS401ZLS, VLS402ZKO, VLS404ZBR, VLS402ZUZ, VLS133KAL, VLS133BAK
      WHERE ZLSZKO = ZKONUM AND ZLSZKO = ZBRZKO AND ZBRZZZ = ZUZNUM AND ZKOKAL = KALNUM AND ZBRTTP = KALTTP
        AND KALDTM >= @today AND KALDTM <= @today + 6 AND KALDTM = BAKDTM
        AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
        AND coalesce(ZBRSTA, 0) NOT IN (4, 8) AND coalesce(ZUZSTA, 0) NOT IN (4, 8))
ORDER BY terminal, klasse, reader, weekday, opens;
