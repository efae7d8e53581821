-- Selective export of client @mnd in one query: for each of its badges
-- queued under @key, the badge master line and the permission-class lines,
-- and for each class and each control area the class reaches, the area's
-- lines of the 20P, 35P and 41P files, as often as the queue reaches them.
WITH queue AS (
  SELECT DNLLFD AS seq, DNLASW AS badge FROM main.VLSASWDNL
  WHERE DNLKEY = @key AND DNLMND = @mnd AND DNLLIZ = @liz),
bsv AS (
  SELECT BSVPNR AS person, count(*) AS n, max(coalesce(BSVMAP, 0)) AS map FROM c.VLS310BSV
  WHERE BSVGVO <= @today AND (BSVGBI >= @today OR BSVGBI IS NULL)
  GROUP BY BSVPNR),
badge_lines AS (
  SELECT printf('%-50s%-8s%-8s%-8s%-8s%-50s%-5s%-5s%-32s%-5s%-5s%-5s%-5s%-2s%-50s' ||
                '%-2s%-10s%-5s%-5s%-14s%-50s%-1s%-30s%-3sx',
                ASWNUM, AWVSTO, valid_from, valid_to, ASWPNR, PNRNAM, PNRSPR, ASWBKL, ASWPIN, AWVCOD, ASWGRP, ASWLIZ,
                ASWMND, ASWATP, ASWAAN, PNRMTA, PNRSAL, '', ASWSTA, changed, ASWERF,
                iif(bsv.n = 1 AND bsv.map BETWEEN 0 AND 9, bsv.map, ''), PSTZUOKST, PSTBSVKAL) AS line
  FROM (SELECT DISTINCT seq, ASWNUM, AWVSTO, strftime('%Y%m%d', ASWGVO * 86400, 'unixepoch') AS valid_from,
               strftime('%Y%m%d', ASWGBI * 86400, 'unixepoch') AS valid_to, ASWPNR, PNRNAM, PNRSPR, ASWBKL, ASWPIN,
               AWVCOD, ASWGRP, ASWLIZ, ASWMND, ASWATP, ASWAAN, PNRMTA, PNRSAL, ASWSTA,
               strftime('%Y%m%d%H%M%S', round(ASWDAT * 86400), 'unixepoch') AS changed, ASWERF
        FROM queue, main.VLS301ASW, main.VLS113AWV, c.VLS300PNR
        WHERE AWVNUM = badge AND ASWNUM = AWVNUM AND ASWPNR = PNRNUM AND ASWMND = @mnd AND ASWGVO <= @today
          AND (ASWGBI IS NULL OR ASWGBI >= @today))
  LEFT JOIN bsv ON bsv.person = ASWPNR
  LEFT JOIN c.PERSONALSTAMM ON PSTPNRNUM = ASWPNR),
classes AS (
  SELECT DISTINCT seq, BKLASW, BKLBKL, BKLLIZ, BKLMND, BKLSTM
  FROM queue JOIN main.VLS301BKL ON BKLASW = badge
  WHERE BKLGVO <= @today AND (BKLGBI >= @today OR BKLGBI IS NULL)),
reach AS (
  SELECT DISTINCT ZBRZBK AS klasse, ZBRZKO AS area FROM main.VLS404ZBR WHERE ZBRZKO IS NOT NULL),
areas AS MATERIALIZED (
  SELECT DISTINCT area FROM classes JOIN reach ON reach.klasse = BKLBKL),
outer_rows AS (
  SELECT DISTINCT ZKONUM AS area, ZLSTRM AS terminal, ZLSLES AS reader, BAKWTG AS weekday
  FROM main.VLS401ZLS, main.VLS402ZKO, main.VLS404ZBR, main.VLS402ZUZ, main.VLS133KAL, main.VLS133BAK
  WHERE ZKONUM IN areas AND ZLSZKO = ZKONUM AND ZBRZBK = coalesce(ZLSTFR, ZKOTFS) AND ZKOKAL = KALNUM
    AND ZBRZZZ = ZUZNUM AND KALDTM >= @today AND KALDTM <= @today + 6 AND KALDTM = BAKDTM
    AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
    AND coalesce(ZBRSTA, 0) NOT IN (4, 8) AND coalesce(ZUZSTA, 0) NOT IN (4, 8)),
day_zones AS (
  SELECT DISTINCT ZLSTRM AS terminal, ZLSLES AS reader, BAKWTG AS weekday, ZBRZZZ AS zone
  FROM main.VLS401ZLS, main.VLS402ZKO, main.VLS404ZBR, main.VLS402ZUZ, main.VLS133KAL, main.VLS133BAK
  WHERE ZLSZKO = ZKONUM AND ZBRZBK = coalesce(ZLSTFR, ZKOTFS) AND ZBRTTP = KALTTP AND ZKOKAL = KALNUM
    AND ZBRZZZ = ZUZNUM AND KALDTM >= @today AND KALDTM <= @today + 6 AND KALDTM = BAKDTM
    AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
    AND coalesce(ZBRSTA, 0) NOT IN (4, 8) AND coalesce(ZUZSTA, 0) NOT IN (4, 8)),
plan20 AS (
  SELECT o.area, printf('%-255s%-2s%-1s%-5s%-4s%-4sx', o.terminal, printf('%02d', o.reader), o.weekday,
                        coalesce(z.zone, ''), iif(ZUZNUM IS NULL, '', printf('%04d', ZUZVON / 60 * 100 + ZUZVON % 60)),
                        iif(ZUZNUM IS NULL, '', printf('%04d', ZUZBIS / 60 * 100 + ZUZBIS % 60))) AS line
  FROM outer_rows o
  LEFT JOIN (day_zones z JOIN main.VLS402ZUZ ON ZUZNUM = z.zone)
    ON z.terminal = o.terminal AND z.reader = o.reader AND z.weekday = o.weekday),
plan35 AS (
  SELECT area, printf('%-255s%-3s%-5s%-2s%-2s%-3s%-5s%-5s%-1sx', terminal, '001', klasse, reader, reader,
                      substr(klasse, 1, 3), area, zone, iif(booking = 1, '1', '0')) AS line
  FROM (SELECT DISTINCT ZLSTRM AS terminal, ZBRZBK AS klasse, printf('%02d', ZLSLES) AS reader, ZLSZKO AS area,
               ZBRZZZ AS zone, coalesce(ZBRZTB, 0) AS booking
        FROM main.VLS401ZLS, main.VLS402ZKO, main.VLS404ZBR
        WHERE ZLSZKO IN areas AND ZLSZKO = ZKONUM AND ZLSZKO = ZBRZKO AND coalesce(ZLSSTA, 0) NOT IN (4, 8)
          AND coalesce(ZKOSTA, 0) NOT IN (4, 8) AND coalesce(ZBRSTA, 0) NOT IN (4, 8))),
plan41 AS (
  SELECT area, printf('%-255s%-3s%-3s%-2s%-5s%-1s%-4s%-4sx', terminal, '001', substr(klasse, 1, 3), reader, zone,
                      weekday, opens, closes) AS line
  FROM (SELECT DISTINCT ZLSZKO AS area, ZLSTRM AS terminal, ZBRZBK AS klasse, printf('%02d', ZLSLES) AS reader,
               ZBRZZZ AS zone, BAKWTG AS weekday, printf('%04d', ZUZVON / 60 * 100 + ZUZVON % 60) AS opens,
               printf('%04d', ZUZBIS / 60 * 100 + ZUZBIS % 60) AS closes
        FROM main.VLS401ZLS, main.VLS402ZKO, main.VLS404ZBR, main.VLS402ZUZ, main.VLS133KAL, main.VLS133BAK
        WHERE ZLSZKO IN areas AND ZLSZKO = ZKONUM AND ZLSZKO = ZBRZKO AND ZBRZZZ = ZUZNUM AND ZKOKAL = KALNUM
          AND ZBRTTP = KALTTP
          AND KALDTM >= @today AND KALDTM <= @today + 6 AND KALDTM = BAKDTM
          AND coalesce(ZLSSTA, 0) NOT IN (4, 8) AND coalesce(ZKOSTA, 0) NOT IN (4, 8)
          AND coalesce(ZBRSTA, 0) NOT IN (4, 8) AND coalesce(ZUZSTA, 0) NOT IN (4, 8))),
plans AS (
  SELECT area, line FROM plan20 UNION ALL SELECT area, line FROM plan35 UNION ALL SELECT area, line FROM plan41)
SELECT line FROM badge_lines
UNION ALL
SELECT printf('%-50s%-5s%-5s%-5s%-1sx', BKLASW, BKLBKL, BKLLIZ, BKLMND, BKLSTM) FROM classes
UNION ALL
SELECT plans.line FROM classes JOIN reach ON reach.klasse = BKLBKL JOIN plans ON plans.area = reach.area;
