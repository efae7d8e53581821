-- Time-zone plan file in one query: every reader and weekday of the coming
-- week whose door-release class has rules (outer), joined with the zones of
-- the rules whose day type that day has and each zone's intervals; a reader
-- and weekday without such a zone gives one line without zone.
WITH outer_rows AS (
  SELECT DISTINCT ZLSTRM AS terminal, ZLSLES AS reader, BAKWTG AS weekday
  FROM VLS401ZLS, VLS402ZKO, VLS404ZBR, VLS402ZUZ, VLS133KAL, VLS133BAK
  WHERE ZLSZKO = ZKONUM AND ZBRZBK = coalesce(ZLSTFR, ZKOTFS) AND ZKOKAL = KALNUM AND ZBRZZZ = ZUZNUM
    AND KALDTM >= @today AND KALDTM <= @today + 6 AND KALDTM = BAKDTM
    AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
    AND coalesce(ZBRSTA, 0) NOT IN (4, 8) AND coalesce(ZUZSTA, 0) NOT IN (4, 8)),
day_zones AS (
  SELECT DISTINCT ZLSTRM AS terminal, ZLSLES AS reader, BAKWTG AS weekday, ZBRZZZ AS zone
  FROM VLS401ZLS, VLS402ZKO, VLS404ZBR, VLS402ZUZ, VLS133KAL, VLS133BAK
  WHERE ZLSZKO = ZKONUM AND ZBRZBK = coalesce(ZLSTFR, ZKOTFS) AND ZBRTTP = KALTTP AND ZKOKAL = KALNUM
    AND ZBRZZZ = ZUZNUM AND KALDTM >= @today AND KALDTM <= @today + 6 AND KALDTM = BAKDTM
    AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
    AND coalesce(ZBRSTA, 0) NOT IN (4, 8) AND coalesce(ZUZSTA, 0) NOT IN (4, 8))
SELECT printf('%-255s%-2s%-1s%-5s%-4s%-4sx', o.terminal, printf('%02d', o.reader), o.weekday, coalesce(z.zone, ''),
              iif(ZUZNUM IS NULL, '', printf('%04d', ZUZVON / 60 * 100 + ZUZVON % 60)),
              iif(ZUZNUM IS NULL, '', printf('%04d', ZUZBIS / 60 * 100 + ZUZBIS % 60)))
FROM outer_rows o
LEFT JOIN (day_zones z JOIN VLS402ZUZ ON ZUZNUM = z.zone)
  ON z.terminal = o.terminal AND z.reader = o.reader AND z.weekday = o.weekday
ORDER BY o.terminal, o.reader, o.weekday;
